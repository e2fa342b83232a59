// A table written to a file: the whole text, line by line, as a technician
// opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/table_run.h"

namespace tvx {
namespace {

using testing::at;
using testing::linesOf;
using testing::TableCase;
using testing::TableRun;

// Byte C4 is the horizontal line of code page 437. With the gaps between them the three rules end
// where a row does: 14 + 6 + 4 + 12 + 3 + 16 = 55 characters.
const std::string kRule6(6, '\xC4');
const std::string kRule12(12, '\xC4');
const std::string kRule16(16, '\xC4');

// at(n, text) puts n - 1 blanks before the text, so a gap counts from the end of the previous
// column. With six-character values a row has 14 + 6 + 7 + 6 + 7 + 6 + 3 + 6 = 55 characters.
std::string row(const char* alpha, const char* nominal, const char* low, const char* high) {
  return at(15, alpha) + at(8, nominal) + at(8, low) + " - " + high;
}

// Writes the settings' table to "t.txt" and returns its lines.
std::vector<std::string> fileTable(const TableCase& c) {
  TableRun run(c);
  EXPECT_TRUE(
      run.run("A"
              "t.txt\r"
              "E"));
  // Looking the name up with [] yields an empty text if the file was never written, so the
  // caller's checks on the lines fail as well.
  return linesOf(run.mp.devices.files["t.txt"]);
}

// The table covers 90 degrees on both sides of the replica angle 75, so -15 to +165 in 13 rows.
// Nominal volts follow 50 * cos(distance from 75): 50 * cos 60 = 25.00 at +15, and 0.00 at both
// ends. With 15 heading lines and the closing form feed the file has 29 lines.
TEST(TableFile, M1ExampleWholeFile) {
  const std::vector<std::string> expected = {
      at(15, "**  TVX M1 phase units  **") + at(15, "12-22-2026"),
      "",
      at(15, "Reach Range (ohms) = 0.01 - 50"),
      at(15, "Nominal Current Rating (amps) =  5 "),
      at(15, "Test Current (amps) =  5 "),
      at(15, "ZR1 (ohms) =   5.00"),
      at(15, "Replica Impedance Angle, \xE9, (degrees) = 75"),
      at(15, "Characteristic Timer, \xE7, (degrees) =  90 "),
      "",
      "",
      at(15, "\xE0 = phase angle meter reading [+ = V[\xED\xED] leads I]"),
      at(28, "Nominal"),
      at(25, "Test Voltage   Acceptable Range"),
      at(18, "\xE0") + at(7, " (volts \xED\xED)") + at(5, "   (volts \xED\xED)"),
      at(15, kRule6) + at(5, kRule12) + at(4, kRule16),
      row(" -15.0", "  0.00", "  0.00", "  0.00"),
      row("  +0.0", " 12.94", " 12.22", " 13.51"),
      row(" +15.0", " 25.00", " 23.61", " 26.10"),
      row(" +30.0", " 35.36", " 33.39", " 36.90"),
      row(" +45.0", " 43.30", " 40.89", " 45.20"),
      row(" +60.0", " 48.30", " 45.61", " 50.41"),
      row(" +75.0", " 50.00", " 47.22", " 52.19"),
      row(" +90.0", " 48.30", " 45.61", " 50.41"),
      row("+105.0", " 43.30", " 40.89", " 45.20"),
      row("+120.0", " 35.36", " 33.39", " 36.90"),
      row("+135.0", " 25.00", " 23.61", " 26.10"),
      row("+150.0", " 12.94", " 12.22", " 13.51"),
      row("+165.0", "  0.00", "  0.00", "  0.00"),
      "\f",
  };
  EXPECT_EQ(fileTable(TableCase{}), expected);
}

// The diagram angle and the note add two heading lines to the 29 of the phase-to-phase table.
TEST(TableFile, ReferredToPhaseToGroundAddsTheDiagramAngle) {
  TableCase c;
  c.reference = AngleReference::PhaseToGround;
  const auto lines = fileTable(c);
  ASSERT_EQ(lines.size(), 31u);
  const std::vector<std::string> headings(lines.begin() + 10, lines.begin() + 17);
  EXPECT_EQ(headings, (std::vector<std::string>{
                          at(15,
                             "\xE0 = phase angle meter reading [+ = V[\xED"
                             "G] leads I]"),
                          at(15, "\xE1 = R-X diagram angle = \xE0 + 30\xF8"),
                          at(15,
                             "Note: V[\xED"
                             "G] is leading phase of phase pair under test."),
                          at(28, "Nominal"),
                          at(25, "Test Voltage   Acceptable Range"),
                          at(18, "\xE0") +
                              at(7,
                                 " (volts \xED"
                                 "G)") +
                              at(5,
                                 "   (volts \xED"
                                 "G)") +
                              at(11, "\xE1"),
                          at(15, kRule6) + at(5, kRule12) + at(4, kRule16) + at(5, kRule6),
                      }));
  // First, peak and last row. The reading is the diagram angle less 30, so -15 reads -45, and the
  // peak is 50.00 / sqrt(3) = 28.87 V.
  EXPECT_EQ(lines[17], row(" -45.0", "  0.00", "  0.00", "  0.00") + at(5, " -15.0"));
  EXPECT_EQ(lines[23], row(" +45.0", " 28.87", " 27.26", " 30.13") + at(5, " +75.0"));
  EXPECT_EQ(lines[29], row("+135.0", "  0.00", "  0.00", "  0.00") + at(5, "+165.0"));
}

// The settings summary of every kind of unit, from "Test Current" to the
// timer line.
struct SummaryCase {
  const char* name;
  TableCase settings;
  // Held without the indent, which the loop adds when it compares.
  std::vector<std::string> lines;
};

TableCase ground(MeasuringUnit unit) {
  TableCase c;
  c.unit = unit;
  c.thetaZ1 = 75;
  c.thetaZ0 = 50;
  // The factor works out as (2 at 75 degrees + 4 at 50 degrees) / 3 = 1.9579 at 58.27 degrees. A
  // reach of 3 ohm thus becomes 3 * 1.9579 = 5.87, and the replica angle prints as 58.
  c.k0 = 4;
  c.reach = 3;
  c.tau = unit == MeasuringUnit::M1G ? 90 : 105;
  c.testCurrent = 2.5f;
  return c;
}

TEST(TableFile, SummaryOfEveryUnit) {
  TableCase mob;
  mob.unit = MeasuringUnit::MOB;
  mob.tau = 47;
  mob.testCurrent = 0.75f;
  TableCase m4;
  m4.unit = MeasuringUnit::M4;
  m4.reach = 10;
  m4.offsetFraction = 0.2f;
  // Copied after reach and offset are set, so the two M4 cases differ in direction alone. Both
  // print an offset reach of 10 * 0.2 = 2.00 ohm.
  TableCase m4Reverse = m4;
  m4Reverse.direction = ReachDirection::Reverse;
  TableCase m4g = ground(MeasuringUnit::M4G);
  // Replaces the 105 from ground, so the M4G and MTG/M3G timer lines can be told apart.
  m4g.tau = 110;
  m4g.direction = ReachDirection::Reverse;

  // 75/50 degrees with K0 4 give a factor of 1.9579 at 58.27 degrees.
  const SummaryCase cases[] = {
      {"MOB",
       mob,
       {"Test Current (amps) =  .75 ", "ZR1 (ohms) =   5.00",
        "Replica Impedance Angle, \xE9, (degrees) = 75",
        "Characteristic Timer, \xE7, (degrees) =  47 "}},
      {"M1G",
       ground(MeasuringUnit::M1G),
       {"Test Current (amps) =  2.5 ", "ZR1 (ohms) =   3.00",
        "\xE9Z1 (degrees) = 75  /  \xE9Z0 (degrees) = 50 ", "I0 Compensation Factor, K0 = 4.0",
        "Effective Test Reach (ohms) =   5.87", "Replica Impedance Angle, \xE9, (degrees) = 58",
        "Characteristic Timer, \xE7, (degrees) =  90 "}},
      {"MTG/M3G",
       ground(MeasuringUnit::MTG_M3G),
       {"Test Current (amps) =  2.5 ", "ZR1 (ohms) =   3.00",
        "\xE9Z1 (degrees) = 75  /  \xE9Z0 (degrees) = 50 ", "I0 Compensation Factor, K0 = 4.0",
        "Effective Test Reach (ohms) =   5.87", "Replica Impedance Angle, \xE9, (degrees) = 58",
        "Characteristic Timer, \xE7, (degrees) =  105 "}},
      {"M4",
       m4,
       {"Test Current (amps) =  5 ", "Selected reach direction is FORWARD",
        "Forward direction reach (ohms) =  10.00", "Offset reach (ohms) =   2.00",
        "Replica Impedance Angle, \xE9, (degrees) = 75",
        "Characteristic Timer, \xE7, (degrees) =  90 "}},
      {"M4 reverse",
       m4Reverse,
       {"Test Current (amps) =  5 ", "Selected reach direction is REVERSE",
        "Reverse direction reach (ohms) =  10.00", "Offset reach (ohms) =   2.00",
        "Replica Impedance Angle, \xE9, (degrees) = 75",
        "Characteristic Timer, \xE7, (degrees) =  90 "}},
      {"M4G",
       m4g,
       {"Test Current (amps) =  2.5 ", "Selected reach direction is REVERSE",
        "Reverse direction reach (ohms) =   3.00",
        "\xE9Z1 (degrees) = 75  /  \xE9Z0 (degrees) = 50 ", "I0 Compensation Factor, K0 = 4.0",
        "Effective Test Reach (ohms) =   5.87", "Replica Impedance Angle, \xE9, (degrees) = 58",
        "Characteristic Timer, \xE7, (degrees) =  110 "}},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = fileTable(c.settings);
    // The highest index read below is 4 + c.lines.size(), which this bound covers.
    ASSERT_GT(lines.size(), 6 + c.lines.size());
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[3], at(15, "Nominal Current Rating (amps) =  5 "));
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[4 + i], at(15, c.lines[i]));
    // The empty line proves that the summary has no further line after the listed ones.
    EXPECT_EQ(lines[4 + c.lines.size()], "");
  }
}

// The upper limit times the rated current is 250 in both cases: 250 ohm at 1 A, 50 ohm at 5 A.
TEST(TableFile, ReachRangeFollowsTheRatedCurrent) {
  TableCase oneAmp;
  oneAmp.ratedCurrent = 1;
  oneAmp.testCurrent = 1;
  EXPECT_EQ(fileTable(oneAmp)[2], at(15, "Reach Range (ohms) = 0.01 - 250"));
  EXPECT_EQ(fileTable(oneAmp)[3], at(15, "Nominal Current Rating (amps) =  1 "));
  EXPECT_EQ(fileTable(TableCase{})[2], at(15, "Reach Range (ohms) = 0.01 - 50"));
}

TEST(TableFile, GroundUnitHeadingsReadPhaseToGroundWithoutTheDiagramAngle) {
  // ground does not set a reference; the phase-to-ground headings follow from the unit. They start
  // at index 13 instead of the M1 table's 10, because the summary has three more lines: the
  // impedance angles, K0 and the effective reach.
  const auto lines = fileTable(ground(MeasuringUnit::M1G));
  EXPECT_EQ(lines[13], at(15,
                          "\xE0 = phase angle meter reading [+ = V[\xED"
                          "G] leads I]"));
  EXPECT_EQ(lines[14], at(28, "Nominal"));
  EXPECT_EQ(lines[16], at(18, "\xE0") +
                           at(7,
                              " (volts \xED"
                              "G)") +
                           at(5,
                              "   (volts \xED"
                              "G)"));
  EXPECT_EQ(lines[17], at(15, kRule6) + at(5, kRule12) + at(4, kRule16));
  // The replica angle is fractional, and so are the rows; each ends after
  // the upper range value.
  EXPECT_EQ(lines[18].substr(14, 6), " -31.7");
  EXPECT_EQ(lines[18].size(), 55u);
}

// These lines begin in column 1 with a blank of their own, so they are compared without at().
const char* const kCaution[] = {
    " CAUTION: When the test current magnitude is greater than 10 and less than 20",
    " amps, the test current should be applied for no longer than 5 minutes. This",
    " program is written to preclude selecting a test current magnitude that is",
    " greater than 20 amps. If for any reason the TVX is subjected to test currents",
    " above 20 amps, then the period of application should be momentary only.",
};

const char* const kZoneFourNote[] = {
    " NOTE: When the phase zone 4 distance functions are tested with no offset",
    " (Z4OR = 0) the normal test procedure of reducing the voltages simultaneously",
    " on the two faulted phases is allowed.  However, when offset is present",
    " (Z4OR > 0) the test procedure must be modified to lower the voltages",
    " simultaneously on ALL THREE PHASES! This is required to match the test",
    " values generated by this program.",
};

// The caution needs more than 10 A. At exactly 10 A two empty lines lead straight to the heading
// at index 10; at 10.5 A the five caution lines move it to 15.
TEST(TableFile, CautionAboveTenAmpsAndTheZoneFourNote) {
  TableCase tenAmps;
  tenAmps.testCurrent = 10;
  auto lines = fileTable(tenAmps);
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10].substr(14, 5), "\xE0 = p");

  TableCase above = tenAmps;
  above.testCurrent = 10.5f;
  lines = fileTable(above);
  EXPECT_EQ(lines[4], at(15, "Test Current (amps) =  10.5 "));
  EXPECT_EQ(lines[8], "");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[9 + i], kCaution[i]);
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[15].substr(14, 5), "\xE0 = p");

  // On a file the note stands apart from the summary by an empty line, with
  // or without offset, after the caution.
  TableCase m4;
  // The M4 summary is two lines longer than the M1 one, so the caution starts at 11, not 9. Its
  // five lines, an empty line, the six of the note and another empty line put the heading at 11 +
  // 5 + 1 + 6 + 1 = 24.
  m4.unit = MeasuringUnit::M4;
  m4.testCurrent = 10.5f;
  lines = fileTable(m4);
  ASSERT_GT(lines.size(), 28u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[10], "");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[11 + i], kCaution[i]);
  EXPECT_EQ(lines[16], "");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[17 + i], kZoneFourNote[i]);
  EXPECT_EQ(lines[23], "");
  EXPECT_EQ(lines[24].substr(14, 5), "\xE0 = p");
}

// The 13 rows from 165 to 345 are left out of the file, so +360 directly follows +150: index 24
// holds 75, 29 holds 150 and 30 holds 360.
TEST(TableFile, M4LeavesOutTheRowsUnderATenthOfAVolt) {
  TableCase c;
  c.unit = MeasuringUnit::M4;
  c.offsetFraction = 0;
  const auto lines = fileTable(c);
  // 24 lines of heading, the note included, then 11 of the 24 rows.
  ASSERT_EQ(lines.size(), 24u + 11u + 1u);
  EXPECT_EQ(lines[24], row(" +75.0", " 50.00", " 44.74", " 52.19"));
  EXPECT_EQ(lines[29].substr(14, 6), "+150.0");
  EXPECT_EQ(lines[30].substr(14, 6), "+360.0");
  EXPECT_EQ(lines[31].substr(14, 6), " +15.0");
  EXPECT_EQ(lines.back(), "\f");
}

// Writing a table must leave the settings as they were, so the second file gets the same bytes.
// Two empty files would also be equal, hence the separate check on the first.
TEST(TableFile, OneSetOfSettingsGoesToSeveralDestinations) {
  TableRun run{TableCase{}};
  EXPECT_TRUE(
      run.run("A"
              "one.txt\r"
              "A"
              "two.txt\r"
              "E"));
  EXPECT_FALSE(run.mp.devices.files["one.txt"].empty());
  EXPECT_EQ(run.mp.devices.files["one.txt"], run.mp.devices.files["two.txt"]);
}

}  // namespace
}  // namespace tvx
