/*
 * Follows the settings of a plan from the form they are given in to the values the table uses,
 * once as the printed lines and once as the report's JSON. Small helpers build a plan text around
 * one unit, which is read by the real plan reader, so conversion and rounding happen there as in
 * use. The expected ground compensation comes from an independent complex calculation. Both
 * outputs must keep three things apart: the value given, the value converted and the value after
 * the dialog's rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <nlohmann/json.hpp>

#include "core/assessment.h"
#include "formats/plan_reading.h"
#include "plan/plan_text.h"
#include "report/report_json.h"
#include "report/settings_as_given_lines.h"

namespace tvx::report {
namespace {

// The relay of the examples: CT 600/5 and VT 138000/115, a tenth of an ohm
// secondary per primary ohm.
std::string head() {
  std::string text = testing::kPlanHead;
  // The ratio must occur in the plan head: if find misses it, replace throws std::out_of_range and
  // does not leave the wrong ratio in place.
  text.replace(text.find("1200/5"), 6, "600/5");
  return text;
}

// The settings are appended last as plain TOML lines, so they belong to this unit's table. The
// rated current is always 5.
std::string unit(const std::string& type, const std::string& settings) {
  return "\n[[unit]]\nname = \"Unit\"\ntype = \"" + type + "\"\nrated = 5\n" + settings;
}

core::TestPlan read(const std::string& unitText) {
  return formats::readPlan(head() + unitText, "plan.toml", "2026-12-24");
}

// K0 and its angle from kE at the angle, as the sheet's own formula gives
// them: Z0/Z1 = 1 + 3 kE, with the program's 57.2958 degrees per radian.
std::pair<double, double> fromKe(double thetaZ1, double magnitude, double degrees) {
  constexpr double kPerRadian = 57.2958;
  // For kE 0.8 at -5° the ratio is 1 + 2.4 at -5°, about 3.3909 - 0.2092j. Its size is 3.3973 and
  // its angle -3.53°, which added to a ΘZ1 of 75° gives 71.47°.
  const std::complex<double> ratio = 1.0 + 3.0 * std::polar(magnitude, degrees / kPerRadian);
  return {std::abs(ratio), thetaZ1 + std::arg(ratio) * kPerRadian};
}

// The decimals are a minimum and not a rounding: 0.8 with two becomes 0.80, but 5.004 with two
// keeps its third. A negative number gets the typographic minus U+2212 and not the ASCII hyphen.
TEST(SettingsAsGiven, NumbersKeepTheirDigitsWithAtLeastTheDecimalsAsked) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{-5, 1, "\u22125.0"}, {0.8, 2, "0.80"},      {48, 1, "48.0"},
               {5.004, 2, "5.004"},  {75, 0, "75"},         {74.6, 0, "74.6"},
               {0.825, 2, "0.825"},  {-0.5, 0, "\u22120.5"}};
  for (const auto& c : cases) EXPECT_EQ(givenNumber(c.value, c.decimals), c.text) << c.value;
}

// Every form a setting sheet gives a value in, beside what the table uses,
// and a note exactly where the dialog's rounding changed it.
TEST(SettingsAsGiven, EachValueAsThePlanGivesItBesideTheValueUsedWithTheRoundingNoted) {
  // 3.39731 and 71.47005, the numbers the notes show to four decimals.
  const auto [keK0, keTheta] = fromKe(75, 0.8, -5);
  // Ties the helper to the figures written out in the expected lines, so that a slip in the helper
  // is not taken for one in the report.
  ASSERT_NEAR(keK0, 3.39731, 1e-5);
  ASSERT_NEAR(keTheta, 71.47005, 1e-5);
  // The first expected line gathers the settings used unchanged, and the lines after it show a
  // conversion or a rounding. A primary reach is multiplied by the CT ratio and divided by the VT
  // ratio: 48.33 x 120 / 1200 = 4.833, used as 4.83. With RE/RL 0.9 and XE/XL 0.7 at 80°, the
  // parts are 3.7 cos 80° and 3.1 sin 80°, which gives K0 3.1198 at 78.1153°.
  const struct {
    std::string name;
    std::string unitText;
    std::vector<std::string> lines;
  } cases[] = {
      {"kE magnitude and angle",
       unit("M1G", "reach = 4.2\ntheta-z1 = 75\nke-magnitude = 0.8\nke-angle = -5\nstep = 10\n"),
       {"Used as the plan gives them: rated current 5 A, reach 4.20 Ω, ΘZ1 75°",
        "kE 0.80 ∠ \u22125.0° → K0 3.4, ΘZ0 71° (the dialog rounds K0 3.3973 to tenths and ΘZ0 "
        "71.47° to whole degrees)"}},
      {"RE/RL and XE/XL",
       unit("M1G", "reach = 4.2\ntheta-z1 = 80\nre-rl = 0.9\nxe-xl = 0.7\nstep = 10\n"),
       {"Used as the plan gives them: rated current 5 A, reach 4.20 Ω, ΘZ1 80°",
        "RE/RL 0.90, XE/XL 0.70 → K0 3.1, ΘZ0 78° (the dialog rounds K0 3.1198 to tenths and "
        "ΘZ0 78.1153° to whole degrees)"}},
      {"K0 and its angle, both rounded",
       unit("M1G", "reach = 4.2\ntheta-z1 = 80\nk0 = 3.44\ntheta-z0 = 71.6\nstep = 10\n"),
       {"Used as the plan gives them: rated current 5 A, reach 4.20 Ω, ΘZ1 80°",
        "ΘZ0 71.6° → 72° (the dialog rounds to whole degrees)",
        "K0 3.44 → 3.4 (the dialog rounds to tenths)"}},
      {"primary reach with the ratios",
       unit("M1", "reach-primary = 48\ntheta-z1 = 75\nstep = 15\ncurrent = 5\n"),
       {"Used as the plan gives them: rated current 5 A, ΘZ1 75°, test current 5 A",
        "Reach 48.0 Ω primary at CT 600/5, VT 138000/115 → 4.80 Ω"}},
      {"primary reach the dialog rounds",
       unit("M1", "reach-primary = 48.33\ntheta-z1 = 75\nstep = 15\n"),
       {"Used as the plan gives them: rated current 5 A, ΘZ1 75°",
        "Reach 48.33 Ω primary at CT 600/5, VT 138000/115 → 4.83 Ω (4.833 Ω secondary; the "
        "dialog rounds to hundredths)"}},
      {"angle and reach rounding",
       unit("MT/M3", "reach = 5.004\ntheta-z1 = 74.6\ntau = 105\nstep = 5\n"),
       {"Used as the plan gives them: rated current 5 A, τ 105°",
        "Reach 5.004 Ω → 5.00 Ω (the dialog rounds to hundredths)",
        "ΘZ1 74.6° → 75° (the dialog rounds to whole degrees)"}},
      {"an offset and a characteristic angle rounded",
       unit("MOB", "reach = 30\ntheta-z1 = 85\ntau = 60.4\nstep = 10\n").replace(0, 0, ""),
       {"Used as the plan gives them: rated current 5 A, reach 30.00 Ω, ΘZ1 85°",
        "τ 60.4° → 60° (the dialog rounds to whole degrees)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const core::TestPlan plan = read(c.unitText);
    // The whole vector is compared, so a missing, extra or reordered line fails as well as a wrong
    // one.
    EXPECT_EQ(settingsAsGivenLines(plan.units[0], plan.relay), c.lines);
  }
}

// The same cases in the report's JSON: the given form and numbers, the
// converted ones and the used ones.
TEST(SettingsAsGiven, TheReportsJsonCarriesTheGivenAndTheUsedValues) {
  formats::ReportSources sources;
  sources.version = "test";
  sources.plan = {"plan.toml", std::string(64, 'a')};
  // The lambda returns the unit by value, a copy that outlives the parsed document, which is local
  // to it.
  auto json = [&](const std::string& unitText) {
    const core::TestPlan plan = read(unitText);
    const nlohmann::json all =
        nlohmann::json::parse(reportJson(plan, core::blankResults(plan), sources));
    return all["units"][0];
  };
  {
    SCOPED_TRACE("kE");
    const nlohmann::json u = json(unit(
        "M1G", "reach = 4.2\ntheta-z1 = 74.6\nke-magnitude = 0.8\nke-angle = -5\nstep = 10\n"));
    const nlohmann::json& g = u["groundCompensation"];
    EXPECT_EQ(g["form"], "ke");
    EXPECT_EQ(g["given"]["keMagnitude"], 0.8);
    // The JSON library compares integers and floating-point numbers by value, so it does not
    // matter how the report writes a whole number.
    EXPECT_EQ(g["given"]["keAngle"], -5);
    // The conversion starts from the rounded ΘZ1 of 75 and not from the 74.6 given; starting from
    // 74.6 would put the angle 0.4° lower, far outside the tolerance of 1e-9.
    const auto [k0, theta] = fromKe(75, 0.8, -5);
    EXPECT_NEAR(g["k0"].get<double>(), k0, 1e-9);
    EXPECT_NEAR(g["thetaZ0"].get<double>(), theta, 1e-9);
    EXPECT_NEAR(g["used"]["k0"].get<double>(), 3.4, 1e-6);
    EXPECT_EQ(g["used"]["thetaZ0"], 71);
    EXPECT_EQ(g["rounded"], true);
    // The entries have a fixed order, rated current, reach and then theta-z1, so index 2 is the
    // angle.
    const nlohmann::json theta1 = u["settingsGiven"][2];
    EXPECT_EQ(theta1["setting"], "theta-z1");
    EXPECT_EQ(theta1["given"], 74.6);
    EXPECT_EQ(theta1["used"], 75);
    EXPECT_EQ(theta1["rounded"], true);
    EXPECT_EQ(u["settingsGiven"].size(), 3u);  // rated, reach, theta-z1; not k0 nor theta-z0
  }
  {
    SCOPED_TRACE("RE/RL and XE/XL");
    // The object is copied out here, because the unit it is taken from is a temporary that ends
    // with this statement. A reference would dangle.
    const nlohmann::json g = json(unit(
        "M1G",
        "reach = 4.2\ntheta-z1 = 80\nre-rl = 0.9\nxe-xl = 0.7\nstep = 10\n"))["groundCompensation"];
    EXPECT_EQ(g["form"], "re-rl-xe-xl");
    EXPECT_EQ(g["given"]["reRl"], 0.9);
    EXPECT_EQ(g["given"]["xeXl"], 0.7);
    EXPECT_NEAR(g["used"]["k0"].get<double>(), 3.1, 1e-6);
  }
  {
    SCOPED_TRACE("K0");
    const nlohmann::json g = json(unit(
        "M1G",
        "reach = 4.2\ntheta-z1 = 80\nk0 = 3.2\ntheta-z0 = 72\nstep = 10\n"))["groundCompensation"];
    EXPECT_EQ(g["given"]["k0"], 3.2);
    EXPECT_EQ(g["given"]["thetaZ0"], 72);
    // 3.2 is already in tenths and 72 in whole degrees, so nothing is changed and the flag stays
    // false.
    EXPECT_EQ(g["rounded"], false);
  }
  {
    SCOPED_TRACE("primary reach");
    const nlohmann::json u = json(unit("M1", "reach-primary = 48.33\ntheta-z1 = 75\nstep = 15\n"));
    const nlohmann::json& p = u["reachPrimary"];
    EXPECT_EQ(p["primaryOhms"], 48.33);
    EXPECT_EQ(p["ctRatio"], "600/5");
    EXPECT_EQ(p["vtRatio"], "138000/115");
    EXPECT_NEAR(p["secondaryOhms"].get<double>(), 4.833, 1e-12);
    EXPECT_NEAR(p["used"].get<double>(), 4.83, 1e-6);
    EXPECT_EQ(p["rounded"], true);
    // A reach given in primary ohms is reported under reachPrimary alone; a second entry here
    // would state a secondary reach the plan never gave.
    for (const nlohmann::json& v : u["settingsGiven"]) EXPECT_NE(v["setting"], "reach");
  }
}

}  // namespace
}  // namespace tvx::report
