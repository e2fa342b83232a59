// The report's JSON writes each fit it is given where its unit, its loop
// and its readings before adjustment are.
#include "formats/report_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "formats/plan_reading.h"
#include "plan/plan_text.h"

namespace tvx::formats {
namespace {

// A fit told apart from the others by its reach.
core::AsFoundResult foundWithReach(double reach) {
  core::AsFound f;
  f.reach = {reach, 0.01};
  f.thetaZ1 = {75, 0.1};
  f.points = 4;
  return {f, ""};
}

TEST(ReportJsonFits, EachFitIsWrittenAtItsUnitItsLoopAndItsReadingsBeforeAdjustment) {
  const core::TestPlan plan = readPlan(
      testing::kPlanHead + testing::kM1Unit + "loops = [\"A-B\", \"C-A\"]\n" + testing::kM1GUnit,
      "plan.toml", "2026-12-24");
  const core::PlanResult result = core::blankResults(plan);
  // The readings before adjustment list the units in another order: their
  // fits follow that order, and each is written at the unit of its name.
  core::PlanResult before = result;
  std::reverse(before.units.begin(), before.units.end());
  ReportSources sources;
  sources.plan = {"plan.toml", std::string(64, 'a')};
  sources.beforeAdjustment = before;

  ReportFits fits;
  fits.units.push_back({foundWithReach(5.1), {foundWithReach(5.2), foundWithReach(5.3)}});
  fits.units.push_back({{std::nullopt, std::string(core::kNotEnoughReadings)}, {}});
  fits.beforeAdjustment = {foundWithReach(4.4), foundWithReach(4.9)};

  const nlohmann::json json = nlohmann::json::parse(reportJson(plan, result, sources, fits));
  const nlohmann::json& phase = json["units"][0];
  const nlohmann::json& ground = json["units"][1];
  ASSERT_EQ(phase["name"], "Zone 1 phase");
  ASSERT_EQ(ground["name"], "Zone 1 ground");

  EXPECT_EQ(phase["asFound"]["reach"], 5.1);
  ASSERT_EQ(phase["asFoundLoops"].size(), 2u);
  EXPECT_EQ(phase["asFoundLoops"][0]["loop"], "A-B");
  EXPECT_EQ(phase["asFoundLoops"][0]["asFound"]["reach"], 5.2);
  EXPECT_EQ(phase["asFoundLoops"][1]["loop"], "C-A");
  EXPECT_EQ(phase["asFoundLoops"][1]["asFound"]["reach"], 5.3);
  EXPECT_EQ(phase["beforeAdjustment"]["asFound"]["reach"], 4.9);

  EXPECT_EQ(ground["asFound"], nlohmann::json({{"reason", core::kNotEnoughReadings}}));
  EXPECT_FALSE(ground.contains("asFoundLoops"));
  EXPECT_EQ(ground["beforeAdjustment"]["asFound"]["reach"], 4.4);
}

}  // namespace
}  // namespace tvx::formats
