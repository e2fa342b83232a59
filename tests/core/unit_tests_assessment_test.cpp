// Loops, check shots and the zone time through the sheet, the results file
// and the assessment.
#include <gtest/gtest.h>

#include <map>

#include "core/assessment.h"
#include "formats/plan_reading.h"
#include "formats/results_refusals.h"
#include "formats/results_text.h"
#include "plan/plan_text.h"

namespace tvx {
namespace {

using testing::kM1Unit;
using testing::kPlanHead;

// `lines` go after kM1Unit and so extend that unit, while `test` is spliced in before the head's
// "date =" line as an entry of the plan's [test] table. The head must contain "date =": otherwise
// find gives npos and replace throws std::out_of_range.
TestPlan planWith(const std::string& lines, const std::string& test = "") {
  std::string head = kPlanHead;
  if (!test.empty()) head.replace(head.find("date ="), 0, test + "\n");
  return formats::readPlan(head + kM1Unit + lines, "plan.toml", "2026-12-24");
}

// 2 % of 0.30 s is 6 ms, so the 10 ms wins and the accepted trip time runs from 0.290 to 0.310 s.
const std::string kTests =
    "loops = [\"A-B\", \"C-A\"]\ncheck = true\ntimer = 0.30\n"
    "time-tolerance = \"2 % or 10 ms, the larger\"\n";

// Returns a reference into `rows`, so the vector has to outlive it. A reading is found with an
// empty `shot`. Throwing on a missing row ends the test with the row's name in the message, so
// callers have no null to check.
const SheetRow& find(const std::vector<SheetRow>& rows, const std::string& loop, RowTest test,
                     const std::string& shot, const std::string& alpha) {
  for (const SheetRow& r : rows)
    if (r.loop == loop && r.test == test && shotColumnText(r) == shot && r.shown.alpha == alpha)
      return r;
  throw std::runtime_error("no row " + loop + " " + shot + " " + alpha);
}

TEST(UnitTestsSheet, EachLoopHasTheReadingsTheShotsAndTheTimingShot) {
  const TestPlan plan = planWith(kTests);
  const std::vector<SheetRow> rows = unitSheet(plan.units[0], plan.test);
  // 13 readings, two shots at each of the 11 testable rows, one time.
  const std::size_t perLoop = 13 + 2 * 11 + 1;
  // That is 36 rows a loop and 72 in all. The size is asserted because the loop below derives each
  // row's kind from its position: readings at 0 to 12, shots at 13 to 34, the time at 35.
  ASSERT_EQ(rows.size(), 2 * perLoop);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].loop, i < perLoop ? "A-B" : "C-A");
    const std::size_t at = i % perLoop;
    EXPECT_EQ(rows[i].test, at < 13 ? RowTest::Reading : at < 35 ? RowTest::Shot : RowTest::Timing);
  }
  // V1 lies below the low limit, where the unit has to operate, and V2 above the high limit, where
  // it must not.
  const SheetRow& v1 = find(rows, "C-A", RowTest::Shot, "V1", "+75.0");
  EXPECT_EQ(v1.shot.volts, "45.80");  // 47.22 less 3 %
  const SheetRow& v2 = find(rows, "C-A", RowTest::Shot, "V2", "+75.0");
  EXPECT_EQ(v2.shot.volts, "53.76");  // 52.19 plus 3 %
  const SheetRow& time = find(rows, "A-B", RowTest::Timing, "time", "+75.0");
  // Half the reach voltage after its pull-back: 49.706 V / 2 = 24.853 V.
  EXPECT_EQ(time.shot.volts, "24.85");
  EXPECT_EQ(time.band.lowMicros, 290000);
  EXPECT_EQ(time.band.highMicros, 310000);
  // The rows at the range limits (0.00 V) take no shots.
  for (const SheetRow& r : rows)
    if (r.test == RowTest::Shot) {
      // Two of the 13 readings are such rows, which leaves the 11 counted above.
      EXPECT_NE(r.shown.nominal, "0.00");
    }
}

// The results file of the plan with `entries` filled in: a map from "loop
// shot alpha" to the value in its column.
std::string filled(const TestPlan& plan, const std::map<std::string, std::string>& entries) {
  // Only the measured values are set here. A caller gets verdicts by passing the text through
  // readResultsCsv and assessResults.
  PlanResult blank = blankResults(plan);
  for (RowResult& r : blank.units[0].rows) {
    // A reading has no shot text, so its key keeps both blanks, as in "A-B  +75.0".
    const std::string key =
        r.sheet.loop + " " + std::string(shotColumnText(r.sheet)) + " " + r.sheet.shown.alpha;
    // An entry whose key matches no row is passed over silently, so a misspelt key leaves its row
    // blank.
    if (const auto e = entries.find(key); e != entries.end())
      r.measured = checkMeasured(e->second, plan.test, MeasuringUnit::M1, r.sheet);
  }
  return formats::resultsCsv(blank, formats::CsvStyle::Comma);
}

TEST(UnitTestsResults, ShotsAndTimesAreWrittenReadBackAndJudgedLikeRows) {
  const TestPlan plan = planWith(kTests);
  // The answers are spelt in different ways because the file holds one form of each: "Y" is
  // written as yes, and "t = 0.31" as 0.310.
  const std::string csv = filled(plan, {{"A-B  +75.0", "50.1"},
                                        {"A-B V1 +75.0", "Y"},
                                        {"A-B V2 +75.0", "yes"},
                                        {"C-A V2 +75.0", "n"},
                                        {"A-B time +75.0", "312 ms"},
                                        {"C-A time +75.0", "t = 0.31"}});
  EXPECT_EQ(
      csv.substr(0, csv.find("\r\n")),
      "unit,alpha,beta,nominal,low,high,measured,measured-at,loop,shot,shot-volts,operated,trip-"
      "time");
  // A reading has its value under `measured` and leaves the four columns after the loop empty. A
  // shot answers under `operated` and a time under `trip-time`, both with `measured` empty.
  EXPECT_NE(csv.find("\r\nZone 1 phase,+75.0,,50.00,47.22,52.19,50.1,,A-B,,,,\r\n"), csv.npos);
  EXPECT_NE(csv.find("\r\nZone 1 phase,+75.0,,50.00,47.22,52.19,,,A-B,V1,45.80,yes,\r\n"),
            csv.npos);
  EXPECT_NE(csv.find("\r\nZone 1 phase,+75.0,,50.00,47.22,52.19,,,C-A,time,24.85,,0.310\r\n"),
            csv.npos);

  // The verdicts rest on the plan and the CSV text alone, so a value lost in writing or reading
  // would show up below.
  const PlanResult result =
      formats::assessResults(plan, formats::readResultsCsv(csv, "r.csv"), "r.csv");
  const std::vector<RowResult>& rows = result.units[0].rows;
  // NotTested also stands for a row that was not found. The checks below expect Pass or Fail, so a
  // missing row fails them.
  auto verdictOf = [&](const std::string& loop, RowTest test, const std::string& shot) {
    for (const RowResult& r : rows)
      if (r.sheet.loop == loop && r.sheet.test == test && shotColumnText(r.sheet) == shot &&
          r.sheet.shown.alpha == "+75.0")
        return r.verdict;
    return Verdict::NotTested;
  };
  EXPECT_EQ(verdictOf("A-B", RowTest::Reading, ""), Verdict::Pass);
  EXPECT_EQ(verdictOf("A-B", RowTest::Shot, "V1"), Verdict::Pass);
  EXPECT_EQ(verdictOf("A-B", RowTest::Shot, "V2"), Verdict::Fail);  // operated beyond the range
  EXPECT_EQ(verdictOf("C-A", RowTest::Shot, "V2"), Verdict::Pass);
  EXPECT_EQ(verdictOf("A-B", RowTest::Timing, "time"), Verdict::Fail);  // above 0.310
  EXPECT_EQ(verdictOf("C-A", RowTest::Timing, "time"), Verdict::Pass);  // the band's end
  // Six rows were filled, and the blank ones count as neither passed nor failed. The two failures
  // are the A-B V2 shot and the A-B time.
  EXPECT_EQ(result.units[0].counts.passed, 4);
  EXPECT_EQ(result.units[0].counts.failed, 2);
  EXPECT_EQ(result.units[0].verdict, Outcome::Fail);
  // Written again, the file is the same.
  EXPECT_EQ(formats::resultsCsv(result, formats::CsvStyle::Comma), csv);
  // readResultsCsv is not told the style, so it has to recognise the decimal-comma form from the
  // text. Going through that form and back must not change a byte.
  EXPECT_EQ(formats::resultsCsv(
                formats::assessResults(
                    plan,
                    formats::readResultsCsv(
                        formats::resultsCsv(result, formats::CsvStyle::DecimalComma), "r.csv"),
                    "r.csv"),
                formats::CsvStyle::Comma),
            csv);
}

TEST(UnitTestsResults, ShotsInsteadOfReadingsAtTheRequiredAnglesDecideTheVerdict) {
  // With ramp = false the readings stay in the sheet but are no longer required, so they can be
  // left blank without holding up the unit's verdict.
  const TestPlan plan = planWith("test-angles = [0, 75]\ncheck = true\nramp = false\n");
  PlanResult result = blankResults(plan);
  std::vector<RowResult>& rows = result.units[0].rows;
  int shots = 0;
  for (RowResult& r : rows) {
    if (r.sheet.test == RowTest::Reading) {
      EXPECT_FALSE(r.sheet.required) << r.sheet.shown.alpha;
      continue;
    }
    ++shots;
    EXPECT_TRUE(r.sheet.required);
    EXPECT_TRUE(r.sheet.shown.alpha == "+0.0" || r.sheet.shown.alpha == "+75.0")
        << r.sheet.shown.alpha;
    // Each shot gets the answer its kind calls for, so every shot row passes.
    r = assessRow(r.sheet, checkMeasured(r.sheet.shot.kind == ShotKind::Operates ? "yes" : "no",
                                         plan.test, MeasuringUnit::M1, r.sheet));
  }
  // Two angles with two shots each, on the single unnamed loop of a plan without `loops`.
  EXPECT_EQ(shots, 4);
  // Replacing rows does not update the unit's counts or verdict, so recount has to run before they
  // are read.
  recount(result);
  EXPECT_EQ(result.units[0].verdict, Outcome::Pass);
  // One shot the other way fails the unit.
  for (RowResult& r : rows)
    if (r.sheet.test == RowTest::Shot && r.sheet.shown.alpha == "+0.0" &&
        r.sheet.shot.kind == ShotKind::DoesNotOperate)
      r = assessRow(r.sheet, checkMeasured("yes", plan.test, MeasuringUnit::M1, r.sheet));
  recount(result);
  EXPECT_EQ(result.units[0].verdict, Outcome::Fail);
}

TEST(UnitTestsResults, AFileWithoutTheNewColumnsStillReads) {
  const TestPlan plan = formats::readPlan(kPlanHead + kM1Unit, "plan.toml", "2026-12-24");
  const std::string old =
      "unit,alpha,beta,nominal,low,high,measured\r\n"
      "Zone 1 phase,+75.0,,50.00,47.22,52.19,50.1\r\n";
  const formats::ResultsFile file = formats::readResultsCsv(old, "r.csv");
  ASSERT_EQ(file.lines.size(), 1u);
  // Absent columns read as empty text, which matches the empty loop and shot of a reading in a
  // plan without loops.
  EXPECT_EQ(file.lines[0].loop, "");
  EXPECT_EQ(file.lines[0].shot, "");
  const PlanResult result = formats::assessResults(plan, file, "r.csv");
  EXPECT_EQ(result.units[0].counts.passed, 1);
  // The plan has no loops, shots or timers: its file is the one it always was.
  const std::string written = formats::resultsCsv(result, formats::CsvStyle::Comma);
  // The five columns from `loop` on appear only when the plan needs them, whereas measured-at is
  // written even though the file read above lacked it.
  EXPECT_EQ(written.substr(0, written.find("\r\n")),
            "unit,alpha,beta,nominal,low,high,measured,measured-at");
}

TEST(UnitTestsResults, AShotAboveTheVoltageLimitIsNotPossibleAndTakesNoValue) {
  // The limit of 50 V falls below V2 at +75.0, which needs 53.76 V.
  const TestPlan plan = planWith("check = true\n", "voltage-limit = 50");
  PlanResult blank = blankResults(plan);
  const std::string csv = formats::resultsCsv(blank, formats::CsvStyle::Comma);
  EXPECT_NE(csv.find("\r\nZone 1 phase,+75.0,,50.00,47.22,52.19,,,,V2,not possible,,\r\n"),
            csv.npos);
  for (const RowResult& r : blank.units[0].rows) {
    if (r.sheet.test == RowTest::Shot && r.sheet.shown.alpha == "+75.0" &&
        r.sheet.shot.kind == ShotKind::DoesNotOperate) {
      // The verdict is already set in the blank results, before any file is read.
      EXPECT_EQ(r.verdict, Verdict::NotTestable);
      EXPECT_EQ(r.sheet.shot.notPossible,
                "not possible: 53.76 V is above the test set's voltage limit (voltage-limit = 50 "
                "V in [test])");
    }
  }
  std::string given = csv;
  const std::string line = "+75.0,,50.00,47.22,52.19,,,,V2,not possible,,";
  // "no" is the answer that would pass a V2 shot, yet it is refused: a shot that cannot be made
  // takes no answer at all.
  given.replace(given.find(line), line.size(), "+75.0,,50.00,47.22,52.19,,,,V2,not possible,no,");
  try {
    formats::assessResults(plan, formats::readResultsCsv(given, "r.csv"), "r.csv");
    // Reached only when assessResults did not throw. Without it, a file that was wrongly accepted
    // would let the test pass.
    ADD_FAILURE() << "accepted";
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
    EXPECT_NE(std::string(e.message).find("Zone 1 phase V2 at alpha +75.0: the shot is not "
                                          "possible: 53.76 V is above"),
              std::string::npos)
        << e.message;
  }
}

TEST(UnitTestsResults, RefusesALineOfAnotherLoopShotOrValueWithItsLine) {
  const TestPlan plan = planWith(kTests);
  const std::string head =
      "unit,alpha,beta,nominal,low,high,measured,measured-at,loop,shot,shot-volts,operated,trip-"
      "time\n";
  const std::string row = "Zone 1 phase,+75.0,,50.00,47.22,52.19,";
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {row + "50.1,,B-C,,,,",
       "r.csv:2: Zone 1 phase is tested on the loops A-B, C-A, not \"B-C\": give the row's loop "
       "as the sheet has it"},
      {row + "50.1",
       "r.csv:2: Zone 1 phase is tested on the loops A-B, C-A, not \"\": give the "
       "row's loop as the sheet has it"},
      {row + ",,A-B,V3,45.80,yes,",
       "r.csv:2: Zone 1 phase A-B V3 has no row at alpha +75.0: the "
       "sheet was made from other settings"},
      {row + ",,A-B,V1,45.81,yes,",
       "r.csv:2: Zone 1 phase A-B V1 at alpha +75.0 has shot-volts 45.81 where the plan gives "
       "45.80: the sheet was made from other settings"},
      {row + ",,A-B,V1,45.80,maybe,",
       "r.csv:2: Zone 1 phase A-B V1 at alpha +75.0: operated maybe is not yes or no: give yes "
       "when the unit operated, no when it did not, or nothing when the shot was not made"},
      {row + ",,A-B,time,24.85,,fast",
       "r.csv:2: Zone 1 phase A-B time at alpha +75.0: trip-time fast is not a time: give the "
       "trip time in seconds or milliseconds, as \"t = 0.312\" or \"312 ms\", or nothing when "
       "the time was not taken"},
  };
  for (const auto& c : cases) {
    try {
      formats::assessResults(plan, formats::readResultsCsv(head + c.line + "\n", "r.csv"), "r.csv");
      ADD_FAILURE() << "accepted " << c.line;
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.status, core::ExitStatus::Refused);
      // The whole message is compared, so a change to its wording has to be made here as well.
      EXPECT_EQ(e.message, c.message);
    }
  }
}

}  // namespace
}  // namespace tvx
