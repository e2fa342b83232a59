/*
 * Holds the wording of the formula pages, the closing lines and the program description, and
 * writes it to the session's screen. Each page function pairs a block of lines with a left column
 * and hands both to writeLinesFrom. None of them clears the screen or sets the starting row, so
 * the caller does that first. The cursor left by one block is where the next begins, which is how
 * ClosingLines lands beneath a unit page.
 */
#include "shell/description_pages.h"

#include <array>
#include <string>
#include <string_view>

#include "shell/page_lines.h"
#include "shell/program_texts.h"

namespace tvx {

namespace {

// Code page 437: \xED phi, \xE7 tau, \xE0 alpha, \xE9 capital theta,
// \xFD squared, \xF1 plus-minus.

// The trailing empty entries keep the closing lines that follow clear of the
// formulas: one blank row after the phase and ground pages, two after the
// shorter zone-4 page.
constexpr std::array<std::string_view, 19> kPhaseUnitLines = {
    "                    **  Phase Units (M1/MT/M3/MOB)  **",
    "                    **********************************",
    "",
    " The test voltage (VT) is calculated by using:",
    "",
    "           VT[\xED\xED] = { (2)(ZR)(IT)/cos(90-\xE7) } cos(\xE0-\xE9-\xE7+90)",
    "",
    "    over the range:    (\xE9+\xE7-180) < \xE0 < \xE9",
    "",
    " and,      VT[\xED\xED] = { (2)(ZR)(IT)/cos(90-\xE7) } cos(\xE0-\xE9+\xE7-90)",
    "",
    "    over the range:    \xE9 < \xE0 < (\xE9-\xE7+180)",
    "",
    "    where:     ZR = relay reach =>  Z1R -or- Z2R -or- Z3R",
    "               IT = test current [amps]",
    "                \xE0 = phase angle meter reading [+ = V[\xED\xED] leads I]",
    "                \xE9 = replica impedance angle =>  POSANG",
    "                \xE7 = characteristic timer setting [degrees]",
    "",
};

// The two formulas meet at \xE0 = \xE9, where both cosines equal cos(90-\xE7) and cancel the
// divisor, leaving VT = (Z)(ZR)(IT). With POSANG equal to ZERANG and K0 = 2.5, Z is (2 + 2.5) / 3
// = 1.5, so a reach of 2 at 5 A needs 15 V. At the outer ends of the ranges the cosines reach
// zero. When editing, note that a hex escape swallows every hex digit after it: the G in \xEDG
// ends the escape, but a digit or a letter from A to F would need a split literal.
constexpr std::array<std::string_view, 20> kGroundUnitLines = {
    "                  **  Ground Units (M1G/MTG/M3G/M4G)  **",
    "                  **************************************",
    "",
    " The test voltage (VT) is calculated by using:",
    "",
    "           VT[\xEDG] = { (Z)(ZR)(IT)/cos(90-\xE7) } cos(\xE0-\xE9-\xE7+90)",
    "",
    "    over the range:    (\xE9+\xE7-180) < \xE0 < \xE9",
    "",
    " and,      VT[\xEDG] = { (Z)(ZR)(IT)/cos(90-\xE7) } cos(\xE0-\xE9+\xE7-90)",
    "",
    "    over the range:    \xE9 < \xE0 < (\xE9-\xE7+180)",
    "",
    "    where:     ZR = relay reach =>  Z1GR -or- Z2GR -or- Z3GR -or- Z4GR",
    "                Z = magnitude of: Z @ \xE9 = (2/3)@POSANG + (K0/3)@ZERANG",
    "                \xE9 = replica impedance angle [degrees]",
    "               IT = test current [amps]",
    "                \xE0 = phase angle meter reading [+ = V[\xEDG] leads I]",
    "                \xE7 = characteristic timer setting [degrees]",
    "",
};

// Line 4 is 80 characters and fills its row.
constexpr std::array<std::string_view, 18> kZoneFourLines = {
    "                            **  Phase Unit (M4)  **",
    "                            ***********************",
    "",
    " The test voltage (VT) is calculated by solving the following quadratic equation",
    "",
    "    (Z\xFD)cos(90-\xE7) + (Z){ (ZB)cos(\xE0-\xE9\xF1(90-\xE7)) - "
    "(ZT)cos(\xE0-\xE9\xF1(90-\xE7)) }",
    "                                                    - (ZT)(ZB)cos(\xF1(90-\xE7)) = 0",
    "",
    " for (Z) and multiplying by (IT):    VT[\xE9\xE9] = (IT)(Z)",
    "",
    " where:    ZT = 'test reach' in forward direction  =  Z4R -or- Z4OR",
    "           ZB = 'test reach' in reverse direction  =  Z4OR -or- Z4R",
    "            \xE9 = positive sequence angle of maximum reach  =  POSANG",
    "           IT = test current [amps]",
    "            \xE0 = phase angle meter reading [ +  when VT[\xE9\xE9] leads IT ]",
    "            \xE7 = characteristic timer setting [degrees]",
    "",
    "",
};

// These lines carry no blank row of their own; the gap above them comes from the empty entries
// that end the unit pages.
constexpr std::array<std::string_view, 2> kClosingLines = {
    "***  This program will now calculate and display/print a table of  ***",
    "***  test voltage values based on the settings you have selected.  ***",
};

// Starting in column 5 leaves 76 characters before the edge of the 80-column screen, so a longer
// line would run past its row.
constexpr int kUnitPageColumn = 5;
// The zone-4 page has to start in column 1, because its 80-character line would not fit its row
// from any other column.
constexpr int kZoneFourColumn = 1;
// The contact block is laid out for this value: its 20 leading blanks put the text in column 25,
// and its compile-time check allows 76 characters, which end in column 80. Changing the column
// means revisiting both.
constexpr int kDescriptionColumn = 5;

}  // namespace

void PhaseUnitPage(Session& session) {
  writeLinesFrom(session.screen(), kUnitPageColumn, kPhaseUnitLines);
}

void GroundUnitPage(Session& session) {
  writeLinesFrom(session.screen(), kUnitPageColumn, kGroundUnitLines);
}

void ZoneFourPage(Session& session) {
  writeLinesFrom(session.screen(), kZoneFourColumn, kZoneFourLines);
}

void ClosingLines(Session& session) {
  writeLinesFrom(session.screen(), kUnitPageColumn, kClosingLines);
}

void ProgramDescriptionPage(Session& session) {
  using program_texts::kContactBlock;
  // This string needs a name because the array below stores views, not copies. A temporary would
  // be destroyed at the end of the array's declaration, leaving a view of freed text for
  // writeLinesFrom. With "C++" the line is 64 characters long, so a language name of up to 15
  // characters still fits the 76 available; no compile-time check guards this.
  const std::string languageLine = "This program was written in " +
                                   std::string(program_texts::kImplementationLanguage) +
                                   " and compiled.  It will run on an";
  // The 19 entries, started in row 3 by App::programDescription, end in row 21. The contact lines
  // are picked by index so that a blank row can separate the attention line from the address.
  const std::array<std::string_view, 19> lines = {
      "*******************  TVXTEST.EXE  version 1.06  *********************",
      "",
      languageLine,
      "IBM or compatible MS-DOS computer.  A VGA, EGA, or CGA video graphics",
      "adapter is required if you wish to use the 'Plot Characteristic'",
      "option.  An MDA adapter may be used but only text will be displayed.",
      "",
      "The output - a table of test voltage values - is sent to either the",
      "screen, a printer (LPT1: or LPT2:), or a file.  It is assumed that the",
      "printer supports the extended IBM character set.  If this is not the",
      "case, the Greek characters will not be printed.",
      "",
      "Please send any comments or suggestions to:",
      "",
      kContactBlock[0],
      kContactBlock[1],
      kContactBlock[2],
      "",
      kContactBlock[3],
  };
  writeLinesFrom(session.screen(), kDescriptionColumn, lines);
}

}  // namespace tvx
