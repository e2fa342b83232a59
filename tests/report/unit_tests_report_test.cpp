// Loops, check shots and the zone time in the report and the sheet.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "formats/plan_reading.h"
#include "plan/plan_text.h"
#include "report/report_json.h"
#include "report/report_pdf.h"
#include "report/rx_diagram.h"
#include "report/sheet_pdf.h"
#include "support/temp_dir.h"

namespace tvx::report {
namespace {

using testing::TempDir;

// Turns PDF bytes into searchable text by writing them to a temporary file and running pdftotext
// on it, with "-" sending the text to the pipe. If the pipe cannot be opened the result is empty,
// and a search for expected words then fails.
std::string pdfText(const std::string& pdf) {
  TempDir dir;
  testing::writeFile(dir / "r.pdf", pdf);
  std::string out;
  // The slash binds tighter than the plus signs, so the full path is joined first and then stands
  // between the single quotes.
  FILE* pipe = ::popen(("pdftotext -layout '" + dir / "r.pdf" + "' -").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  // The buffer has no terminating zero, so the count from fread says how much to append. A count
  // of zero ends the loop.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

formats::ReportSources sources() {
  formats::ReportSources s;
  s.version = TVX_VERSION;
  s.plan = {"plan.toml", std::string(64, 'a')};
  s.results = formats::SourceFile{"results.csv", std::string(64, 'b')};
  return s;
}

// One M1 unit on two loops with check shots and timing, filled in at +75.0 only. The plan must
// stay declared before the result, since members are initialised in that order and the result is
// built from the plan.
struct Fixture {
  core::TestPlan plan =
      formats::readPlan(testing::kPlanHead + testing::kM1Unit +
                            "loops = [\"A-B\", \"C-A\"]\ncheck = true\ntimer = 0.30\n"
                            "time-tolerance = \"2 % or 10 ms, the larger\"\n",
                        "plan.toml", "2026-12-24");
  core::PlanResult result = core::blankResults(plan);

  // Replaces the row that matches loop, kind of test and shot column at +75.0 with its assessed
  // reading. If nothing matches, the rows stay as they are without an error, so a misspelt shot
  // name shows only in the later checks.
  void enter(const std::string& loop, core::RowTest test, const std::string& shot,
             const std::string& text) {
    for (core::RowResult& r : result.units[0].rows) {
      if (r.sheet.loop == loop && r.sheet.test == test && core::shotColumnText(r.sheet) == shot &&
          r.sheet.shown.alpha == "+75.0")
        r = core::assessRow(r.sheet, core::checkMeasured(text, {}, MeasuringUnit::M1, r.sheet));
    }
  }

  // Six entries, four passes and two failures. The tolerance on 0.300 s is the larger of 6 ms and
  // 10 ms, so the band is 0.290 to 0.310: 312 ms fails and 0.305 passes. The other failure is the
  // V2 shot on C-A, which operated where it must not.
  Fixture() {
    enter("A-B", core::RowTest::Reading, "", "50.1");
    enter("A-B", core::RowTest::Shot, "V1", "yes");
    enter("A-B", core::RowTest::Shot, "V2", "no");
    enter("C-A", core::RowTest::Shot, "V2", "yes");  // must not operate: FAIL
    enter("A-B", core::RowTest::Timing, "time", "312 ms");
    enter("C-A", core::RowTest::Timing, "time", "0.305");
    // The rows were replaced one by one, so the counts and verdicts above them must be worked out
    // again before a report is made.
    core::recount(result);
  }
};

// The 3 % margin puts V1 below the printed range, where the relay operates, and V2 above it, where
// it does not. The time entered as "312 ms" is printed in seconds like the other one.
TEST(UnitTestsReport, EachLoopHasItsSectionWithTheShotsAndTheTime) {
  const Fixture f;
  const std::string text = pdfText(reportPdf(f.plan, f.result, sources()));
  for (const char* expected :
       {"Loop A-B", "Loop C-A", "Check shots, margin 3 % outside the printed range",
        "V1: operates at 45.80 V", "V2: does not operate at 53.76 V",
        "Zone time: timer 0.300 s, tolerance 2 % or 10 ms, the larger, fault at 0.5 of the reach",
        "trip at 24.85 V within 0.290 - 0.310 s", "0.312 s", "0.305 s", "did not operate"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // The loops come in the plan's order, each with its own rows.
  EXPECT_LT(text.find("Loop A-B"), text.find("Loop C-A"));
}

TEST(UnitTestsReport, TheDiagramMarksTheReadingsOnlyNotTheShotsOrTheTimes) {
  // Judged shots and times have no operate voltage to draw: the one reading
  // (50.1 V, a pass) is the one mark.
  const Fixture f;
  const core::UnitResult& unit = f.result.units[0];
  const std::vector<MeasuredMark> marks = measuredMarks(unit.unit->checked.settings, unit.rows);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].verdict, core::Verdict::Pass);
}

TEST(UnitTestsReport, TheJsonGivesTheLoopTheShotAndTheTimeOfEveryRow) {
  const Fixture f;
  const nlohmann::json json = nlohmann::json::parse(reportJson(f.plan, f.result, sources()));
  const nlohmann::json& unit = json["units"][0];
  EXPECT_EQ(unit["loops"], nlohmann::json::array({"A-B", "C-A"}));
  EXPECT_EQ(unit["check"]["marginPercent"], 3);
  EXPECT_EQ(unit["timing"]["timer"], "0.300");
  EXPECT_EQ(unit["timing"]["tolerance"], "2 % or 10 ms, the larger");
  int shots = 0, times = 0;
  for (const nlohmann::json& row : unit["rows"]) {
    ASSERT_TRUE(row.contains("loop"));
    // A row without the shot key is a plain reading, which has no shot or time fields to check.
    if (!row.contains("shot")) continue;
    if (row["shot"] == "time") {
      ++times;
      EXPECT_EQ(row["shotVolts"], "24.85");
      EXPECT_EQ(row["band"]["low"], "0.290");
      EXPECT_EQ(row["band"]["high"], "0.310");
      EXPECT_EQ(row["tripTime"], row["loop"] == "A-B" ? "0.312" : "0.305");
      EXPECT_EQ(row["verdict"], row["loop"] == "A-B" ? "FAIL" : "PASS");
    } else if (row["alpha"] == "+75.0" && row["shot"] == "V2" && row["loop"] == "C-A") {
      // This branch checks one single row; the count after the loop proves it was found, as
      // otherwise its checks would be skipped unnoticed.
      ++shots;
      EXPECT_EQ(row["mustOperate"], false);
      EXPECT_EQ(row["operated"], true);
      EXPECT_EQ(row["verdict"], "FAIL");
    }
  }
  EXPECT_EQ(times, 2);
  EXPECT_EQ(shots, 1);
  // The late trip on A-B and the wrong operation on C-A; the reading, the two right shots and the
  // trip at 0.305 s make the four passes.
  EXPECT_EQ(unit["counts"]["failed"], 2);
  EXPECT_EQ(unit["counts"]["passed"], 4);
}

TEST(UnitTestsReport, EachLoopIsFoundFromItsOwnReadings) {
  // Not const here, because the readings are overwritten below.
  Fixture f;
  // A-B read on its pulled-back voltages; C-A 4 % high everywhere.
  for (core::RowResult& r : f.result.units[0].rows) {
    // Rows with a nominal of 0.00 have no voltage to read, and shots and times are not used to
    // find the reach.
    if (r.sheet.test != core::RowTest::Reading || r.sheet.shown.nominal == "0.00") continue;
    // Readings 4 % high all round mean a reach 4 % larger: 5.00 becomes 5.20 on C-A, while A-B
    // stays at 5.00. One fit over both loops would give neither figure.
    const double volts = r.sheet.row.pulledBackVolts * (r.sheet.loop == "A-B" ? 1.0 : 1.04);
    r = core::assessRow(r.sheet,
                        core::checkMeasured(std::to_string(volts), {}, MeasuringUnit::M1, r.sheet));
  }
  core::recount(f.result);
  const std::string text = pdfText(reportPdf(f.plan, f.result, sources()));
  EXPECT_NE(text.find("as found on A-B: reach 5.00"), std::string::npos) << text;
  EXPECT_NE(text.find("as found on C-A: reach 5.20"), std::string::npos) << text;
  const nlohmann::json json = nlohmann::json::parse(reportJson(f.plan, f.result, sources()));
  const nlohmann::json& loops = json["units"][0]["asFoundLoops"];
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0]["loop"], "A-B");
  EXPECT_EQ(loops[1]["loop"], "C-A");
}

TEST(UnitTestsReport, TheSheetAsksEveryShotAndTheTimeWithNothingFilledIn) {
  const Fixture f;
  // The sheet is made from fresh blank results, although the fixture holds readings.
  const std::string text = pdfText(sheetPdf(f.plan, core::blankResults(f.plan), sources()));
  for (const char* expected : {"Loop A-B", "Loop C-A", "V1: operates at 45.80 V",
                               "trip at 24.85 V within 0.290 - 0.310 s"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // The printed instructions say "operates", so "operated" could come only from an answer. The
  // searches above have already shown that the text is not empty.
  EXPECT_EQ(text.find("operated"), std::string::npos);
}

}  // namespace
}  // namespace tvx::report
