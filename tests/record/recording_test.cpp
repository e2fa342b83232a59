/*
 * Exercises Recording with callbacks in place of the files: typed text goes in through enter and
 * clear, and the tests look at the refusal returned, the verdicts and counts, and the bytes handed
 * to the save callback. An empty string from enter or clear means that the change was stored.
 * Several tests read the last saved bytes back through readResultsCsv and assessResults, so that
 * recorder and report have to agree. The rest cover nextUntestedRow, which picks the row to go to
 * next, and resumeResults, which makes the starting results from an existing file and its history.
 */
#include "record/recording.h"

#include <gtest/gtest.h>

#include <utility>

#include "formats/results_csv.h"
#include "formats/results_refusals.h"
#include "record/record_start.h"
#include "record_plan.h"

namespace tvx::record {
namespace {

using core::Verdict;
using testing::rowOf;

struct RecordingTest : ::testing::Test {
  core::TestPlan plan = testing::benchPlan();
  testing::SavedFiles files;
  // The callbacks keep a pointer to files, which therefore has to be declared first: it is then
  // built before recording and destroyed after it.
  Recording recording{core::blankResults(plan), formats::CsvStyle::Comma, files.saver(),
                      files.history()};

  // alpha has to be one the unit prints. For another, rowOf gives -1 and the index would fall
  // outside the rows.
  const core::RowResult& row(int unit, const std::string& alpha) {
    return recording.unit(unit).rows[rowOf(recording.unit(unit), alpha)];
  }
  // What the last file written says, read back as `tvxtest report` reads it.
  core::PlanResult reread() {
    // Needs at least one save before it, since last() takes the back of the list of writes.
    return formats::assessResults(plan, formats::readResultsCsv(files.last(), "r.csv"), "r.csv");
  }
};

TEST_F(RecordingTest, AStoredValueIsInTheFileWithItsVerdict) {
  // +15.0: range 23.61 - 26.10 as printed, pulled back nominal just under 25.
  ASSERT_EQ(recording.enter(0, rowOf(recording.unit(0), "+15.0"), "25.3"), "");
  // 37.5 is above the 36.90 that ends this row's range. A failing value is still a value: it is
  // stored like a passing one.
  ASSERT_EQ(recording.enter(0, rowOf(recording.unit(0), "+30.0"), "37.5"), "");
  EXPECT_EQ(row(0, "+15.0").verdict, Verdict::Pass);
  EXPECT_EQ(row(0, "+30.0").verdict, Verdict::Fail);
  EXPECT_EQ(recording.unit(0).counts.passed, 1);
  EXPECT_EQ(recording.unit(0).counts.failed, 1);
  // Of the 13 rows two are not testable and two now have a value, which leaves 9.
  EXPECT_EQ(recording.unit(0).counts.notTested, 9);
  ASSERT_EQ(files.writes.size(), 2u);
  // A save hands over the whole results file, not just the changed row, so the last write alone
  // has to match the full result.
  EXPECT_EQ(files.last(), formats::resultsCsv(recording.result(), formats::CsvStyle::Comma));
  const core::PlanResult back = reread();
  const core::UnitResult& unit = back.units[0];
  EXPECT_EQ(unit.rows[rowOf(unit, "+15.0")].measured.text, "25.3");
  EXPECT_EQ(unit.rows[rowOf(unit, "+30.0")].verdict, Verdict::Fail);
  EXPECT_EQ(unit.counts.notTested, 9);
}

TEST_F(RecordingTest, AValueIsCorrectedAndCleared) {
  const int r = rowOf(recording.unit(0), "+75.0");  // 47.22 - 52.19
  ASSERT_EQ(recording.enter(0, r, "55"), "");
  EXPECT_EQ(row(0, "+75.0").verdict, Verdict::Fail);
  // Entering again on the same row replaces the value without a clear in between: 55 was above
  // 52.19, 50.1 is inside the range.
  ASSERT_EQ(recording.enter(0, r, "50.1"), "");
  EXPECT_EQ(row(0, "+75.0").verdict, Verdict::Pass);
  EXPECT_EQ(reread().units[0].rows[r].measured.text, "50.1");
  ASSERT_EQ(recording.clear(0, r), "");
  EXPECT_EQ(row(0, "+75.0").verdict, Verdict::NotTested);
  EXPECT_FALSE(reread().units[0].rows[r].measured.volts);
  // All 11 testable rows are open again, and the clear has saved a file of its own after the two
  // entries.
  EXPECT_EQ(recording.unit(0).counts.notTested, 11);
  EXPECT_EQ(files.writes.size(), 3u);
}

// A value typed at a row that has to be turned down. says is searched for as a part of the
// refusal, so it need not be the whole text.
struct Refusal {
  int unit;
  const char* alpha;
  const char* typed;
  const char* says;
};

TEST_F(RecordingTest, RefusedValuesAreNeitherKeptNorWritten) {
  // The limit is the test voltage plus 10 %: 120 V gives 132 V, so 132.01 is just over, and 69.3 V
  // gives 76.23 V, so 76.3 is over. "25,3" is refused because this recording is in the Comma
  // style, where the comma separates fields. An untestable row turns down even a value that is a
  // proper number.
  const Refusal cases[] = {
      {0, "+15.0", "abc", "is not a number"},
      {0, "+15.0", "25,3", "is not a number"},
      {0, "+15.0", "1e", "is not a number"},
      {0, "+15.0", "-0.5", "is negative"},
      {0, "+15.0", "132.01", "more than 10 % above both the unit's test voltage (120 V)"},
      {1, "+5.1", "76.3", "more than 10 % above both the unit's test voltage (69.3 V)"},
      {0, "-15.0", "0", "not testable"},
      {0, "+165.0", "1.5", "not testable"},
      {0, "+15.0", "   ", "type the operate voltage"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string refusal =
        recording.enter(c.unit, rowOf(recording.unit(c.unit), c.alpha), c.typed);
    EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
    EXPECT_FALSE(row(c.unit, c.alpha).measured.volts);
  }
  EXPECT_TRUE(files.writes.empty());
  // The limit itself is a value the test set gives.
  EXPECT_EQ(recording.enter(0, rowOf(recording.unit(0), "+15.0"), "132"), "");
}

// What is typed into a recording of one style and what the file then holds. written starts with
// the style's separator and ends with the line end, which the test relies on when it puts the time
// in between.
struct TypedInStyle {
  formats::CsvStyle style;
  const char* typed;
  const char* written;  // the measured field in the file; null when refused
};

TEST(RecordingStyle, ADecimalCommaFileTakesTheCommaAndThePoint) {
  const core::TestPlan plan = testing::benchPlan();
  using formats::CsvStyle;
  // In the DecimalComma style "13.1" and "13,1" are written alike, as 13,1 between semicolons, and
  // blanks around the number are dropped. Two decimal marks in one number are refused, whichever
  // they are.
  const TypedInStyle cases[] = {
      {formats::CsvStyle::DecimalComma, "13,1", ";13,1\r\n"},
      {formats::CsvStyle::DecimalComma, "13.1", ";13,1\r\n"},
      {formats::CsvStyle::DecimalComma, "13", ";13\r\n"},
      {formats::CsvStyle::DecimalComma, " 12,95 ", ";12,95\r\n"},
      {formats::CsvStyle::DecimalComma, "1,3,1", nullptr},
      {formats::CsvStyle::DecimalComma, "1.3,1", nullptr},
      {formats::CsvStyle::DecimalComma, ",", nullptr},
      {formats::CsvStyle::Comma, "13.1", ",13.1\r\n"},
      {formats::CsvStyle::Comma, "13,1", nullptr},
  };
  for (const TypedInStyle& c : cases) {
    SCOPED_TRACE(c.typed);
    // Fresh files and a fresh recording for each case keep the count of writes and the 09:00 time
    // stamp the same throughout.
    testing::SavedFiles files;
    Recording recording(core::blankResults(plan), c.style, files.saver(), files.history());
    const int r = rowOf(recording.unit(0), "+0.0");  // 12.22 - 13.51
    const std::string refusal = recording.enter(0, r, c.typed);
    if (!c.written) {
      EXPECT_NE(refusal.find("is not a number"), std::string::npos) << refusal;
      EXPECT_TRUE(files.writes.empty());
      continue;
    }
    ASSERT_EQ(refusal, "");
    EXPECT_EQ(recording.unit(0).rows[r].verdict, Verdict::Pass);
    ASSERT_EQ(files.writes.size(), 1u);
    // The row's printed upper limit goes in front of the value in the search, which ties the match
    // to the measured field of this row.
    const std::string field = c.style == formats::CsvStyle::Comma ? ",13.51" : ";13,51";
    // The value, then the time it was stored.
    std::string written = c.written;
    // size() - 2 is the place just before the closing "\r\n", and field[0] is the separator.
    // "13.1" in the DecimalComma style is thus looked for as ;13,51;13,1;2026-12-23T09:00:00+01:00
    // and the line end.
    written.insert(written.size() - 2, std::string(1, field[0]) + "2026-12-23T09:00:00+01:00");
    EXPECT_NE(files.last().find(field + written), std::string::npos) << files.last();
    // Read back as the report reads it, the value is the one typed.
    const core::PlanResult back =
        formats::assessResults(plan, formats::readResultsCsv(files.last(), "r.csv"), "r.csv");
    EXPECT_EQ(back.units[0].rows[r].measured.volts, recording.unit(0).rows[r].measured.volts);
  }
}

TEST_F(RecordingTest, TakesTheTopOfARangeAboveTheUnitsTestVoltage) {
  // At its recommended current the ground unit's largest row reaches above
  // the 69.3 V of its test voltage; a reading there passes or fails it.
  const core::UnitResult& ground = recording.unit(1);
  // Finds the row with the highest upper limit; of equal ones the first is kept.
  int top = 0;
  for (int r = 0; r < static_cast<int>(ground.rows.size()); ++r)
    if (ground.rows[r].sheet.row.highVolts > ground.rows[top].sheet.row.highVolts) top = r;
  // Without such a row the test would prove nothing, so it stops here.
  ASSERT_GT(ground.rows[top].sheet.row.highVolts, 69.3f);
  // The limit is typed just as the sheet prints it, so a reading on the edge of the range has to
  // pass, both here and when the file is read back.
  EXPECT_EQ(recording.enter(1, top, ground.rows[top].sheet.shown.high), "");
  EXPECT_EQ(recording.unit(1).rows[top].verdict, Verdict::Pass);
  EXPECT_EQ(reread().units[1].rows[top].verdict, Verdict::Pass);
}

TEST(RecordingLimit, TheTestSetsLimitInThePlanHoldsForTheRecorderAndTheReport) {
  std::string text = testing::kPlanHead + testing::kM1Unit + testing::kM1GUnit;
  // In TOML a key belongs to the table header above it. Put in before the first [[unit]], the
  // limit lands in [test]; further down it would become a key of a unit.
  text.insert(text.find("[[unit]]"), "voltage-limit = 40\n");
  const core::TestPlan plan = formats::readPlan(text, "plan.toml", "2026-12-23");
  testing::SavedFiles files;
  Recording recording{core::blankResults(plan), formats::CsvStyle::Comma, files.saver(),
                      files.history()};
  const int r = rowOf(recording.unit(0), "+45.0");
  // 40 V is below the 40.89 where this row's range starts, so it is a failing value, but the limit
  // decides only what may be stored. 40 itself is allowed and 40.01 is not.
  EXPECT_EQ(recording.enter(0, r, "40"), "");
  const std::string refused = recording.enter(0, r, "40.01");
  EXPECT_NE(refused.find("above the test set's voltage limit (voltage-limit = 40 V in [test])"),
            std::string::npos)
      << refused;
  EXPECT_EQ(recording.unit(0).rows[r].measured.text, "40");
  // A results file with the value above the limit is refused by the report.
  std::string csv = files.last();
  // The commas on both sides make this match a whole field of 40 and not the start of 40.89. A
  // comma follows the value because the time comes after it.
  csv.replace(csv.find(",40,"), 4, ",40.01,");
  try {
    formats::assessResults(plan, formats::readResultsCsv(csv, "r.csv"), "r.csv");
    ADD_FAILURE() << "accepted 40.01";
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
    EXPECT_NE(e.message.find("above the test set's voltage limit"), std::string::npos) << e.message;
  }
}

TEST_F(RecordingTest, AFileThatCannotBeWrittenKeepsTheValueOut) {
  const int r = rowOf(recording.unit(0), "+45.0");
  ASSERT_EQ(recording.enter(0, r, "44"), "");
  files.failing = true;
  // 10 would fail this row, so the Pass still found below shows that the earlier value kept its
  // verdict too.
  const std::string failure = recording.enter(0, r, "10");
  EXPECT_NE(failure.find("No space left on device"), std::string::npos) << failure;
  EXPECT_NE(failure.find("not stored"), std::string::npos) << failure;
  EXPECT_EQ(row(0, "+45.0").measured.text, "44");
  EXPECT_EQ(row(0, "+45.0").verdict, Verdict::Pass);
  // A clear goes through the same save, and when that fails the value has to stay as well.
  EXPECT_NE(recording.clear(0, r), "");
  EXPECT_EQ(row(0, "+45.0").measured.text, "44");
  EXPECT_EQ(recording.unit(0).counts.passed, 1);
}

// A save that fails once its file is in place (the folder's sync failed):
// the file is written again as it was, so that a restart finds no value the
// screen said was not stored.
TEST(RecordingFailure, AFailureAfterTheFileIsInPlaceWritesItBackWithoutTheValue) {
  const core::TestPlan plan = testing::benchPlan();
  std::vector<std::string> files;
  bool failOnce = false;
  testing::SavedFiles saved;
  Recording recording(
      core::blankResults(plan), formats::CsvStyle::Comma,
      [&](std::string_view bytes) {
        // The bytes are kept before the throw, as if the file had reached its place. std::exchange
        // drops the flag while reading it, so the save that writes the old state back goes
        // through.
        files.emplace_back(bytes);
        if (std::exchange(failOnce, false))
          throw core::Failure{core::ExitStatus::Failed, "cannot write r.csv: Input/output error"};
      },
      saved.history());
  const int r = rowOf(recording.unit(0), "+45.0");
  ASSERT_EQ(recording.enter(0, r, "44"), "");
  failOnce = true;
  const std::string failure = recording.enter(0, r, "10");
  EXPECT_EQ(failure, "cannot write r.csv: Input/output error; the value is not stored");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_NE(files[1].find(",10,"), std::string::npos);
  // Equal to the byte, which includes the time of the first reading: writing back must not stamp
  // the 44 with the time of the undoing.
  EXPECT_EQ(files[2], files[0]);
  EXPECT_EQ(recording.unit(0).rows[r].measured.text, "44");
  // The history took the change and then its undoing.
  ASSERT_EQ(saved.changes.size(), 3u);
  EXPECT_EQ(saved.changes[1].newValue, "10");
  EXPECT_EQ(saved.changes[2].oldValue, "10");
  EXPECT_EQ(saved.changes[2].newValue, "44");
}

TEST(NextUntestedRow, LooksOnThenFromTheTop) {
  const core::TestPlan plan = testing::benchPlan();
  testing::SavedFiles files;
  Recording recording(core::blankResults(plan), formats::CsvStyle::Comma, files.saver(),
                      files.history());
  // A reference into the recording, so the entries made below show in it at once.
  const core::UnitResult& unit = recording.unit(0);
  // Rows 0 and 12 are not testable.
  EXPECT_EQ(nextUntestedRow(unit), 1);
  // The search starts after the row given and wraps round. After 3 comes 4; after 11 there is just
  // the untestable 12, so it goes on from the top and finds 1.
  EXPECT_EQ(nextUntestedRow(unit, 3), 4);
  EXPECT_EQ(nextUntestedRow(unit, 11), 1);
  // 20 V is far below the range of row 4 (+45.0, from 40.89), but a failed row counts as tested
  // and is passed over.
  for (int r : {1, 2, 4}) ASSERT_EQ(recording.enter(0, r, "20"), "");
  EXPECT_EQ(nextUntestedRow(unit), 3);
  EXPECT_EQ(nextUntestedRow(unit, 3), 5);
  for (int r = 3; r <= 11; ++r)
    if (r != 7) {
      ASSERT_EQ(recording.enter(0, r, "20"), "");
    }
  // The row given is looked at last, not left out: with row 7 the only one open, a search from 7
  // comes back to it. Once it is filled too, the answer is -1.
  EXPECT_EQ(nextUntestedRow(unit, 7), 7);
  EXPECT_EQ(nextUntestedRow(unit, 2), 7);
  ASSERT_EQ(recording.enter(0, 7, "20"), "");
  EXPECT_EQ(nextUntestedRow(unit, 7), -1);
}

TEST(ResumeResults, StartsBlankOrFromTheFileInItsOwnSpelling) {
  const core::TestPlan plan = testing::benchPlan();
  // No file and an empty file both start blank. The 28 open rows are those of both units together,
  // 11 of them in the first.
  EXPECT_EQ(resumeResults(plan, std::nullopt, "r.csv", std::nullopt, "r.history.csv")
                .result.counts.notTested,
            28);
  EXPECT_EQ(resumeResults(plan, "", "r.csv", std::nullopt, "r.history.csv").result.counts.notTested,
            28);

  core::PlanResult done = core::blankResults(plan);
  // The row is replaced directly, without a Recording to keep the totals, so recount has to follow
  // before the counts can be used.
  done.units[1].rows[2] = core::assessRow(
      done.units[1].rows[2].sheet,
      core::checkMeasured("23.5", plan.test, MeasuringUnit::M1G, done.units[1].rows[2].sheet));
  core::recount(done);
  const std::string semicolons = formats::resultsCsv(done, formats::CsvStyle::DecimalComma);
  // This value was made without a time, so the last field of its line is empty.
  ASSERT_NE(semicolons.find(";23,5;\r\n"), std::string::npos);
  const ResumedResults resumed =
      resumeResults(plan, semicolons, "r.csv", std::nullopt, "r.history.csv");
  // The style comes from the text of the file, as no argument names it. Recording then has to go
  // on in it, or one file would mix two spellings.
  EXPECT_EQ(resumed.style, formats::CsvStyle::DecimalComma);
  EXPECT_EQ(resumed.result.units[1].rows[2].verdict, Verdict::Pass);
  EXPECT_EQ(resumed.result.counts.notTested, 27);

  testing::SavedFiles files;
  Recording recording(resumed.result, resumed.style, files.saver(), files.history());
  // Typed with a point into a file with decimal commas; the 23,5 already there must come through
  // the rewrite unchanged.
  ASSERT_EQ(recording.enter(0, 3, "35.1"), "");
  EXPECT_EQ(files.last(), formats::resultsCsv(recording.result(), formats::CsvStyle::DecimalComma));
  EXPECT_NE(files.last().find(";23,5;\r\n"), std::string::npos);
}

TEST(ResumeResults, AFileForOtherSettingsIsRefusedWithTheReason) {
  const core::TestPlan plan = testing::benchPlan();
  std::string csv = formats::resultsCsv(core::blankResults(plan), formats::CsvStyle::Comma);
  // The sheet of a reach a little longer: +75.0 printed 50.50 (47.69 - 52.71).
  const std::string row = "Zone 1 phase,+75.0,,50.00,47.22,52.19,";
  ASSERT_NE(csv.find(row), std::string::npos);
  // The text replaced ends at the empty measured field. The new one adds a reading of 50.2, so the
  // row holds a value taken against limits that this plan does not give.
  csv.replace(csv.find(row), row.size(), "Zone 1 phase,+75.0,,50.50,47.69,52.71,50.2");
  try {
    resumeResults(plan, csv, "r.csv", std::nullopt, "r.history.csv");
    FAIL() << "accepted";
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
    EXPECT_NE(e.message.find("r.csv:8:"), std::string::npos) << e.message;
    EXPECT_NE(e.message.find("other settings"), std::string::npos) << e.message;
  }
  try {
    // Text that is no results file is refused; it does not start blank as an empty file does.
    resumeResults(plan, "not,a,results,file\n", "r.csv", std::nullopt, "r.history.csv");
    ADD_FAILURE() << "accepted a file that is no results file";
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
  }
}

}  // namespace
}  // namespace tvx::record
