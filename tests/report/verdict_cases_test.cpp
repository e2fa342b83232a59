// The verdicts of rows, units and the plan, followed from the results file
// through the assessment to the report's PDF text and its JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/assessment.h"
#include "formats/plan_reading.h"
#include "formats/results_refusals.h"
#include "formats/results_text.h"
#include "plan/plan_text.h"
#include "report/report_json.h"
#include "report/report_pdf.h"
#include "support/command_output.h"
#include "support/temp_dir.h"

namespace tvx::report {
namespace {

using core::Outcome;

std::string run(const std::string& command) { return testing::commandOutput(command); }

// The worked M1 unit (testable rows +0.0 to +150.0) and an M1G unit that
// requires one row, +75.1.
std::string planText(const std::string& m1Angles) {
  // The key is appended straight after the M1 unit's text and before the next unit begins, since a
  // TOML key belongs to the table it follows. An empty argument leaves the key out, which requires
  // every testable row.
  std::string m1 = testing::kM1Unit;
  if (!m1Angles.empty()) m1 += "test-angles = " + m1Angles + "\n";
  return testing::kPlanHead + m1 + testing::kM1GUnit + "test-angles = [75.1]\n";
}

enum class Reading { Pass, Fail };

// Names a row by its unit and by alpha exactly as the table prints it, sign and decimal included,
// such as "+75.0". The comparison is one of text, so "75" would match nothing.
struct Measured {
  std::string unit;
  std::string alpha;
  Reading reading;
};

// The results file with the readings: a passing one on the row's nominal
// voltage, a failing one 2 V above its range.
std::string resultsWith(const core::TestPlan& plan, const std::vector<Measured>& readings) {
  // Starts from blank results, so a row not named in the readings stays untested in the file.
  core::PlanResult result = core::blankResults(plan);
  for (const Measured& m : readings) {
    for (core::UnitResult& u : result.units) {
      if (u.unit->name != m.unit) continue;
      for (core::RowResult& r : u.rows) {
        if (r.sheet.shown.alpha != m.alpha) continue;
        // The printed nominal is used as it stands, so a pass does not depend on digits the table
        // does not show. For a failure, 2 V are added to the printed upper limit.
        const std::string volts = m.reading == Reading::Pass
                                      ? r.sheet.shown.nominal
                                      : std::to_string(std::stod(r.sheet.shown.high) + 2);
        r = core::assessRow(
            r.sheet,
            core::checkMeasured(volts, plan.test, u.unit->checked.settings.unitKind, r.sheet));
      }
    }
  }
  // Brings the counts and verdicts in line with the replaced rows before the results are written
  // out.
  core::recount(result);
  return formats::resultsCsv(result, formats::CsvStyle::Comma);
}

// The ground unit requires this one row, so this reading alone completes it. The plan's verdict
// then depends on the phase unit.
const Measured kGroundPass{"Zone 1 ground", "+75.1", Reading::Pass};

TEST(VerdictCases, UnitsAndThePlanAreJudgedAlikeInTheAssessmentThePdfAndTheJson) {
  // The loop gives the eleven testable rows from +0.0 to +150.0 in steps of 15. The table's rows
  // at -15.0 and +165.0 are not among them.
  std::vector<Measured> everyM1RowPasses;
  for (int alpha = 0; alpha <= 150; alpha += 15)
    everyM1RowPasses.push_back(
        {"Zone 1 phase", (alpha == 0 ? "+0" : "+" + std::to_string(alpha)) + ".0", Reading::Pass});
  everyM1RowPasses.push_back(kGroundPass);
  // The cases set the order of the verdicts: a failed row gives FAIL even when it is not required
  // or when others are untested, an untested required row gives INCOMPLETE, and PASS is left for
  // the rest. With 0, 30 and 60 required and 0, 30 and 90 tested, the count is 2 of 3, because the
  // row at 90 does not stand in for the one at 60.
  const struct {
    const char* what;
    std::string angles;  // test-angles of the M1 unit; empty: every testable row
    std::vector<Measured> readings;
    Outcome m1, plan;
    // Only required rows count here, and a failed one counts as tested: a single failure at +45.0
    // gives 1 of 11.
    int required, requiredTested;
    std::string m1Text;  // as the report writes the unit's verdict
  } cases[] = {
      {"every testable row passes", "", everyM1RowPasses, Outcome::Pass, Outcome::Pass, 11, 11,
       "PASS"},
      {"every required row passes",
       "[0, 30, 60]",
       {{"Zone 1 phase", "+0.0", Reading::Pass},
        {"Zone 1 phase", "+30.0", Reading::Pass},
        {"Zone 1 phase", "+60.0", Reading::Pass},
        kGroundPass},
       Outcome::Pass,
       Outcome::Pass,
       3,
       3,
       "PASS"},
      {"one required row untested",
       "[0, 30, 60]",
       {{"Zone 1 phase", "+0.0", Reading::Pass},
        {"Zone 1 phase", "+30.0", Reading::Pass},
        {"Zone 1 phase", "+90.0", Reading::Pass},
        kGroundPass},
       Outcome::Incomplete,
       Outcome::Incomplete,
       3,
       2,
       "INCOMPLETE (2 of 3 required rows tested)"},
      {"one of eleven rows tested",
       "",
       {{"Zone 1 phase", "+75.0", Reading::Pass}, kGroundPass},
       Outcome::Incomplete,
       Outcome::Incomplete,
       11,
       1,
       "INCOMPLETE (1 of 11 required rows tested)"},
      {"a row not required fails",
       "[0, 30, 60]",
       {{"Zone 1 phase", "+0.0", Reading::Pass},
        {"Zone 1 phase", "+30.0", Reading::Pass},
        {"Zone 1 phase", "+60.0", Reading::Pass},
        {"Zone 1 phase", "+90.0", Reading::Fail},
        kGroundPass},
       Outcome::Fail,
       Outcome::Fail,
       3,
       3,
       "FAIL"},
      // The ground unit is INCOMPLETE; a failed unit still fails the plan.
      {"a failed row among untested ones",
       "",
       {{"Zone 1 phase", "+45.0", Reading::Fail}},
       Outcome::Fail,
       Outcome::Fail,
       11,
       1,
       "FAIL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const core::TestPlan plan = formats::readPlan(planText(c.angles), "plan.toml", "2026-12-24");
    const std::string csv = resultsWith(plan, c.readings);
    // The result under test is assessed anew from the CSV text. The one resultsWith built serves
    // only to write that text, so a value lost on the way through the file would show here.
    const core::PlanResult result =
        formats::assessResults(plan, formats::readResultsCsv(csv, "results.csv"), "results.csv");
    // planText puts the M1 unit first, which is why index 0 stands for it here and in the JSON.
    const core::UnitResult& m1 = result.units[0];
    EXPECT_EQ(m1.verdict, c.m1);
    EXPECT_EQ(result.verdict, c.plan);
    EXPECT_EQ(m1.counts.required, c.required);
    EXPECT_EQ(m1.counts.requiredTested, c.requiredTested);

    formats::ReportSources sources;
    sources.version = TVX_VERSION;
    sources.plan = {"plan.toml", std::string(64, 'a')};
    sources.results = formats::SourceFile{"results.csv", std::string(64, 'b')};
    const nlohmann::json json = nlohmann::json::parse(reportJson(plan, result, sources));
    EXPECT_EQ(json["summary"]["verdict"], std::string(core::outcomeWords(c.plan)));
    EXPECT_EQ(json["units"][0]["verdict"], std::string(core::outcomeWords(c.m1)));
    EXPECT_EQ(json["units"][0]["counts"]["required"], c.required);
    EXPECT_EQ(json["units"][0]["counts"]["requiredTested"], c.requiredTested);
    // The required rows are counted again from the JSON rows, to hold the single flags against the
    // total. An untestable row is left out even if its flag is set, or the eleven would not come
    // out when the plan names no angles.
    int requiredRows = 0;
    for (const auto& row : json["units"][0]["rows"])
      requiredRows += row["required"].get<bool>() && row["verdict"] != "not testable";
    EXPECT_EQ(requiredRows, c.required);

    testing::TempDir dir;
    testing::writeFile(dir / "report.pdf", reportPdf(plan, result, sources));
    const std::string text = run("pdftotext -layout '" + dir / "report.pdf" + "' -");
    EXPECT_NE(text.find("Overall verdict: " + std::string(core::outcomeWords(c.plan))),
              std::string::npos);
    // If the verdict is missing, the start of the report is printed, cut to 3000 characters to
    // keep the test output readable.
    EXPECT_NE(text.find("unit " + c.m1Text), std::string::npos) << text.substr(0, 3000);
    // Without test-angles no testable row is left out, so the words are looked for only when the
    // plan lists angles.
    if (!c.angles.empty()) {
      // The rows the plan leaves out say so, tested or not.
      EXPECT_NE(text.find("not required"), std::string::npos);
      for (const Measured& m : c.readings) {
        // +90.0 is the one angle in these readings that lies outside the required 0, 30 and 60.
        if (m.alpha != "+90.0") continue;
        const char* shown =
            m.reading == Reading::Pass ? "PASS (not required)" : "FAIL (not required)";
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
      }
    }
  }
}

TEST(VerdictCases, TestAnglesNamesOnlyTestableRowsOfTheTableOnce) {
  const struct {
    std::string angles;
    std::string refusal;
  } cases[] = {
      {"[0, 35]",
       "plan.toml:23: test-angles 35 is not a row of Zone 1 phase, whose rows are at alpha -15.0, "
       "+0.0, +15.0, +30.0, +45.0, +60.0, +75.0, +90.0, +105.0, +120.0, +135.0, +150.0, +165.0"},
      {"[\n  0,\n  -15,\n]",
       "plan.toml:25: test-angles -15 names a row that is not testable "
       "(nominal 0.00 V): leave it out"},
      {"[30, 30.0]", "plan.toml:23: test-angles 30 is given twice"},
      {"[]",
       "plan.toml:23: test-angles is empty: list the alpha of each required row, as in "
       "[-10, 20, 50], or leave the key out to require every testable row"},
      {"[\"30\"]",
       "plan.toml:23: test-angles \"30\" is a text, not a list of numbers: list the "
       "alpha of each required row, as in [-10, 20, 50]"},
      {"30",
       "plan.toml:23: test-angles 30 is a number, not a list: list the alpha of each "
       "required row, as in [-10, 20, 50]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angles);
    // This text remains if the plan is read without a refusal, so the comparison below fails and
    // says what happened.
    std::string refusal = "(accepted)";
    try {
      formats::readPlan(planText(c.angles), "plan.toml", "2026-12-24");
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.status, core::ExitStatus::Refused);
      refusal = e.message;
    }
    EXPECT_EQ(refusal, c.refusal);
  }
  // The rows named are the ones required, written as the table prints them.
  const core::TestPlan plan =
      formats::readPlan(planText("[-0, 30, 150]"), "plan.toml", "2026-12-24");
  // A -0 in the plan becomes "+0.0", the way the table prints that row. Matching by printed text
  // later depends on this form.
  EXPECT_EQ(plan.units[0].requiredAlphas, (std::vector<std::string>{"+0.0", "+30.0", "+150.0"}));
  // Each unit keeps its own list; the angles of the first do not reach the second.
  EXPECT_EQ(plan.units[1].requiredAlphas, (std::vector<std::string>{"+75.1"}));
}

}  // namespace
}  // namespace tvx::report
