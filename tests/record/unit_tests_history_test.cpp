// The history of check shots and times: each change names its loop and
// shot, is read back beside older histories, completes a cut-short run and
// lists what a row had before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/history_changes.h"
#include "formats/plan_reading.h"
#include "formats/results_history.h"
#include "formats/results_refusals.h"
#include "formats/results_text.h"
#include "plan/plan_text.h"
#include "record/recording.h"
#include "record_plan.h"
#include "report/report_json.h"

namespace tvx::record {
namespace {

// Two loops with check shots and a timer make rows that share an angle: "+75.0" occurs under A-B
// as the reading, V1 and the timing shot, and again under C-A. A row is therefore named by loop,
// shot and angle together.
core::TestPlan loopPlan() {
  return formats::readPlan(testing::kPlanHead + testing::kM1Unit +
                               "loops = [\"A-B\", \"C-A\"]\ncheck = true\ntimer = 0.30\n"
                               "time-tolerance = \"2 % + 10 ms\"\n",
                           "plan.toml", "2026-12-23");
}

// Compares the three texts that name a row, the shot being empty for a reading. Returns the first
// match, or -1 when there is none; -1 is no index, so the loop, shot and angle asked for have to
// be in the plan.
int rowOf(const core::UnitResult& unit, const std::string& loop, const std::string& shot,
          const std::string& alpha) {
  for (std::size_t i = 0; i < unit.rows.size(); ++i) {
    const core::SheetRow& s = unit.rows[i].sheet;
    if (s.loop == loop && core::shotColumnText(s) == shot && s.shown.alpha == alpha)
      return static_cast<int>(i);
  }
  return -1;
}

// Members are initialised in the order they stand: the plan comes before the recording built from
// it, and the history and the minute before the log that uses them. Both callbacks hold the
// address of this Bench, so it must stay where it was made while the recording is in use.
struct Bench {
  core::TestPlan plan = loopPlan();
  std::string history = formats::historyHeader(true);
  int minute = 0;
  testing::SavedFiles files;
  Recording recording{core::blankResults(plan), formats::CsvStyle::Comma, files.saver(),
                      HistoryLog{[this] {
                                   // Taking the minute before adding one stamps the first change
                                   // 09:00 and the next 09:01. Below 10 a zero is put in front to
                                   // keep two digits. The hour does not move on, so minutes 0 to
                                   // 59 give real times.
                                   const int m = minute++;
                                   return "2026-12-23T09:" + std::string(m < 10 ? "0" : "") +
                                          std::to_string(m) + ":00+01:00";
                                 },
                                 [this](const core::HistoryLine& change) {
                                   history += formats::historyLineText(change);
                                 }}};
};

TEST(UnitTestsHistory, ShotsAndTimesAreLoggedWithTheirLoopAndShotAndReadBack) {
  Bench b;
  const core::UnitResult& unit = b.recording.unit(0);
  const int v2 = rowOf(unit, "C-A", "V2", "+75.0");
  const int time = rowOf(unit, "A-B", "time", "+75.0");
  const int reading = rowOf(unit, "A-B", "", "+75.0");
  ASSERT_EQ(b.recording.enter(0, v2, "yes"), "");
  ASSERT_EQ(b.recording.enter(0, v2, "no"), "");  // corrected
  ASSERT_EQ(b.recording.enter(0, time, "t = 0.320"), "");
  ASSERT_EQ(b.recording.enter(0, reading, "50.1"), "");
  EXPECT_EQ(b.history,
            "at,unit,alpha,old,new,loop,shot\r\n"
            "2026-12-23T09:00:00+01:00,Zone 1 phase,+75.0,,yes,C-A,V2\r\n"
            "2026-12-23T09:01:00+01:00,Zone 1 phase,+75.0,yes,no,C-A,V2\r\n"
            "2026-12-23T09:02:00+01:00,Zone 1 phase,+75.0,,0.320,A-B,time\r\n"
            "2026-12-23T09:03:00+01:00,Zone 1 phase,+75.0,,50.1,A-B,\r\n");

  core::PlanResult reported =
      formats::assessResults(b.plan, formats::readResultsCsv(b.files.last(), "r.csv"), "r.csv");
  // The rows come from the last saved results file and the changes from the history text, both
  // through their readers, so what is reported has passed through the written form.
  reported.changes = core::madeChanges(formats::readHistoryCsv(b.history, "h.csv").lines);
  ASSERT_EQ(reported.changes.size(), 4u);
  EXPECT_EQ(reported.changes[2].loop, "A-B");
  EXPECT_EQ(reported.changes[2].shot, "time");
  const std::vector<core::SupersededRow> superseded = core::supersededValues(reported);
  // Four changes but one superseded row: V2 on C-A went from yes to no, while the other three
  // lines have an empty old value.
  ASSERT_EQ(superseded.size(), 1u);
  EXPECT_EQ(superseded[0].loop, "C-A");
  EXPECT_EQ(superseded[0].shot, "V2");
  EXPECT_EQ(core::stepsText(superseded[0]),
            "as found yes FAIL 2026-12-23 09:00, corrected no PASS 09:01");
  formats::ReportSources sources;
  sources.plan = {"plan.toml", std::string(64, 'a')};
  const nlohmann::json json =
      nlohmann::json::parse(report::reportJson(b.plan, reported, sources))["superseded"];
  ASSERT_EQ(json.size(), 1u);
  EXPECT_EQ(json[0]["loop"], "C-A");
  EXPECT_EQ(json[0]["shot"], "V2");
}

TEST(UnitTestsHistory, ARunCutShortAfterTheHistoryCompletesTheShotItNamed) {
  Bench b;
  const int v1 = rowOf(b.recording.unit(0), "A-B", "V1", "+75.0");
  ASSERT_EQ(b.recording.enter(0, v1, "y"), "");
  // The results file from before the change, the history with it.
  core::PlanResult resumed = core::blankResults(b.plan);
  const formats::ResultsHistory history = formats::readHistoryCsv(b.history, "h.csv");
  // The history's last line says V1 on A-B became yes. The blank results have nothing there yet,
  // so the call puts the value in, judges the row and returns true.
  EXPECT_TRUE(core::completeLastChange(resumed, core::madeChanges(history.lines)));
  const core::RowResult& row = resumed.units[0].rows[v1];
  EXPECT_EQ(row.measured.text, "yes");
  EXPECT_EQ(row.verdict, core::Verdict::Pass);
  // The same shot on the other loop is untouched.
  EXPECT_EQ(resumed.units[0].rows[rowOf(resumed.units[0], "C-A", "V1", "+75.0")].verdict,
            core::Verdict::NotTested);
}

TEST(UnitTestsHistory, AHistoryWithoutTheLoopColumnsStillReads) {
  const formats::ResultsHistory old = formats::readHistoryCsv(
      "at,unit,alpha,old,new\r\n2026-12-23T09:00:00+01:00,Zone 1 phase,+75.0,,50.1\r\n", "h.csv");
  ASSERT_EQ(old.lines.size(), 1u);
  EXPECT_EQ(old.lines[0].loop, "");
  EXPECT_EQ(old.lines[0].shot, "");
  EXPECT_EQ(old.lines[0].newValue, "50.1");
  // Begun before its plan had loops, it takes the lines that name them.
  const formats::ResultsHistory grown = formats::readHistoryCsv(
      "at,unit,alpha,old,new\r\n2026-12-23T09:00:00+01:00,Zone 1 phase,+75.0,,yes,A-B,V1\r\n",
      "h.csv");
  ASSERT_EQ(grown.lines.size(), 1u);
  EXPECT_EQ(grown.lines[0].loop, "A-B");
  EXPECT_EQ(grown.lines[0].shot, "V1");
  try {
    formats::readHistoryCsv(
        "at,unit,alpha,old,new,loop,shot\r\n2026-12-23T09:00:00+01:00,U,+75.0\r\n", "h.csv");
    ADD_FAILURE() << "accepted";
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
    EXPECT_EQ(e.message, "h.csv:2: has 3 fields, not the 7 of the header");
  }
}

}  // namespace
}  // namespace tvx::record
