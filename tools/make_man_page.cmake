# Writes the manual page tvxtest.1 from the program's help texts and the
# README's tables of keys and error numbers:
#   cmake -DTVXTEST=path/to/tvxtest -DVERSION=1.06 -DOUTPUT=tvxtest.1 -P make_man_page.cmake
# The page is dated by the build, or by SOURCE_DATE_EPOCH where that is set
# (string(TIMESTAMP) reads it), so a reproducible build gets the same page.

get_filename_component(TOOLS ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
get_filename_component(README ${TOOLS}/../README.md ABSOLUTE)

# The roff of `tvxtest ARGS... --help` (help_to_man.awk); AWK_ARGS go to awk.
function(help_roff result)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ARGS;AWK_ARGS")
  execute_process(COMMAND ${TVXTEST} ${arg_ARGS} --help
                  COMMAND awk ${arg_AWK_ARGS} -f ${TOOLS}/roff_lines.awk -f ${TOOLS}/help_to_man.awk
                  OUTPUT_VARIABLE text RESULTS_VARIABLE statuses)
  if(NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "${TVXTEST} ${arg_ARGS} --help failed: ${statuses}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The .TP entries of the README's table under HEADING.
function(readme_table result heading)
  execute_process(COMMAND awk -v "heading=${heading}" ${ARGN} -f ${TOOLS}/roff_lines.awk
                          -f ${TOOLS}/readme_table_to_man.awk
                          ${README}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "README.md has no table under ${heading}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

help_roff(options AWK_ARGS -v options_only=1)
readme_table(program_keys "## Keys")
readme_table(record_keys "## Recording at the test bench")
readme_table(error_numbers "## Error numbers" -v "joiner=: ")
string(TIMESTAMP date "%Y-%m-%d" UTC)
set(page ".TH TVXTEST 1 \"${date}\" \"tvxtest ${VERSION}\" \"User Commands\"
.\\\" Option names, file names and messages are not to be hyphenated.
.nh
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
.PP
A plan or results file named
.B \\-
is read from standard input, and
.B \\-o \\-
writes to standard output; there
.B \\-\\-format
names the form an output file's name would give.
.SH OPTIONS
${options}.SH COMMANDS
")
foreach(command table range plot plan sheet report record)
  help_roff(text ARGS ${command})
  string(APPEND page ".SS tvxtest ${command}\n${text}")
endforeach()
string(APPEND page ".SH KEYS
.SS The interactive program
${program_keys}.SS tvxtest record
${record_keys}")
string(APPEND page ".SH ENVIRONMENT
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
Unset or empty, LPT1: is the system's default print queue and LPT2: is
unavailable.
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
.SH FILES
.TP
.I RESULTS.csv.lock
Beside the results file of
.BR tvxtest\\ record ,
for a symlink beside the file it names: the lock a session holds while it
runs, so that a second session on the same file is refused.
Removed at the end; one left by a killed run is harmless.
.TP
.I RESULTS.history.csv
Beside the results file: the dated history of every value stored,
corrected or cleared, a plain CSV appended before the results file is
rewritten.
.PP
Tables are written as code-page-437 text with CR LF line ends and a closing
form feed, unless
.B \\-\\-encoding utf-8
is given; a table written to a terminal is in UTF-8.
.SH EXIT STATUS
.TP
.B 0
Done; for the interactive program and
.BR record ,
left.
.TP
.B 1
An output could not be written (the file that was there is kept), a
results file is taken by another session, or, for
.BR range ,
the test current is not acceptable.
.TP
.B 2
Refused: the command line, a plan or results file, or no terminal that the
program can draw on.
.TP
.RI \"128 + \" n
Ended by signal
.I n
(129 for SIGHUP, 130 for SIGINT, 143 for SIGTERM), after the terminal is
given back as it was.
.SH ERROR NUMBERS
A file or printer that fails is reported by number:
\"\\ The\\ Error\\ Code\\ is:\\ N\\ \"
when a file name is tested or the file cannot be made,
\"\\ The\\ error\\ code\\ is:\\ N\\ \"
when a table is cut short or a printer fails, unless a message of its own
is named below.
${error_numbers}.SH EXAMPLES
The table of an M1 unit into a file:
.PP
.RS 4
.nf
tvxtest table M1 \\-\\-rated 5 \\-\\-reach 5 \\-\\-theta\\-z1 75 \\-\\-current 5 \\-\\-step 15 \\-o m1.txt
.fi
.RE
.PP
A test plan: its blank sheet, the values recorded at the bench, and the
report:
.PP
.RS 4
.nf
tvxtest plan lakeport\\-4.toml
tvxtest sheet lakeport\\-4.toml \\-o sheet.pdf
tvxtest record lakeport\\-4.toml \\-\\-results results.csv
tvxtest report lakeport\\-4.toml \\-\\-results results.csv \\-o report.pdf
.fi
.RE
.PP
A plan from a pipe, the report as JSON on standard output:
.PP
.RS 4
.nf
make\\-plan | tvxtest report \\- \\-\\-results results.csv \\-o \\- \\-\\-format json
.fi
.RE
.SH SEE ALSO
.BR lp (1),
.BR lpstat (1),
.BR xterm (1)
")
file(WRITE ${OUTPUT} "${page}")
