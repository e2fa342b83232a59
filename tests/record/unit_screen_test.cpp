/*
 * Plays scripted keys to the recording session on an in-memory console, then reads back the
 * screen's text and colours, the beeps and the files that would have been saved. A letter at the
 * menu opens a unit: with the bench plan, a is the phase unit, b the ground unit and c leaves.
 * Keys are queued first and run() plays them, so each check sees the screen as the last key left
 * it. Table rows count from 0 in the order of the recording's rows, while screen rows and columns
 * count from 1. Most checks rest on the phase unit's limits, 12.22 to 13.51 V at +0.0 and 23.61 to
 * 26.10 V at +15.0.
 */
#include "record/unit_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/number_format.h"
#include "core/value_texts.h"
#include "record/record_menu.h"
#include "record_plan.h"
#include "support/memory_platform.h"
#include "support/screen_text.h"
#include "support/script_run.h"

namespace tvx::record {
namespace {

using core::Verdict;
using platform::Key;
namespace keys = platform::keys;
using testing::rowOf;
using testing::textAt;
using testing::trimmedRow;

// The M1 unit's rows on the screen: -15.0 on row 8, +0.0 on row 9, ...
int screenRowOf(int tableRow) { return kFirstTableRow + tableRow; }

// One session on a plan, with its own console, clock and saved files, so nothing carries over
// between two of these. The key methods only queue and return the object, which lets a test chain
// them before run().
struct BenchScreen {
  explicit BenchScreen(bool monochrome = false) {
    if (monochrome) session.profile.setMonochrome();
  }
  // The plan given here takes the place of the member's default, and the recording, initialised
  // after it, is made from the plan given.
  explicit BenchScreen(core::TestPlan chosen) : plan(std::move(chosen)) {}

  BenchScreen& type(std::string_view text) {
    mp.console.type(text);
    return *this;
  }
  BenchScreen& press(std::uint8_t scanCode) {
    mp.console.press(Key::scan(scanCode));
    return *this;
  }
  BenchScreen& escape() {
    mp.console.press(Key::ordinary(keys::kEscape));
    return *this;
  }
  // Runs the session on the keys given; true when it was left, false when it
  // waits for another key.
  bool run() {
    return testing::runWithKeys(mp.console, "",
                                [&] { RecordPlan(session, plan, recording, "r.csv"); });
  }

  const platform::TextScreen& screen() const { return mp.screen(); }
  // Columns count from 1 and string positions from 0, hence the - 1. Only a row with something in
  // its verdict column can be read this way, as substr throws when the trimmed row ends before it.
  std::string verdictAt(int tableRow) const {
    return trimmedRow(screen(), screenRowOf(tableRow)).substr(kVerdictColumn - 1);
  }
  const platform::TextScreen::Cell& verdictCell(int tableRow) const {
    return screen().cell(screenRowOf(tableRow), kVerdictColumn);
  }
  // Joins both message rows with a blank, so a phrase that runs over from one row to the next
  // between words is still found.
  std::string message() const {
    return trimmedRow(screen(), kMessageRow) + " " + trimmedRow(screen(), kMessageRow + 1);
  }
  bool markerOn(int tableRow) const {
    return screen().cell(screenRowOf(tableRow), kMarkerColumn).ch == 0x10;
  }

  // The order of these members matters, as they are initialised from top to bottom: the session
  // takes the platform, and the recording takes the plan and the savers of files.
  platform::MemoryPlatform mp;
  Session session{mp.platform};
  core::TestPlan plan = testing::benchPlan();
  testing::SavedFiles files;
  Recording recording{core::blankResults(plan), formats::CsvStyle::Comma, files.saver(),
                      files.history()};
};

// The screen row of a menu item, by its letter; 0 when it is not there.
int rowOfMenuItem(const platform::TextScreen& s, char letter) {
  // The letter is matched with its bracket and two blanks, so the same letter inside a unit's name
  // is not taken for an item. Screen rows start at 1, which leaves 0 free for "not found".
  for (int r = 1; r <= 25; ++r)
    if (s.rowText(r).find(std::string(1, letter) + ")  ") != std::string::npos) return r;
  return 0;
}

double shownDeviation(const platform::TextScreen& s, int row) {
  // strtod passes over leading blanks and reads the sign. A field without a number gives 0, so a
  // blank deviation looks like one of zero here.
  return std::strtod(textAt(s, row, kDeviationColumn, 6).c_str(), nullptr);
}

TEST(UnitScreen, ShowsTheTestCurrentAsTheDialogShowsIt) {
  // The ground unit's plan gives no current: it is tested at the recommended
  // one, 9.5 A as the dialog shows it, which its rows are computed with.
  BenchScreen bench;
  EXPECT_FALSE(bench.type("b").run());
  const core::CheckedSettings& ground = bench.plan.units[1].checked;
  // The next lines read through the recommended current, so the test has to stop here if there is
  // none.
  ASSERT_FALSE(ground.currentGiven);
  ASSERT_TRUE(ground.recommended);
  EXPECT_EQ(core::shownMask(ground.recommended->amps, ground.recommended->mask), "9.5");
  EXPECT_EQ(ground.settings.testCurrent, ground.recommended->amps);
  const std::string derived = trimmedRow(bench.screen(), 5);
  EXPECT_NE(derived.find("  Test current 9.5 A  Pull-back "), std::string::npos) << derived;
}

TEST(UnitScreen, ShowsTheUnitItsSettingsAndItsRows) {
  BenchScreen bench;
  EXPECT_FALSE(bench.type("a").run());
  const auto& s = bench.screen();
  EXPECT_EQ(trimmedRow(s, 2),
            "Lakeport 138 kV, Line 4 to Harbor Way   TVX TVX-0425-1187, setting group 1");
  EXPECT_EQ(trimmedRow(s, 3), "Unit: Zone 1 phase   **  TVX M1 phase units  **");
  // A hex escape takes in every hex digit that follows it, so the character after it must not be
  // one: \xE9Z1 ends at the Z, and \xF8 at a blank. A letter from A to F there would change the
  // byte.
  EXPECT_EQ(trimmedRow(s, 4), "Rated 5 A  Reach 5.00 ohms  \xE9Z1 75\xF8  \xE7 90\xF8");
  EXPECT_EQ(trimmedRow(s, 5), "Effective reach 10.00 ohms  Test current 5 A  Pull-back 0.59 %");
  EXPECT_EQ(trimmedRow(s, 6), "Step 15\xF8  \xE0 read against V[\xED\xED]");
  // The rows as the table prints them, -15.0 to +165.0, all on the page.
  EXPECT_EQ(trimmedRow(s, screenRowOf(6)),
            "    +75.0           50.00    47.22 -  52.19                       not tested");
  // From -15.0 to +165.0 in steps of 15 makes 13 rows, 0 to 12. The two at the ends cannot be
  // tested, which leaves the 11 "not tested" of the counts.
  EXPECT_EQ(bench.verdictAt(0), "not testable");
  EXPECT_EQ(bench.verdictAt(12), "not testable");
  EXPECT_NE(trimmedRow(s, screenRowOf(12)).find("+165.0"), std::string::npos);
  // The cursor waits on the first row that can be tested.
  EXPECT_TRUE(bench.markerOn(1));
  EXPECT_EQ(trimmedRow(s, kEntryRow), "Operate voltage at \xE0 +0.0 (12.22 - 13.51 V):");
  // The file's name can follow the counts on this row, so only the 75 characters of the counts are
  // compared.
  EXPECT_EQ(trimmedRow(s, kCountsRow).substr(0, 75),
            "Zone 1 phase: INCOMPLETE, 0 passed, 0 failed, 11 not tested, 2 not testable");
  // Columns 15 to 24 hold the word INCOMPLETE after the 14 characters of "Zone 1 phase: ", so only
  // the state is coloured this way.
  EXPECT_TRUE(testing::coloursAre(s, kCountsRow, 15, 24, 15, 6));
  EXPECT_TRUE(testing::coloursAre(s, kKeysRow, 1, 80, 1, 7));
  EXPECT_TRUE(bench.files.writes.empty());
}

TEST(UnitScreen, AGroundUnitShowsItsCompensationAndTheDiagramAngle) {
  BenchScreen bench;
  EXPECT_FALSE(bench.type("b").run());
  const auto& s = bench.screen();
  EXPECT_EQ(trimmedRow(s, 4),
            "Rated 5 A  Reach 4.20 ohms  \xE9Z1 80\xF8  \xE9Z0 72\xF8  K0 3.2  \xE7 90\xF8");
  EXPECT_EQ(trimmedRow(s, 3), "Unit: Zone 1 ground   **  TVX M1G ground units **");
  EXPECT_EQ(trimmedRow(s, 6), "Step 10\xF8  \xE0 read against V[\xEDG]");
}

TEST(UnitScreen, EachUnitIsReadAgainstTheVoltageItsTableNames) {
  // Ground units always against V[phi-G]; the diagram angle only for a phase
  // unit read against V[phi-G], as the table and the report show it.
  const char* const expected[] = {
      "Step 5\xF8  \xE0 read against V[\xED\xED]",                 // M1
      "Step 5\xF8  \xE0 read against V[\xEDG], \xE1 = \xE0 + 30",  // MT/M3, phase-ground
      "Step 5\xF8  \xE0 read against V[\xED\xED]",                 // M4
      "Step 10\xF8  \xE0 read against V[\xED\xED]",                // MOB
      "Step 5\xF8  \xE0 read against V[\xEDG]",                    // M1G
      "Step 5\xF8  \xE0 read against V[\xEDG]",                    // MTG/M3G
      "Step 5\xF8  \xE0 read against V[\xEDG]",                    // M4G
  };
  const std::vector<testing::UnitSpec> units = testing::sevenUnits();
  // The loop reads expected with the index of units, so both must be equally long.
  ASSERT_EQ(units.size(), std::size(expected));
  for (std::size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(units[i].type);
    BenchScreen bench(formats::readPlan(testing::planText(units), "plan.toml", "2026-12-23"));
    EXPECT_FALSE(bench.type(std::string(1, static_cast<char>('a' + i))).run());
    EXPECT_EQ(trimmedRow(bench.screen(), 6), expected[i]);
    // Only the second unit is a phase unit read against a phase-to-ground voltage. For the others
    // the same cell of the heading row must be blank.
    const bool beta = i == 1;
    EXPECT_EQ(textAt(bench.screen(), kFirstTableRow - 1, kBetaColumn + 5, 1), beta ? "\xE1" : " ");
  }
}

TEST(UnitScreen, AStoredValueShowsItsVerdictDeviationAndCounts) {
  BenchScreen bench;
  // Enter stores the value and moves on to the next untested row, so 27 lands on +15.0 without a
  // cursor key. 13 lies within its limits, and 27 is above 26.10.
  EXPECT_FALSE(bench.type("a").type("13\r").type("27\r").run());
  const auto& s = bench.screen();
  const auto& unit = bench.recording.unit(0);
  // +0.0: 12.22 - 13.51; +15.0: 23.61 - 26.10.
  EXPECT_EQ(bench.verdictAt(1), "PASS");
  EXPECT_EQ(bench.verdictAt(2), "FAIL");
  EXPECT_EQ(textAt(s, screenRowOf(1), kMeasuredColumn, kEntryLength), "      13");
  EXPECT_EQ(textAt(s, screenRowOf(2), kMeasuredColumn, kEntryLength), "      27");
  for (int r : {1, 2}) {
    const double volts = r == 1 ? 13 : 27;
    const double pulledBack = unit.rows[r].sheet.row.pulledBackVolts;
    // The deviation is taken from the pulled-back voltage, not the nominal one. At +15.0 the
    // nominal 25.00 V less 0.59 % is about 24.85 V, so 27 V is about 8.6 % high. The tolerance
    // leaves room for a figure rounded to one decimal, which can be 0.05 off.
    EXPECT_NEAR(shownDeviation(s, screenRowOf(r)), (volts - pulledBack) / pulledBack * 100, 0.051);
    EXPECT_EQ(textAt(s, screenRowOf(r), kDeviationColumn + 6, 2), " %");
  }
  EXPECT_EQ(bench.verdictCell(1).fg, 0);
  EXPECT_EQ(bench.verdictCell(1).bg, 10);
  EXPECT_EQ(bench.verdictCell(2).fg, 15);
  EXPECT_EQ(bench.verdictCell(2).bg, 4);
  EXPECT_NE(bench.message().find("\xE0 +15.0: 27 V stored, FAIL (+"), std::string::npos)
      << bench.message();
  EXPECT_TRUE(bench.markerOn(3));
  EXPECT_FALSE(bench.markerOn(2));
  EXPECT_EQ(trimmedRow(s, kEntryRow).substr(0, 28), "Operate voltage at \xE0 +30.0 (");
  EXPECT_EQ(trimmedRow(s, kCountsRow).substr(0, 68),
            "Zone 1 phase: FAIL, 1 passed, 1 failed, 9 not tested, 2 not testable");
  // FAIL takes up columns 15 to 18, so the coloured stretch shrinks with the word.
  EXPECT_TRUE(testing::coloursAre(s, kCountsRow, 15, 18, 15, 4));
  // Each stored value writes the file once. The test clock gives 09:00 to the first value and
  // 09:01 to the second, so the time in the line also shows which entry it came from.
  ASSERT_EQ(bench.files.writes.size(), 2u);
  EXPECT_NE(bench.files.last().find(
                "Zone 1 phase,+15.0,,25.00,23.61,26.10,27,2026-12-23T09:01:00+01:00\r\n"),
            std::string::npos);
}

TEST(UnitScreen, TheFileIsWrittenBeforeTheVerdictIsShown) {
  BenchScreen bench;
  std::vector<std::string> shownWhenSaved;
  // The saver is replaced by one that looks at the screen at the moment of saving. Were the
  // verdict drawn first, a save that then failed would have shown a PASS for a value the file does
  // not hold.
  bench.recording = Recording(
      core::blankResults(bench.plan), formats::CsvStyle::Comma,
      [&](std::string_view) { shownWhenSaved.push_back(bench.verdictAt(1)); },
      bench.files.history());
  EXPECT_FALSE(bench.type("a13\r").run());
  EXPECT_EQ(shownWhenSaved, std::vector<std::string>{"not tested"});
  EXPECT_EQ(bench.verdictAt(1), "PASS");
}

TEST(UnitScreen, AValueIsCorrected) {
  BenchScreen bench;
  // After two values the cursor is on row 3, so two steps up reach +0.0. There 14 is above 13.51
  // and turns the PASS into a FAIL.
  bench.type("a13\r27\r").press(keys::kUp).press(keys::kUp).type("14\r");
  EXPECT_FALSE(bench.run());
  EXPECT_EQ(bench.verdictAt(1), "FAIL");
  EXPECT_EQ(textAt(bench.screen(), screenRowOf(1), kMeasuredColumn, kEntryLength), "      14");
  // After a correction the cursor goes on to the first row still to do.
  EXPECT_TRUE(bench.markerOn(3));
  EXPECT_EQ(trimmedRow(bench.screen(), kCountsRow).substr(0, 68),
            "Zone 1 phase: FAIL, 0 passed, 2 failed, 9 not tested, 2 not testable");
  EXPECT_NE(bench.files.last().find(
                "Zone 1 phase,+0.0,,12.94,12.22,13.51,14,2026-12-23T09:02:00+01:00\r\n"),
            std::string::npos);
}

TEST(UnitScreen, AValueIsCleared) {
  BenchScreen bench;
  // Home goes to row 0, which is not testable, and Down from there to +0.0.
  bench.type("a13\r27\r").press(keys::kHome).press(keys::kDown).press(keys::kDelete);
  EXPECT_FALSE(bench.run());
  EXPECT_EQ(bench.verdictAt(1), "not tested");
  EXPECT_EQ(textAt(bench.screen(), screenRowOf(1), kMeasuredColumn, kEntryLength),
            std::string(kEntryLength, ' '));
  EXPECT_NE(bench.message().find("\xE0 +0.0: cleared, not tested"), std::string::npos);
  // Unlike a stored value, a cleared one leaves the cursor where it is, ready for the new reading.
  EXPECT_TRUE(bench.markerOn(1));
  EXPECT_EQ(trimmedRow(bench.screen(), kCountsRow).substr(0, 69),
            "Zone 1 phase: FAIL, 0 passed, 1 failed, 10 not tested, 2 not testable");
  // The time goes with the value: both fields at the end of the line are empty.
  EXPECT_NE(bench.files.last().find("Zone 1 phase,+0.0,,12.94,12.22,13.51,,\r\n"),
            std::string::npos);
  // Two values and the clearing, each saved at once.
  EXPECT_EQ(bench.files.writes.size(), 3u);
}

struct ScreenRefusal {
  const char* typed;
  const char* says;
};

TEST(UnitScreen, RefusedValuesBeepAndSayWhy) {
  // Enter on an empty line is refused like a bad value and does not pass the row over.
  const ScreenRefusal cases[] = {
      {"twelve\r", "is not a number"},    {"12.5V\r", "is not a number"},
      {"-12\r", "is negative"},           {"132.5\r", "more than 10 % above both"},
      {"\r", "type the operate voltage"},
  };
  for (const ScreenRefusal& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new bench for each case keeps the beep count at one and the file list empty.
    BenchScreen bench;
    EXPECT_FALSE(bench.type("a").type(c.typed).run());
    EXPECT_NE(bench.message().find(c.says), std::string::npos) << bench.message();
    EXPECT_EQ(bench.screen().cell(kMessageRow, 2).bg, 7);
    EXPECT_EQ(bench.mp.system.beeps, 1);
    EXPECT_EQ(bench.verdictAt(1), "not tested");
    EXPECT_TRUE(bench.markerOn(1));
    // The row ends at the colon, so a value refused on Enter is no longer on the entry line. One
    // refused on a cursor key stays there to be mended.
    EXPECT_EQ(trimmedRow(bench.screen(), kEntryRow),
              "Operate voltage at \xE0 +0.0 (12.22 - 13.51 V):");
    EXPECT_TRUE(bench.files.writes.empty());
  }
}

TEST(UnitScreen, ALongValueFromTheFileKeepsTheColumnsInPlace) {
  // Values of a file edited by hand are kept as written, however long.
  const struct {
    // The field is 8 characters wide. Ten or nine characters are cut to the first five and "...",
    // exactly eight fit as they are, and fewer are set to the right.
    const char* written;
    const char* shown;
  } cases[] = {
      {"12.8700001", "12.87..."},
      {"012.87000", "012.8..."},
      {"12.87000", "12.87000"},
      {"12.87", "   12.87"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    BenchScreen bench;
    core::PlanResult resumed = core::blankResults(bench.plan);
    core::RowResult& row = resumed.units[0].rows[1];  // +0.0: 12.22 - 13.51
    // Assessed as a value read from a file would be, so that the row holds its text as written
    // together with its verdict.
    row = core::assessRow(
        row.sheet, core::checkMeasured(c.written, bench.plan.test, MeasuringUnit::M1, row.sheet));
    ASSERT_EQ(row.measured.text, c.written);
    // The counts are held apart from the rows, so a row changed by hand needs them made again
    // before the recording takes the results.
    core::recount(resumed);
    bench.recording =
        Recording(resumed, formats::CsvStyle::Comma, bench.files.saver(), bench.files.history());
    EXPECT_FALSE(bench.type("a").run());
    const auto& s = bench.screen();
    EXPECT_EQ(textAt(s, screenRowOf(1), kMeasuredColumn, kEntryLength), c.shown);
    // The two cells after the field must stay blank, or a long value would have run into the next
    // column.
    EXPECT_EQ(textAt(s, screenRowOf(1), kMeasuredColumn + kEntryLength, 2), "  ");
    const double pulledBack = row.sheet.row.pulledBackVolts;
    // The four texts all mean 12.87 V, so the deviation must come from the full value and not from
    // the shortened text.
    EXPECT_NEAR(shownDeviation(s, screenRowOf(1)), (12.87 - pulledBack) / pulledBack * 100, 0.051);
    EXPECT_EQ(textAt(s, screenRowOf(1), kDeviationColumn + 6, 2), " %");
    EXPECT_EQ(bench.verdictAt(1), "PASS");
  }
}

TEST(UnitScreen, AValueTheFileCannotTakeIsNotShownAsStored) {
  BenchScreen bench;
  bench.files.failing = true;
  EXPECT_FALSE(bench.type("a13\r").run());
  EXPECT_NE(bench.message().find("No space left on device"), std::string::npos) << bench.message();
  EXPECT_NE(bench.message().find("not stored"), std::string::npos) << bench.message();
  // A failed save leaves the row untested and the cursor on it, so the screen does not claim more
  // than the file holds.
  EXPECT_EQ(bench.verdictAt(1), "not tested");
  EXPECT_TRUE(bench.markerOn(1));
  EXPECT_EQ(bench.mp.system.beeps, 1);
}

TEST(UnitScreen, ANotTestableRowTakesNoValue) {
  BenchScreen bench;
  // The cursor may rest on a row that is not testable. The entry line then gives the reason in
  // place of limits, and a value typed there is refused with a beep.
  bench.type("a").press(keys::kHome).type("0\r");
  EXPECT_FALSE(bench.run());
  EXPECT_EQ(trimmedRow(bench.screen(), kEntryRow), "\xE0 -15.0 is not testable (nominal 0.00 V):");
  EXPECT_NE(bench.message().find("not testable"), std::string::npos) << bench.message();
  EXPECT_EQ(bench.verdictAt(0), "not testable");
  EXPECT_EQ(bench.mp.system.beeps, 1);
  EXPECT_TRUE(bench.files.writes.empty());
}

struct Movement {
  std::vector<std::uint8_t> keys;
  const char* cursorAlpha;  // the row under the cursor
  const char* topAlpha;     // the first row on the page
  int pageRow;              // the cursor's place on the page, from 0
};

// A page holds 13 rows, places 0 to 12, and scrolls only as far as the cursor needs. From -4.9,
// row 1, Page Down goes 13 rows on to row 14, +125.1, and the top becomes row 2, +5.1. End reaches
// +165.1, row 18, with row 6, +45.1, on top. Page Up from there gives row 5, +35.1, above the
// page, so it becomes the top. Moves past either end stop at the last row there.
TEST(UnitScreen, TheCursorKeysMoveThroughALongTable) {
  // The ground unit has 17 rows (-14.9 to +165.1), more than a page shows.
  const Movement cases[] = {
      {{}, "-4.9", "-14.9", 1},
      {{keys::kEnd}, "+165.1", "+45.1", 12},
      {{keys::kEnd, keys::kPageUp}, "+35.1", "+35.1", 0},
      {{keys::kEnd, keys::kHome}, "-14.9", "-14.9", 0},
      {{keys::kEnd, keys::kDown}, "+165.1", "+45.1", 12},
      {{keys::kHome, keys::kUp}, "-14.9", "-14.9", 0},
      {{keys::kPageDown}, "+125.1", "+5.1", 12},
      {{keys::kPageDown, keys::kPageDown}, "+165.1", "+45.1", 12},
      {{keys::kPageDown, keys::kDown, keys::kDown}, "+145.1", "+25.1", 12},
      {{keys::kEnd, keys::kUp, keys::kUp}, "+145.1", "+45.1", 10},
      {{keys::kLeft, keys::kRight, keys::kInsert}, "-4.9", "-14.9", 1},
  };
  for (const Movement& c : cases) {
    SCOPED_TRACE(c.cursorAlpha);
    BenchScreen bench;
    bench.type("b");
    for (std::uint8_t key : c.keys) bench.press(key);
    EXPECT_FALSE(bench.run());
    const auto& s = bench.screen();
    const std::string prompt = "\xE0 " + std::string(c.cursorAlpha) + " ";
    EXPECT_NE(trimmedRow(s, kEntryRow).find(prompt), std::string::npos) << trimmedRow(s, kEntryRow);
    // Angles are set to the right in six columns, so the expected text is padded with blanks on
    // the left.
    EXPECT_EQ(textAt(s, kFirstTableRow, kAlphaColumn, 6),
              std::string(6 - std::strlen(c.topAlpha), ' ') + c.topAlpha);
    EXPECT_TRUE(bench.markerOn(c.pageRow));
    EXPECT_EQ(textAt(s, screenRowOf(c.pageRow), kAlphaColumn, 6),
              std::string(6 - std::strlen(c.cursorAlpha), ' ') + c.cursorAlpha);
  }
}

TEST(UnitScreen, AValueLeftWithAMoveIsStoredThenTheCursorMoves) {
  // Typed on the M1 unit's +30.0 row (the fourth), then a move.
  const struct {
    std::uint8_t key;
    int cursorRow;
  } cases[] = {
      {keys::kDown, 4},   {keys::kUp, 2},   {keys::kPageDown, 12},
      {keys::kPageUp, 0}, {keys::kHome, 0}, {keys::kEnd, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    BenchScreen bench;
    // The cursor starts on row 1, as row 0 is not testable, so two steps down reach +30.0. The
    // move then counts from that row and not from the next untested one as after Enter: Up gives
    // row 2, and Page Down stops at the last row, 12.
    bench.type("a").press(keys::kDown).press(keys::kDown).type("30").press(c.key);
    EXPECT_FALSE(bench.run());
    EXPECT_EQ(bench.recording.unit(0).rows[3].measured.text, "30");
    EXPECT_EQ(bench.verdictAt(3), "FAIL");
    ASSERT_EQ(bench.files.writes.size(), 1u);
    const std::string& file = bench.files.last();
    const std::size_t line = file.find("Zone 1 phase,+30.0,");
    ASSERT_NE(line, std::string::npos);
    // The 29 characters before the line's end are the value and the 25-character time with their
    // commas, which leaves the limits out of the check.
    EXPECT_EQ(file.substr(file.find("\r\n", line) - 29, 29), ",30,2026-12-23T09:00:00+01:00");
    EXPECT_NE(bench.message().find("\xE0 +30.0: 30 V stored, FAIL"), std::string::npos)
        << bench.message();
    EXPECT_TRUE(bench.markerOn(c.cursorRow));
    // Nothing is left typed on the new row.
    EXPECT_EQ(trimmedRow(bench.screen(), kEntryRow).back(), ':');
  }
}

TEST(UnitScreen, ARefusedValueLeftWithAMoveStaysWithItsMessage) {
  for (std::uint8_t key : {keys::kDown, keys::kUp, keys::kEnd}) {
    SCOPED_TRACE(static_cast<int>(key));
    BenchScreen bench;
    bench.type("a").press(keys::kDown).type("1.2.3").press(key);
    EXPECT_FALSE(bench.run());
    EXPECT_NE(bench.message().find("measured 1.2.3 is not a number"), std::string::npos)
        << bench.message();
    EXPECT_EQ(bench.mp.system.beeps, 1);
    // The move is given up along with the value, so the text and its message stay on the row they
    // belong to.
    EXPECT_TRUE(bench.markerOn(2));
    EXPECT_EQ(trimmedRow(bench.screen(), kEntryRow),
              "Operate voltage at \xE0 +15.0 (23.61 - 26.10 V): 1.2.3");
    EXPECT_TRUE(bench.files.writes.empty());
    // Mended, the value goes in on the same row.
    BenchScreen mended;
    mended.type("a").press(keys::kDown).type("1.2.3").press(key);
    // Three backspaces leave "1." of "1.2.3", so the 4 makes it "1.4". That also shows the refused
    // text was still there to edit.
    mended.type("\b\b\b4\r");
    EXPECT_FALSE(mended.run());
    EXPECT_EQ(mended.recording.unit(0).rows[2].measured.text, "1.4");
  }
}

TEST(UnitScreen, AResumedUnitStartsAtItsFirstUntestedRow) {
  BenchScreen bench;
  // Entered past the screen, with a gap left at row 3. The cursor must open on the gap and not
  // after the last value.
  for (int r : {1, 2, 4}) ASSERT_EQ(bench.recording.enter(0, r, "20"), "");
  bench.files.writes.clear();
  EXPECT_FALSE(bench.type("a").run());
  EXPECT_TRUE(bench.markerOn(3));
  EXPECT_EQ(bench.verdictAt(4), "FAIL");
  EXPECT_EQ(trimmedRow(bench.screen(), kCountsRow).substr(0, 68),
            "Zone 1 phase: FAIL, 0 passed, 3 failed, 8 not tested, 2 not testable");
}

TEST(UnitScreen, LeavingAsksNothingAndWritesNothingMore) {
  BenchScreen bench;
  // The first Escape returns to the menu, as nothing is typed, and c is the item to leave with.
  bench.type("a13\r").escape().type("c");
  EXPECT_TRUE(bench.run());
  EXPECT_EQ(bench.files.writes.size(), 1u);
  const auto& s = bench.screen();
  // On leaving, the screen is blank again in plain colours with the cursor showing, ready for
  // whatever runs next.
  EXPECT_TRUE(testing::coloursAre(s, 1, 1, 80, 7, 0));
  EXPECT_EQ(trimmedRow(s, 12), "");
  EXPECT_TRUE(s.cursorVisible());
}

TEST(UnitScreen, EscapeFirstDropsWhatIsTyped) {
  BenchScreen bench;
  // Escape with text on the line drops the text and stays in the unit. Had it kept the text, 1213
  // would have been entered, and had it left the unit, the menu would have received 13.
  bench.type("a12").escape().type("13\r");
  EXPECT_FALSE(bench.run());
  EXPECT_EQ(bench.recording.unit(0).rows[1].measured.text, "13");
  EXPECT_EQ(bench.files.writes.size(), 1u);
}

// The counts take 61 characters and the colon and blank 2, so 17 of the 80 columns are left for
// the name: one of 12 is shown whole, and one of 20 as its first 14 and "...". The menu's counts
// are shorter, but its box is narrower and leaves 19.
TEST(UnitScreen, ALongNameIsShortenedNeverTheCounts) {
  const std::string counts = "INCOMPLETE, 0 passed, 0 failed, 11 not tested, 2 not testable";
  const std::string menuCounts = "INCOMPLETE, 0 passed, 0 failed, 11 not tested";
  const std::string base = "Zone 1 phase unit with a rather long name number 16, ";
  for (std::size_t length : {1u, 12u, 20u, 29u, 30u, 31u, 40u, 51u, 63u, 64u, 65u, 80u, 100u}) {
    std::string name;
    while (name.size() < length) name += base;
    name.resize(length);
    // A name ending in a blank would make the comparisons below depend on how blanks at the end
    // are treated.
    if (name.back() == ' ') name.back() = 'x';
    SCOPED_TRACE(name);
    std::string unit = testing::kM1Unit;
    // The 12 is the length of "Zone 1 phase", the name being replaced.
    unit.replace(unit.find("Zone 1 phase"), 12, name);
    BenchScreen bench(formats::readPlan(testing::kPlanHead + unit, "plan.toml", "2026-12-23"));
    EXPECT_FALSE(bench.type("a").run());
    const std::string line = trimmedRow(bench.screen(), kCountsRow);
    const std::size_t at = line.find(": " + counts);
    ASSERT_NE(at, std::string::npos) << line;
    const std::string shown = line.substr(0, at);
    if (shown == name) {
      // A name shown whole must have had room for it. Together with the other branch, this catches
      // both cutting too early and running over the row.
      EXPECT_LE(name.size() + 2 + counts.size(), 80u);
    } else {
      // Cut where the counts need the room, and seen to be cut.
      EXPECT_EQ(shown.size() + 2 + counts.size(), 80u) << shown;
      ASSERT_GE(shown.size(), 3u);
      EXPECT_EQ(shown.substr(shown.size() - 3), "...");
      EXPECT_EQ(name.substr(0, shown.size() - 3), shown.substr(0, shown.size() - 3));
    }
    // The file's name follows where it fits whole.
    if (shown.size() + 2 + counts.size() + 11 <= 80) {
      EXPECT_EQ(line.substr(at + 2 + counts.size()), "   in r.csv");
    }

    bench.escape();
    EXPECT_FALSE(bench.run());
    const std::string item = bench.screen().rowText(rowOfMenuItem(bench.screen(), 'A'));
    const std::size_t from = item.find("A)  ");
    ASSERT_NE(from, std::string::npos) << item;
    const std::size_t countsAt = item.find(": " + menuCounts, from);
    ASSERT_NE(countsAt, std::string::npos) << item;
    const std::string listed = item.substr(from + 4, countsAt - from - 4);
    if (listed != name) {
      EXPECT_EQ(listed.substr(listed.size() - 3), "...") << listed;
      EXPECT_EQ(name.substr(0, listed.size() - 3), listed.substr(0, listed.size() - 3));
      // The item fills the box's widest line.
      EXPECT_EQ(1 + 4 + listed.size() + 2 + menuCounts.size() + 1, 72u);
    }
  }
}

TEST(UnitMenu, ListsEveryUnitWithItsCounts) {
  BenchScreen bench;
  bench.type("a13\r").escape();
  EXPECT_FALSE(bench.run());
  const auto& s = bench.screen();
  std::string all;
  // All rows are joined into one text, so the check does not depend on where the menu box stands.
  for (int r = 1; r <= 25; ++r) all += trimmedRow(s, r) + "\n";
  EXPECT_NE(all.find("A)  Zone 1 phase: INCOMPLETE, 1 passed, 0 failed, 10 not tested"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("B)  Zone 1 ground: INCOMPLETE, 0 passed, 0 failed, 17 not tested"),
            std::string::npos);
  EXPECT_NE(all.find("C)  Leave (everything is saved)"), std::string::npos);
  EXPECT_NE(all.find("QV Protective Relay Systems -- TVX Test Program"), std::string::npos);
}

TEST(UnitScreen, MonochromeShowsAFailInReverse) {
  BenchScreen bench(true);
  EXPECT_FALSE(bench.type("a13\r27\r").run());
  // With no red or green to tell them apart, a FAIL swaps the two colours a PASS is shown in.
  EXPECT_EQ(bench.verdictCell(1).fg, 2);
  EXPECT_EQ(bench.verdictCell(1).bg, 0);
  EXPECT_EQ(bench.verdictCell(2).fg, 0);
  EXPECT_EQ(bench.verdictCell(2).bg, 2);
  EXPECT_EQ(bench.verdictAt(2), "FAIL");
  // The cursor's row is in the panel colours.
  EXPECT_EQ(bench.screen().cell(screenRowOf(3), kAlphaColumn).bg, 7);
}

}  // namespace
}  // namespace tvx::record
