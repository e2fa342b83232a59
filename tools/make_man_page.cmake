# Writes the manual page tvxtest.1 from the program's help texts:
#   cmake -DTVXTEST=path/to/tvxtest -DVERSION=1.06 -DOUTPUT=tvxtest.1 -P make_man_page.cmake
# The page is dated by the build, or by SOURCE_DATE_EPOCH where that is set
# (string(TIMESTAMP) reads it), so a reproducible build gets the same page.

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
string(TIMESTAMP date "%Y-%m-%d" UTC)
set(page ".TH TVXTEST 1 \"${date}\" \"tvxtest ${VERSION}\" \"User Commands\"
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
is given; a table written to a terminal is in UTF-8.
.SH ENVIRONMENT
.TP
.B TERM
The terminal type; its description must have cursor addressing.
With 256 colours the text shows in the nearest of the palette's fixed
colours, with direct colour in the PC colours exactly, with 16 or 8 in the
terminal's own ANSI colours.
.B xterm-kitty
sends pictures in kitty's form where the terminal is not asked (see
.BR TVXTEST_GRAPHICS ).
.TP
.B COLORTERM
.B truecolor
or
.BR 24bit :
direct colour, where the terminal's description or its
.B \\-direct
sibling (such as
.BR xterm\\-direct )
has it.
.TP
.B KITTY_WINDOW_ID
Set: the terminal is kitty, as with
.BR TERM=xterm\\-kitty .
.TP
.B NO_COLOR
Set: the monochrome profile (no colour, panels in reverse video).
.TP
.B TVXTEST_GRAPHICS
The highest graphics mode to accept, in place of the terminal's answers:
.BR 12 ,
.BR 11 ,
.B 9
or
.B 2
(the terminal is asked only its cell size; pictures go out as sixel, or in
kitty's form where the terminal names itself kitty), or
.B 0
for none (the terminal is asked nothing, there is no picture title and the
plot says that graphics are not available).
Any other value is ignored: the terminal's answers decide.
.TP
.BR TVXTEST_LPT1 \", \" TVXTEST_LPT2
The printer behind LPT1: and LPT2:, a print queue name or a device path
starting with /.
Unset or empty, LPT1: is the system's default print queue and LPT2: is unavailable.
.TP
.B TVXTEST_PRINTER_ENCODING
.B utf\\-8
(the default): print jobs are UTF-8 text;
.BR cp437 :
raw code-page-437 bytes.
Any other value is ignored.
.TP
.BR TVXTEST_LPT1_ENCODING \", \" TVXTEST_LPT2_ENCODING
The same for one printer only.
.TP
.B CUPS_SERVER
The print service to use.
.TP
.BR LC_ALL \", \" LC_CTYPE \", \" LANG
The characters on the terminal: UTF-8, also where these name no UTF-8
locale or one that is not installed (then C.UTF-8 is used).
.TP
.B HOME
What a file name starting with ~/ starts from.
.TP
.BR SSH_CONNECTION \", \" SSH_CLIENT \", \" SSH_TTY
Set: the terminal is remote, and a key's escape sequence may take longer
to arrive in full.
")
file(WRITE ${OUTPUT} "${page}")
