/*
 * Takes a plan's results through a full round trip: readPlan and blankResults make the empty
 * sheet, two values are entered, resultsCsv writes it, and readResultsCsv with assessResults turns
 * the text back into results. Both CSV styles must return the same verdicts and voltages.
 */
#include "formats/results_text.h"

#include <gtest/gtest.h>

#include "formats/plan_reading.h"
#include "formats/results_refusals.h"
#include "plan/plan_text.h"

namespace tvx::formats {
namespace {

TEST(ResultsText, IsReadBackAsTheSameResultsInBothStyles) {
  const TestPlan plan = formats::readPlan(testing::kPlanHead + testing::kM1Unit + testing::kM1GUnit,
                                          "plan.toml", "2026-12-24");
  PlanResult entered = blankResults(plan);
  // A few values entered, as the recorder does it.
  entered.units[0].rows[6] = assessRow(
      entered.units[0].rows[6].sheet,
      checkMeasured("49.7", plan.test, MeasuringUnit::M1, entered.units[0].rows[6].sheet));
  entered.units[1].rows[2] =
      assessRow(entered.units[1].rows[2].sheet,
                checkMeasured("1", plan.test, MeasuringUnit::M1G, entered.units[1].rows[2].sheet));
  // The two rows were replaced one by one in the structure, so the totals are taken again before
  // anything is written.
  recount(entered);
  for (formats::CsvStyle style : {formats::CsvStyle::Comma, formats::CsvStyle::DecimalComma}) {
    const std::string csv = formats::resultsCsv(entered, style);
    const PlanResult back =
        formats::assessResults(plan, formats::readResultsCsv(csv, "r.csv"), "r.csv");
    ASSERT_EQ(back.units.size(), 2u);
    for (std::size_t u = 0; u < 2; ++u) {
      ASSERT_EQ(back.units[u].rows.size(), entered.units[u].rows.size());
      for (std::size_t i = 0; i < back.units[u].rows.size(); ++i) {
        EXPECT_EQ(back.units[u].rows[i].verdict, entered.units[u].rows[i].verdict);
        // Compared exactly, without a tolerance: the written text must carry the entered value
        // whole.
        EXPECT_EQ(back.units[u].rows[i].measured.volts, entered.units[u].rows[i].measured.volts);
      }
    }
    // 49.7 V lies within 47.22 to 52.19 and passes; the 1 V entered in the second unit fails.
    EXPECT_EQ(back.counts.passed, 1);
    EXPECT_EQ(back.counts.failed, 1);
  }
  const std::string comma = formats::resultsCsv(entered, formats::CsvStyle::DecimalComma);
  EXPECT_EQ(comma.substr(0, comma.find('\n') + 1),
            "unit;alpha;beta;nominal;low;high;measured;measured-at\r\n");
  // The two semicolons after the angle enclose the empty beta, and the one after 49,7 leaves the
  // time empty.
  EXPECT_NE(comma.find("Zone 1 phase;+75,0;;50,00;47,22;52,19;49,7;\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tvx::formats
