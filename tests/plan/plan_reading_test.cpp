/*
 * Checks how a plan's TOML text becomes a TestPlan, and what is said when it is refused. Two tests
 * read good plans and compare fields, rounding and defaults; the third spoils a good plan in one
 * place per case and checks the message. The expected line numbers depend on the exact layout of
 * the shared texts kPlanHead, kM1Unit and kM1GUnit, so adding or removing a line there shifts them
 * here.
 */
#include "plan/plan_reading.h"

#include <gtest/gtest.h>

#include "plan_text.h"
#include "settings/settings_rules.h"

namespace tvx::plan {
namespace {

using testing::kM1GUnit;
using testing::kM1Unit;
using testing::kPlanHead;

// The name given here opens the error messages, and the date stands in for today, which keeps the
// tests independent of the clock.
TestPlan read(const std::string& text) { return readPlan(text, "plan.toml", "2026-12-24"); }

// Returns the message of a refused plan. A plan that is taken gives "(accepted)", which matches
// none of the expected starts, so a bad plan that slips through fails its case. Exceptions other
// than PlanError are not caught and fail the test.
std::string refusal(const std::string& text) {
  try {
    read(text);
  } catch (const PlanError& e) {
    return e.message;
  }
  return "(accepted)";
}

TEST(PlanReading, TakesThePlanOfTheSettingSheet) {
  const TestPlan plan = read(kPlanHead + kM1Unit + kM1GUnit);
  EXPECT_EQ(plan.relay.station, "Lakeport 138 kV");
  EXPECT_EQ(plan.relay.bay, "Line 4 to Harbor Way");
  EXPECT_EQ(plan.relay.serial, "TVX-0425-1187");
  EXPECT_EQ(plan.relay.settingGroup, "1");
  EXPECT_EQ(plan.relay.ctRatio, "1200/5");
  EXPECT_EQ(plan.test.tester, "R. Okafor");
  EXPECT_EQ(plan.test.date, "2026-12-23");
  // Stops the test here if a unit is missing, because the references below index the vector
  // unchecked.
  ASSERT_EQ(plan.units.size(), 2u);
  const PlanUnit& m1 = plan.units[0];
  EXPECT_EQ(m1.name, "Zone 1 phase");
  EXPECT_EQ(m1.line, 15);
  EXPECT_EQ(m1.checked.settings.unitKind, MeasuringUnit::M1);
  EXPECT_EQ(m1.checked.settings.reach, 5.0f);
  EXPECT_EQ(m1.checked.settings.testCurrent, 5.0f);
  EXPECT_EQ(m1.checked.settings.alphaStep, 15.0f);
  EXPECT_EQ(m1.checked.settings.angleReference, AngleReference::PhaseToPhase);
  // A phase unit has no ground compensation, so the optional stays empty.
  EXPECT_FALSE(m1.ground);
  const PlanUnit& m1g = plan.units[1];
  EXPECT_EQ(m1g.line, 24);
  EXPECT_EQ(m1g.checked.settings.k0, 3.2f);
  EXPECT_EQ(m1g.checked.settings.thetaZ0, 72.0f);
  // No current given: the recommended one.
  EXPECT_EQ(m1g.checked.settings.testCurrent, m1g.checked.range.high);
  ASSERT_TRUE(m1g.ground);
  EXPECT_EQ(m1g.ground->form, GroundForm::K0);
}

TEST(PlanReading, RoundsAndDefaultsAsTheDialogDoes) {
  // This head leaves out the date and gives the setting group as a bare number, to show that the
  // first falls back to today and the second is kept as text.
  const std::string head = R"([relay]
station = "S"
bay = "B"
model = "TVX"
serial = "1"
setting-group = 2
ct-ratio = "1200/5"
vt-ratio = "138000/115"
[test]
tester = "T"
test-set = "U"
)";
  // The first unit writes its type in lower case and its reach in primary ohms; the second carries
  // more decimals than the settings hold.
  const TestPlan plan = read(head + R"(
[[unit]]
name = "Zone 2"
type = "mt/m3"
rated = 5
reach-primary = 21.0
theta-z1 = 79.6
tau = 105
step = 10
reference = "phase-ground"
[[unit]]
name = "Zone 2 ground"
type = "MTG/M3G"
rated = 1
reach = 12.346
theta-z1 = 80
theta-z0 = 70
k0 = 3.44
tau = 90
step = 5
)");
  EXPECT_EQ(plan.relay.settingGroup, "2");
  EXPECT_EQ(plan.test.date, "2026-12-24");  // today
  const UnitSettings& z2 = plan.units[0].checked.settings;
  EXPECT_EQ(z2.unitKind, MeasuringUnit::MT_M3);
  // 21 primary ohms at 240 / 1200 are 4.2 secondary ohms.
  ASSERT_TRUE(plan.units[0].primary);
  EXPECT_DOUBLE_EQ(plan.units[0].primary->secondaryOhms, 4.2);
  // The primary record keeps the converted value as a double, while the setting is a float rounded
  // to its step.
  EXPECT_EQ(z2.reach, 4.2f);
  // 79.6 goes to the nearest whole degree.
  EXPECT_EQ(z2.thetaZ1, 80.0f);
  EXPECT_EQ(z2.angleReference, AngleReference::PhaseToGround);
  const UnitSettings& g = plan.units[1].checked.settings;
  // Expected values are built with the rules' own steps, so the check is that reading rounds to
  // them.
  EXPECT_EQ(g.reach, roundToStep(12.346f, kReachStep));
  EXPECT_EQ(g.k0, roundToStep(3.44f, kK0Step));
}

// One spoiled plan and its message in two pieces: start must open the message, allowed may stand
// anywhere in it, and the wording between them is left free.
struct BadPlan {
  const char* what;
  std::string text;
  std::string start;  // the message's file, line, key and value
  std::string allowed;
};

TEST(PlanReading, RefusesABadPlanAtItsLineWithWhatIsAllowed) {
  const std::string m1 = kPlanHead + kM1Unit;  // unit lines 15 to 22
  auto with = [&](const std::string& extra) { return m1 + extra; };
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = kPlanHead + kM1Unit + kM1GUnit;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Without the lines `gone`, and `from` replaced.
  auto without = [&](const std::string& gone, const std::string& from, const std::string& to) {
    std::string text = kPlanHead + kM1Unit;
    text.erase(text.find(gone), gone.size());
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const BadPlan cases[] = {
      {"unknown key", with("colour = \"red\"\n"), "plan.toml:23: unknown key colour in [[unit]]",
       "use name, type, rated"},
      {"unknown key in [relay]", replaced("model = \"TVX\"", "modell = \"TVX\""),
       "plan.toml:4: unknown key modell in [relay]", "use station, bay, model"},
      {"unknown table", with("[extra]\nx = 1\n"), "plan.toml:23: unknown key extra in the plan",
       "use relay, test, unit"},
      {"wrong type", replaced("reach = 5", "reach = \"5\""),
       "plan.toml:19: reach must be a number, not a text", ""},
      {"wrong type of a word", replaced("type = \"M1\"", "type = 1"),
       "plan.toml:17: type must be a text in quotes, not a number", ""},
      {"out of range", replaced("reach = 5", "reach = 60"), "plan.toml:19: reach 60 ",
       "use 0.01 to 50 on a 5 A relay"},
      {"out of range after rounding", replaced("theta-z1 = 80", "theta-z1 = 44.6"),
       "plan.toml:29: theta-z1 44.6 ", "use 45 to 90"},
      {"out of range current", replaced("current = 5", "current = 11"),
       "plan.toml:22: current 11 ", "use 1.5 to 10.0"},
      {"missing setting", replaced("step = 15\n", ""), "plan.toml:15: step is missing", "5, 10 or 15"},
      {"missing name", replaced("name = \"Zone 1 phase\"\n", ""),
       "plan.toml:15: name is missing in [[unit]]", ""},
      {"missing tester", replaced("tester = \"R. Okafor\"\n", ""),
       "plan.toml:10: tester is missing in [test]", ""},
      {"missing relay", m1.substr(m1.find("[test]")), "plan.toml:1: [relay] is missing", ""},
      {"no unit", kPlanHead, "plan.toml:1: the plan has no [[unit]]", ""},
      {"both reaches", with("reach-primary = 25\n"),
       "plan.toml:23: reach and reach-primary both given", "secondary or in primary ohms"},
      {"primary reach out of range", replaced("reach = 5", "reach-primary = 300"),
       "plan.toml:19: reach (from reach-primary = 300) 60 ", "use 0.01 to 50"},
      {"malformed ratio", replaced("\"1200/5\"", "\"1200:5\""),
       "plan.toml:7: ct-ratio \"1200:5\" is not a ratio", "\"1200/5\""},
      {"ratio with a zero", replaced("\"138000/115\"", "\"138000/0\""),
       "plan.toml:8: vt-ratio \"138000/0\" is not a ratio", ""},
      {"ratio without a number", replaced("\"1200/5\"", "\"/5\""),
       "plan.toml:7: ct-ratio \"/5\" is not a ratio", ""},
      {"one ratio only", replaced("vt-ratio = \"138000/115\"\n", ""),
       "plan.toml:7: ct-ratio needs vt-ratio", "both ratios or neither"},
      {"primary reach without ratios",
       without("ct-ratio = \"1200/5\"\nvt-ratio = \"138000/115\"\n", "reach = 5",
               "reach-primary = 25"),
       "plan.toml:17: reach-primary 25 needs ct-ratio and vt-ratio", ""},
      {"a setting the unit does not have", with("k0 = 3\n"), "plan.toml:23: k0 does not apply to M1",
       ""},
      {"a compensation form on a phase unit", with("re-rl = 0.5\n"),
       "plan.toml:23: re-rl does not apply to M1", ""},
      {"two compensation forms", replaced("k0 = 3.2", "k0 = 3.2\nke-magnitude = 0.7\nke-angle = -5"),
       "plan.toml:24: give the ground compensation in one form", "re-rl with xe-xl"},
      {"half a form", replaced("theta-z0 = 72\nk0 = 3.2", "ke-magnitude = 0.7"),
       "plan.toml:24: ke-angle is missing: ke-magnitude needs it", ""},
      {"converted K0 out of range", replaced("theta-z0 = 72\nk0 = 3.2", "re-rl = 3\nxe-xl = 3"),
       "plan.toml:30: k0 (from re-rl = 3 and xe-xl = 3) 10", "use 1 to 7"},
      {"unknown unit", replaced("type = \"M1\"", "type = \"M9\""),
       "plan.toml:17: type \"M9\" is not a unit", "use M1, MT/M3"},
      {"same name twice", replaced("name = \"Zone 1 ground\"", "name = \"Zone 1 phase\""),
       "plan.toml:25: name \"Zone 1 phase\" is used by the unit at line 15", ""},
      {"bad date", replaced("date = \"2026-12-23\"", "date = \"2026-02-30\""),
       "plan.toml:13: date \"2026-02-30\" is not a date", "yyyy-mm-dd"},
      {"not TOML", with("reach = \n"), "plan.toml:23: not a TOML file", ""},
  };
  for (const BadPlan& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = refusal(c.text);
    // Cutting the message to the length of start makes this a prefix check; the full message is
    // printed on failure.
    EXPECT_EQ(message.substr(0, c.start.size()), c.start) << message;
    EXPECT_NE(message.find(c.allowed), std::string::npos) << message;
    // A refusal has to stay on one line, even where the TOML parser is the one that rejects the
    // text.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace tvx::plan
