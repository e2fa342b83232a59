# Writes the manual page tvxtest.1 from the program's help texts:
#   cmake -DTVXTEST=path/to/tvxtest -DVERSION=1.06 -DOUTPUT=tvxtest.1 -P make_man_page.cmake

function(help_text result)
  execute_process(COMMAND ${TVXTEST} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TVXTEST} ${ARGN} --help failed: ${status}")
  endif()
  # Shown as it is: backslashes escaped, no line taken for a request.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

help_text(overview)
set(page ".TH TVXTEST 1 \"\" \"tvxtest ${VERSION}\" \"User Commands\"
.SH NAME
tvxtest \\- test voltages for the distance units of the TVX relay
.SH SYNOPSIS
.B tvxtest
.br
.B tvxtest
.RB { table | range | plot }
.I UNIT
.RI [ OPTIONS ]
.br
.B tvxtest
.RB { plan | sheet | report | record }
.I PLAN.toml
.RI [ OPTIONS ]
.SH DESCRIPTION
Without arguments
.B tvxtest
is a full-screen program for a terminal of at least 80 columns by 25 rows:
it asks the settings of one measuring unit of the relay and writes its table
of test voltages to the screen, a file or a printer, and draws the unit's
characteristic.
With arguments it does the same without the dialogue, works from a test
plan file (the blank test sheet, the assessment of the measured values and
the test report) or, with
.BR record ,
takes the terminal to record the values measured at the test bench.
.SH OPTIONS
.nf
${overview}.fi
")
foreach(command table range plot plan sheet report record)
  help_text(text ${command})
  string(APPEND page ".SS tvxtest ${command}\n.nf\n${text}.fi\n")
endforeach()
string(APPEND page ".SH FILES
Tables are written as code-page-437 text with CR LF line ends and a closing
form feed, unless
.B \\-\\-encoding utf-8
is given; a table written to a terminal with a UTF-8 locale is in UTF-8.
")
file(WRITE ${OUTPUT} "${page}")
