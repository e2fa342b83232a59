// A table on the screen: the summary page, the column headings, the rows in
// their band and the pauses between screenfuls.
#include <gtest/gtest.h>

#include <string>

#include "support/screen_text.h"
#include "tables/table_run.h"

namespace tvx {
namespace {

using testing::at;
using testing::TableCase;
using testing::TableRun;
using testing::textAt;
using testing::trimmedRow;

// Compared cell for cell with columns 24 to 58 of row 25, so the spelling and the outer blanks
// count.
constexpr char kPlotOffer[] = " <P>lot Characteristc   <C>ontinue ";

// The six cells from column 15 on, where a table row begins with its angle, padded on the left as
// in " -15.0".
std::string reading(const TableRun& run, int row) { return textAt(run.screen(), row, 15, 6); }
bool plotOffered(const TableRun& run) { return textAt(run.screen(), 25, 24, 35) == kPlotOffer; }
// The whole row is compared, so the prompt must start in column 35 with nothing beside it.
bool pausedOn(const TableRun& run, int row) {
  return trimmedRow(run.screen(), row) == std::string(34, ' ') + "<C>ontinue";
}

TEST(TableScreen, SummaryPageOfTheM1Example) {
  TableRun run{TableCase{}};
  // The script ends after B, so the run stops with the summary page still up and waiting for C.
  EXPECT_FALSE(run.run("B"));
  const auto& s = run.screen();
  EXPECT_EQ(textAt(s, 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
  EXPECT_EQ(trimmedRow(s, 2), "");
  EXPECT_EQ(trimmedRow(s, 3), std::string(14, ' ') + "**  TVX M1 phase units  **");
  EXPECT_EQ(trimmedRow(s, 4), "");
  // The escapes are code page 437 cells: \xE9 is theta and \xE7 is tau.
  const char* summary[] = {
      "Reach Range (ohms) = 0.01 - 50",
      "Nominal Current Rating (amps) =  5",
      "Test Current (amps) =  5",
      "ZR1 (ohms) =   5.00",
      "Replica Impedance Angle, \xE9, (degrees) = 75",
      "Characteristic Timer, \xE7, (degrees) =  90",
  };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(trimmedRow(s, 5 + i), std::string(14, ' ') + summary[i]);
  for (int row = 11; row <= 24; ++row) EXPECT_EQ(trimmedRow(s, row), "") << row;
  EXPECT_EQ(textAt(s, 25, 34, 12), " <C>ontinue ");
}

TEST(TableScreen, RowsFollowTheHeadingsAndEndWithThePlotOffer) {
  TableRun run{TableCase{}};
  // B puts up the summary page and C leaves it for the table.
  EXPECT_FALSE(run.run("BC"));
  const auto& s = run.screen();
  EXPECT_EQ(textAt(s, 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
  EXPECT_EQ(textAt(s, 2, 15, 49), "\xE0 = phase angle meter reading [+ = V[\xED\xED] leads I]");
  EXPECT_EQ(textAt(s, 3, 28, 7), "Nominal");
  EXPECT_EQ(textAt(s, 4, 25, 31), "Test Voltage   Acceptable Range");
  EXPECT_EQ(textAt(s, 5, 18, 1), "\xE0");
  EXPECT_EQ(textAt(s, 6, 15, 6), std::string(6, '\xC4'));
  // The headings hold rows 1 to 6; table rows scroll below them, from row 7 down.
  EXPECT_EQ(run.session.screen().scrollBandTop(), 7);
  // Each at() counts from the end of the piece before it: the angle fills columns 15 to 20, seven
  // blanks follow, and the nominal voltage starts in column 28, under its heading.
  EXPECT_EQ(trimmedRow(s, 7), at(15, " -15.0") + at(8, "  0.00") + at(8, "  0.00") + " -   0.00");
  EXPECT_EQ(trimmedRow(s, 13), at(15, " +75.0") + at(8, " 50.00") + at(8, " 47.22") + " -  52.19");
  // Thirteen rows from -15 to +165 in steps of 15 end on row 19, short of a full page, so the plot
  // offer comes without a pause.
  EXPECT_EQ(reading(run, 19), "+165.0");
  EXPECT_EQ(trimmedRow(s, 20), "");
  EXPECT_TRUE(plotOffered(run));
}

TEST(TableScreen, PhaseToGroundHeadingsTakeTwoRowsMore) {
  TableCase c;
  c.reference = AngleReference::PhaseToGround;
  TableRun run(c);
  EXPECT_FALSE(run.run("BC"));
  const auto& s = run.screen();
  EXPECT_EQ(textAt(s, 3, 15, 31), "\xE1 = R-X diagram angle = \xE0 + 30\xF8");
  EXPECT_EQ(textAt(s, 7, 63, 1), "\xE1");
  EXPECT_EQ(textAt(s, 8, 60, 6), std::string(6, '\xC4'));
  EXPECT_EQ(run.session.screen().scrollBandTop(), 9);
  // The last column is the angle plus 30, here -45 + 30 = -15, and starts in column 60 above which
  // the rule is drawn.
  EXPECT_EQ(trimmedRow(s, 9),
            at(15, " -45.0") + at(8, "  0.00") + at(8, "  0.00") + " -   0.00" + at(5, " -15.0"));
  EXPECT_EQ(reading(run, 21), "+135.0");
  EXPECT_TRUE(plotOffered(run));
}

// From -15 to +165 in steps of 5 makes 180 / 5 + 1 = 37 rows: two pages of 17 and three rows over.
TableCase thirtySevenRows() {
  TableCase c;  // M1, tau 90
  c.step = 5;
  return c;
}

TEST(TableScreen, PausesAfterEveryScreenfulOfRows) {
  // Only C goes on; other keys at the pause change nothing.
  TableRun first(thirtySevenRows());
  EXPECT_FALSE(
      first.run("BC"
                "x \r"));
  EXPECT_TRUE(pausedOn(first, 24));
  EXPECT_EQ(reading(first, 7), " -15.0");
  // Rows 7 to 23 hold a page of 17, so its last angle is -15 + 16 * 5 = 65.
  EXPECT_EQ(reading(first, 23), " +65.0");  // row 17
  EXPECT_FALSE(plotOffered(first));

  TableRun second(thirtySevenRows());
  EXPECT_FALSE(
      second.run("BC"
                 "x \r"
                 "c"));
  EXPECT_TRUE(pausedOn(second, 24));
  // A full page has scrolled by: the next angle, -15 + 17 * 5 = 70, is now at the top of the band.
  EXPECT_EQ(reading(second, 7), " +70.0");   // row 18
  EXPECT_EQ(reading(second, 23), "+150.0");  // row 34
  EXPECT_FALSE(plotOffered(second));

  TableRun end(thirtySevenRows());
  EXPECT_FALSE(
      end.run("BC"
              "c"
              "C"));
  // The last three rows push the earlier ones up instead of starting again at row 7, so they end
  // on row 23 with +155 two rows higher.
  EXPECT_EQ(reading(end, 21), "+155.0");
  EXPECT_EQ(reading(end, 23), "+165.0");  // row 37
  EXPECT_EQ(trimmedRow(end.screen(), 24), "");
  EXPECT_TRUE(plotOffered(end));
}

// The pause depends on the page being full, not on more rows to come, so here it takes one C more
// to reach the plot offer.
TEST(TableScreen, PauseComesBeforeThePlotOfferWhenTheLastRowFillsThePage) {
  TableCase c;
  c.unit = MeasuringUnit::MOB;
  c.tau = 100;
  c.step = 10;  // 17 rows, one screenful
  TableRun paused(c);
  EXPECT_FALSE(paused.run("BC"));
  EXPECT_TRUE(pausedOn(paused, 24));
  EXPECT_EQ(reading(paused, 23), "+155.0");
  EXPECT_FALSE(plotOffered(paused));
  TableRun offered(c);
  EXPECT_FALSE(
      offered.run("BC"
                  "C"));
  EXPECT_TRUE(plotOffered(offered));
}

TEST(TableScreen, CautionOnlyAboveTenAmps) {
  TableCase c;
  // Exactly 10 A is the boundary and still gives no caution; 10.5 A does.
  c.testCurrent = 10;
  TableRun atTen(c);
  EXPECT_FALSE(atTen.run("B"));
  for (int row = 11; row <= 24; ++row) EXPECT_EQ(trimmedRow(atTen.screen(), row), "") << row;

  c.testCurrent = 10.5f;
  TableRun above(c);
  EXPECT_FALSE(above.run("B"));
  EXPECT_EQ(trimmedRow(above.screen(), 7), std::string(14, ' ') + "Test Current (amps) =  10.5");
  EXPECT_EQ(trimmedRow(above.screen(), 11), "");
  EXPECT_EQ(trimmedRow(above.screen(), 12),
            " CAUTION: When the test current magnitude is greater than 10 and less than 20");
  EXPECT_EQ(trimmedRow(above.screen(), 16),
            " above 20 amps, then the period of application should be momentary only.");
  EXPECT_EQ(trimmedRow(above.screen(), 17), "");
}

// The M1 page leaves row 4 blank, while this one uses it, which lets the note end on row 23. A
// scroll would move the title off row 1.
TEST(TableScreen, M4SummaryStartsRightBelowTheTitle) {
  TableCase c;
  c.unit = MeasuringUnit::M4;
  c.offsetFraction = 0.2f;
  c.testCurrent = 10.5f;
  TableRun run(c);
  EXPECT_FALSE(run.run("B"));
  const auto& s = run.screen();
  // With the caution and the note the page is full: nothing may scroll.
  EXPECT_EQ(textAt(s, 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
  EXPECT_EQ(textAt(s, 3, 15, 26), "**  TVX M4 phase units  **");
  EXPECT_EQ(textAt(s, 4, 15, 30), "Reach Range (ohms) = 0.01 - 50");
  // The offset is 0.2 of the 5 ohm reach.
  EXPECT_EQ(textAt(s, 9, 15, 28), "Offset reach (ohms) =   1.00");
  EXPECT_EQ(trimmedRow(s, 12), "");
  EXPECT_EQ(textAt(s, 13, 1, 9), " CAUTION:");
  EXPECT_EQ(trimmedRow(s, 18),
            " NOTE: When the phase zone 4 distance functions are tested with no offset");
  EXPECT_EQ(trimmedRow(s, 23), " values generated by this program.");
  EXPECT_EQ(trimmedRow(s, 24), "");
  EXPECT_EQ(textAt(s, 25, 34, 12), " <C>ontinue ");
}

TEST(TableScreen, M4ScreenLeavesOutRowsUnderATenthOfAVolt) {
  TableCase c;
  c.unit = MeasuringUnit::M4;
  // The 24 angles make a full turn from +75 in steps of 15; those from +165 to +345 are left out.
  TableRun run(c);  // no offset: 11 of 24 rows are written
  EXPECT_FALSE(run.run("BC"));
  EXPECT_EQ(reading(run, 7), " +75.0");
  EXPECT_EQ(reading(run, 12), "+150.0");
  // Omitted rows take no space, so +360 follows +150 directly. It stands for zero, and the angles
  // go on from +15 to +60.
  EXPECT_EQ(reading(run, 13), "+360.0");
  EXPECT_EQ(reading(run, 17), " +60.0");
  EXPECT_EQ(trimmedRow(run.screen(), 18), "");
  EXPECT_TRUE(plotOffered(run));
}

TEST(TableScreen, OutputMenuComesBackOnAClearedWholeScreen) {
  TableRun run{TableCase{}};
  // The first C leaves the summary page, the second declines the plot, and the script then ends at
  // the menu.
  EXPECT_FALSE(run.run("BCC"));
  const auto& s = run.screen();
  EXPECT_EQ(textAt(s, 9, 32, 20), " Select Output Menu ");
  EXPECT_EQ(trimmedRow(s, 20), "");
  // The band must be the whole screen again, or later scrolling would leave the top rows standing.
  EXPECT_EQ(run.session.screen().scrollBandTop(), 1);
  EXPECT_TRUE(run.run("E"));
}

}  // namespace
}  // namespace tvx
