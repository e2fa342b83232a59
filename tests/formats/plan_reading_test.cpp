/*
 * Feeds whole TOML plans to the reader and checks either the plan that comes back or the one-line
 * refusal. Most plans are built by joining a shared head with one or more unit blocks and then
 * replacing or inserting a piece of text. Good plans go through readTestPlan, which gives the
 * relay, the test and the checked units; bad ones go through planRefusal, which gives the message.
 * Refusals carry the line of the offending entry, so adding or removing a line in the shared
 * blocks shifts the line numbers expected here.
 */
#include "formats/plan_reading.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings_rules.h"
#include "plan/bad_plans.h"
#include "plan/plan_refusal.h"
#include "plan/plan_text.h"

namespace tvx::plan {
namespace {

using testing::kM1GUnit;
using testing::kM1Unit;
using testing::kPlanHead;

using testing::planRefusal;
using testing::readTestPlan;

TEST(PlanReading, TakesThePlanOfTheSettingSheet) {
  const TestPlan plan = readTestPlan(kPlanHead + kM1Unit + kM1GUnit);
  EXPECT_EQ(plan.relay.station, "Lakeport 138 kV");
  EXPECT_EQ(plan.relay.bay, "Line 4 to Harbor Way");
  EXPECT_EQ(plan.relay.serial, "TVX-0425-1187");
  EXPECT_EQ(plan.relay.settingGroup, "1");
  EXPECT_EQ(plan.relay.ctRatio, "1200/5");
  EXPECT_EQ(plan.test.tester, "R. Okafor");
  EXPECT_EQ(plan.test.date, "2026-12-23");
  EXPECT_FALSE(plan.test.voltageLimit);
  for (const auto& [given, volts] : {std::pair{"150", 150.0}, std::pair{"72.5", 72.5}}) {
    std::string text = kPlanHead + kM1Unit;
    // A key belongs to the table header above it, so the limit goes in before the first unit: it
    // then falls in the head's test table. Appended at the end, it would be a key of the unit.
    text.insert(text.find("[[unit]]"), std::string("voltage-limit = ") + given + "\n");
    EXPECT_EQ(readTestPlan(text).test.voltageLimit, volts) << given;
  }
  ASSERT_EQ(plan.units.size(), 2u);
  const PlanUnit& m1 = plan.units[0];
  EXPECT_EQ(m1.name, "Zone 1 phase");
  EXPECT_EQ(m1.line, 15);
  EXPECT_EQ(m1.checked.settings.unitKind, MeasuringUnit::M1);
  EXPECT_EQ(m1.checked.settings.reach, 5.0f);
  EXPECT_EQ(m1.checked.settings.testCurrent, 5.0f);
  EXPECT_EQ(m1.checked.settings.alphaStep, 15.0f);
  EXPECT_EQ(m1.checked.settings.angleReference, AngleReference::PhaseToPhase);
  // The ground compensation is there only for ground units, so its absence here and its form K0
  // below are both part of the result.
  EXPECT_FALSE(m1.ground);
  const PlanUnit& m1g = plan.units[1];
  EXPECT_EQ(m1g.line, 24);
  EXPECT_EQ(m1g.checked.settings.k0, 3.2f);
  EXPECT_EQ(m1g.checked.settings.thetaZ0, 72.0f);
  // No current given: the recommended one, as the dialogue shows it.
  ASSERT_TRUE(m1g.checked.recommended);
  EXPECT_EQ(m1g.checked.settings.testCurrent, m1g.checked.recommended->amps);
  ASSERT_TRUE(m1g.ground);
  EXPECT_EQ(m1g.ground->form, GroundForm::K0);
}

TEST(PlanReading, RoundsAndDefaultsAsTheDialogDoes) {
  // This head gives the setting group as a bare number and leaves the date out, so the reader has
  // to turn the one into text and fill in the other.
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
  // The type is in lower case, the angle lies between whole degrees and the reach is in primary
  // ohms, so this one unit goes through the case folding, the rounding and the ratio conversion.
  const TestPlan plan = readTestPlan(head + R"(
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
  // The converted value is compared as a double, before rounding; the setting below is the float
  // that the unit is tested with.
  EXPECT_DOUBLE_EQ(plan.units[0].primary->secondaryOhms, 4.2);
  EXPECT_EQ(z2.reach, 4.2f);
  // 79.6 is rounded to the nearest whole degree, not cut to 79.
  EXPECT_EQ(z2.thetaZ1, 80.0f);
  EXPECT_EQ(z2.angleReference, AngleReference::PhaseToGround);
  const UnitSettings& g = plan.units[1].checked.settings;
  // The expected value comes from the same rounding function and step constant, so it follows a
  // change of the step, and float is compared with float exactly.
  EXPECT_EQ(g.reach, roundToStep(12.346f, kReachStep));
  EXPECT_EQ(g.k0, roundToStep(3.44f, kK0Step));
}

TEST(PlanReading, TakesEveryFormAGoodPlanMayHave) {
  // Values worked out by hand: 22.5 primary ohms at 0.2 secondary ohms per primary ohm are 4.5. K0
  // is 1 + 3 kE, so a kE of 0 gives K0 = 1 with theta-z0 equal to theta-z1, here 75. Equal RE/RL
  // and XE/XL of 0.5 make kE 0.5 at no angle, so K0 is 2.5 and theta-z0 stays at 80.
  const struct {
    const char* what;
    std::string unit;  // after the plan's head
    float reach;
    float testCurrent;  // 0: the recommended one
    AngleReference reference;
    float k0;  // ground units only
    float thetaZ0;
  } cases[] = {
      {"whole numbers", testing::kM1Unit, 5, 5, AngleReference::PhaseToPhase, 0, 0},
      {"a word in another case",
       "\n[[unit]]\nname = \"Z\"\ntype = \"mtm3\"\nrated = 1\nreach = 20.004\n"
       "theta-z1 = 80\ntau = 120\nstep = 10\nreference = \"Phase-Ground\"\n",
       roundToStep(20.004f, kReachStep), 0, AngleReference::PhaseToGround, 0, 0},
      {"a primary reach",
       "\n[[unit]]\nname = \"Z\"\ntype = \"M1\"\nrated = 5\n"
       "reach-primary = 22.5\ntheta-z1 = 80\nstep = 15\ncurrent = 5\n",
       4.5f, 5, AngleReference::PhaseToPhase, 0, 0},
      {"a direction",
       "\n[[unit]]\nname = \"Z\"\ntype = \"M4\"\nrated = 5\ndirection = \"reverse\"\n"
       "reach = 5\noffset = 0.2\ntheta-z1 = 75\ntau = 95\nstep = 15\ncurrent = 5.0\n",
       5, 5, AngleReference::PhaseToPhase, 0, 0},
      {"K0 with its angle", testing::kM1GUnit, 4.2f, 0, AngleReference::PhaseToPhase,
       roundToStep(3.2f, kK0Step), 72},
      {"kE of zero: Z0 = Z1",
       "\n[[unit]]\nname = \"Z\"\ntype = \"M4G\"\nrated = 5\ndirection = \"forward\"\n"
       "reach = 3\ntheta-z1 = 75\nke-magnitude = 0\nke-angle = 0\ntau = 90\nstep = 5\n",
       3, 0, AngleReference::PhaseToPhase, 1, 75},
      {"RE/RL and XE/XL alike",
       "\n[[unit]]\nname = \"Z\"\ntype = \"M1G\"\nrated = 5\nreach = 3\ntheta-z1 = 80\n"
       "re-rl = 0.5\nxe-xl = 0.5\nstep = 10\n",
       3, 0, AngleReference::PhaseToPhase, roundToStep(2.5f, kK0Step), 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TestPlan plan = readTestPlan(kPlanHead + c.unit);
    ASSERT_EQ(plan.units.size(), 1u);
    const PlanUnit& u = plan.units[0];
    const UnitSettings& s = u.checked.settings;
    EXPECT_EQ(s.reach, c.reach);
    // A recommended current is worked out even when the plan gives its own. The assertion also
    // guards the dereference in the next check.
    ASSERT_TRUE(u.checked.recommended);
    EXPECT_EQ(s.testCurrent, c.testCurrent != 0 ? c.testCurrent : u.checked.recommended->amps);
    // Tells a current taken from the plan from one filled in, which the current's value alone
    // cannot show when the two happen to be equal.
    EXPECT_EQ(u.checked.currentGiven, c.testCurrent != 0);
    EXPECT_EQ(s.angleReference, c.reference);
    EXPECT_EQ(u.ground.has_value(), isGroundUnit(s.unitKind));
    // The K0 and theta-z0 columns hold plain zeros for phase units, so they are compared for
    // ground units only.
    if (isGroundUnit(s.unitKind)) {
      EXPECT_EQ(s.k0, c.k0);
      EXPECT_EQ(s.thetaZ0, c.thetaZ0);
    }
  }
}

TEST(PlanReading, RefusesABadPlanAtItsLineWithWhatIsAllowed) {
  for (const testing::BadPlan& c : testing::badPlans()) {
    SCOPED_TRACE(c.what);
    const std::string message = planRefusal(c.text);
    // The start of the message fixes where the fault is placed, the allowed part may stand
    // anywhere after it, and a line break would spoil a message meant to be one line.
    EXPECT_EQ(message.substr(0, c.start.size()), c.start) << message;
    EXPECT_NE(message.find(c.allowed), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// A value of the wrong type is named with what it is and what is allowed,
// as a value out of range is.
TEST(PlanReading, NamesTheValueAndWhatIsAllowedForEveryRefusal) {
  // Replaces the first match only, so "reach = 5" and "current = 5" change the M1 unit, which
  // comes before the ground unit. The text must occur in the plan: for a missing one find gives
  // npos and replace throws std::out_of_range.
  auto replaced = [](const std::string& from, const std::string& to) {
    std::string text = kPlanHead + kM1Unit + kM1GUnit;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {replaced("reach = 5", "reach = \"4.2\""),
       "plan.toml:19: reach \"4.2\" is a text, not a number: use 0.01 to 50 on a 5 A relay"},
      {replaced("reach = 5", "reach = true"),
       "plan.toml:19: reach true is true or false, not a number: use 0.01 to 50 on a 5 A relay"},
      {replaced("current = 5", "current = \"5\""),
       "plan.toml:22: current \"5\" is a text, not a number: use 1.46 to 10.10"},
      {replaced("step = 15", "step = [15]"),
       "plan.toml:21: step [ 15 ] is a list, not a number: use 5, 10 or 15"},
      {replaced("current = 5", "current = 5\nreference = 2"),
       "plan.toml:23: reference 2 is a number, not a text: use phase-ground or phase-phase"},
      {replaced("\"1200/5\"", "240"),
       "plan.toml:7: ct-ratio 240 is a number, not a text: use two positive numbers as in "
       "\"1200/5\""},
      {replaced("theta-z0 = 72\nk0 = 3.2", "ke-magnitude = 0.7\nke-angle = \"x\""),
       "plan.toml:31: ke-angle \"x\" is a text, not a number: give the angle in degrees"},
      {replaced("theta-z0 = 72\nk0 = 3.2", "re-rl = 0.5\nxe-xl = false"),
       "plan.toml:31: xe-xl false is true or false, not a number: give XE/XL as a number"},
      {replaced("type = \"M1\"", "type = 1"),
       "plan.toml:17: type 1 is a number, not a text: use M1, MT/M3, M4, MOB, M1G, MTG/M3G or "
       "M4G in quotes"},
      {replaced("station = \"Lakeport 138 kV\"", "station = 138"),
       "plan.toml:2: station 138 is a number, not a text: give it in quotes"},
      {replaced("date = \"2026-12-23\"", "date = 20261223"),
       "plan.toml:13: date 20261223 is a number, not a date: use yyyy-mm-dd"},
      {replaced("date = \"2026-12-23\"", "date = \"2026-12-23\"\nvoltage-limit = \"150 V\""),
       "plan.toml:14: voltage-limit \"150 V\" is a text, not a number: give the test set's "
       "highest voltage, above 0 and up to 1000 volts"},
      {replaced("reach = 5", "reach-primary = \"250\""),
       "plan.toml:19: reach-primary \"250\" is a text, not a number: use the reach in primary "
       "ohms"},
      // Out of range in primary ohms: both bounds, from the ratios (1200/5
      // over 138000/115 is 0.2 secondary ohms per primary ohm).
      {replaced("reach = 5", "reach-primary = 250.5"),
       "plan.toml:19: reach (from reach-primary = 250.5) 50.1 is not allowed for M1: use 0.01 to "
       "50 on a 5 A relay, or 0.05 to 250 primary ohms with these ratios"},
      {replaced("reach = 5\ntheta-z1 = 75", "reach-primary = 0.01\ntheta-z1 = 75"),
       "plan.toml:19: reach (from reach-primary = 0.01) 0.002 is not allowed for M1: use 0.01 to "
       "50 on a 5 A relay, or 0.05 to 250 primary ohms with these ratios"},
      // Two forms of the ground compensation: at the first key of the
      // second, in whichever order they come.
      {replaced("k0 = 3.2", "k0 = 3.2\nke-magnitude = 0.7\nke-angle = -5"),
       "plan.toml:32: give the ground compensation in one form: k0 with theta-z0, ke-magnitude "
       "with ke-angle, or re-rl with xe-xl"},
      {replaced("theta-z0 = 72\nk0 = 3.2", "xe-xl = 0.7\nre-rl = 0.5\nk0 = 3.2\ntheta-z0 = 72"),
       "plan.toml:32: give the ground compensation in one form: k0 with theta-z0, ke-magnitude "
       "with ke-angle, or re-rl with xe-xl"},
      // A control character in an echoed value is shown escaped.
      {replaced("name = \"Zone 1 phase\"", "name = \"Zone 1\\nphase\""),
       "plan.toml:16: name $'Zone 1\\nphase' must be one line of text"},
      {replaced("type = \"M1\"", "type = \"M1\\u001b[2J\""),
       "plan.toml:17: type $'M1\\e[2J' must be one line of text"},
  };
  for (const auto& c : cases) EXPECT_EQ(planRefusal(c.text), c.message);
}

// What a spreadsheet would evaluate, what would act on a terminal, and what
// is larger than any setting sheet has, is refused at its line.
TEST(PlanReading, RefusesFormulasControlsAndOversizedTexts) {
  // The plan has one unit here, which is enough because the faults lie in single texts of the head
  // or of that unit.
  auto replaced = [](const std::string& from, const std::string& to) {
    std::string text = kPlanHead + kM1Unit;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  auto named = [&](const std::string& name) {
    return replaced("name = \"Zone 1 phase\"", "name = " + name);
  };
  const std::string formula = ": a spreadsheet would take it as a formula";
  // Blanks before the sign do not hide a formula: "  =1+1" is refused for its "=". Unprintable
  // characters are echoed as octal bytes, so U+202E, which is E2 80 AE in UTF-8, appears as
  // \342\200\256, and the 1 after it is the name's own digit.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {named("'=HYPERLINK(\"http://x\",\"Zone 1\")'"),
       "plan.toml:16: name \"=HYPERLINK(\"http://x\",\"Zone 1\")\" begins with \"=\"" + formula},
      {named("\"+1\""), "plan.toml:16: name \"+1\" begins with \"+\"" + formula},
      {named("\"-Z1\""), "plan.toml:16: name \"-Z1\" begins with \"-\"" + formula},
      {named("\"@SUM(A1)\""), "plan.toml:16: name \"@SUM(A1)\" begins with \"@\"" + formula},
      {named("\"  =1+1\""), "plan.toml:16: name \"  =1+1\" begins with \"=\"" + formula},
      {named("\"\\tZone\""), "plan.toml:16: name $'\\tZone' begins with a tab" + formula},
      {named("\"\\rZone\""),
       "plan.toml:16: name $'\\rZone' begins with a carriage return" + formula},
      {named("\"Zone \\u0085 1\""),
       "plan.toml:16: name $'Zone \\302\\205 1' holds a control character or a writing-direction "
       "mark: give plain text"},
      {named("\"Zone \\u202E1\""),
       "plan.toml:16: name $'Zone \\342\\200\\2561' holds a control character or a "
       "writing-direction mark: give plain text"},
      {replaced("serial = \"TVX-0425-1187\"", "serial = \"" + std::string(201, 'x') + "\""),
       "plan.toml:5: serial is longer than 200 characters: give it shorter"},
  };
  for (const auto& c : cases) EXPECT_EQ(planRefusal(c.text), c.message);

  // Up to the bound, in characters rather than bytes.
  std::string ohms;
  // The ohm sign takes two bytes in UTF-8, so these 200 characters are 400 bytes; a bound counted
  // in bytes would refuse them.
  for (int i = 0; i < 200; ++i) ohms += "\u03A9";
  EXPECT_EQ(readTestPlan(replaced("\"Lakeport 138 kV\"", "\"" + ohms + "\"")).relay.station, ohms);
}

// What breaks the TOML library's own checks is a plan it cannot read, in
// every build, not an abort.
TEST(PlanReading, RefusesWhatTheTomlLibraryCannotFollow) {
  // rfind with position 0 can match only at the start, so 0 means that the message begins with the
  // file name, as any other refusal does.
  for (const std::string text : {"[!", "[relay]\n[!"})
    EXPECT_EQ(planRefusal(text).rfind("plan.toml:", 0), 0u) << planRefusal(text);
  EXPECT_NE(planRefusal("[!").find("not a TOML file"), std::string::npos);

  // Letters beyond ASCII outside quotes (where the library's test for
  // blanks has holes) are refused at their line; in quotes and comments
  // they are kept.
  auto withStation = [](const std::string& line) {
    std::string text = kPlanHead + kM1Unit;
    text.replace(text.find("station = \"Lakeport 138 kV\""), 27, line);
    return text;
  };
  const std::string outside = "plan.toml:2: not a TOML file: ";
  // The three places are after a finished value, at the start of a key and at the start of a
  // value.
  for (const std::string line : {"station = \"x\" \u00E9", "\u00E9 = \"x\"", "station = \u034F~"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(planRefusal(withStation(line)).substr(0, outside.size()), outside);
  }
  // Each row has a quote or backslash that could be mistaken for the end of the string. A
  // backslash is plain in single quotes but escapes the quote in double ones. In the triple-quoted
  // text the first line break is dropped, and of the four closing quotes one belongs to the text.
  const struct {
    std::string line;
    std::string station;
  } kept[] = {
      {"station = \"Gr\u00FCnau\" # Pr\u00FCfung \u00E9", "Gr\u00FCnau"},
      {"station = 'Gr\u00FCnau \"\\'", "Gr\u00FCnau \"\\"},
      {"station = \"a \\\" \u00E9\"", "a \" \u00E9"},
      {"station = \"\"\"\n\u00E9 \"\" \u00E9\"\"\"\"", "\u00E9 \"\" \u00E9\""},
      {"station = '''\u00E9 ' \u00E9'''", "\u00E9 ' \u00E9"},
  };
  for (const auto& c : kept) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(readTestPlan(withStation(c.line)).relay.station, c.station);
  }
}

TEST(PlanReading, RefusesMoreUnitsThanAPlanMayHave) {
  auto plan = [](int units) {
    std::string text = kPlanHead;
    for (int i = 1; i <= units; ++i) {
      std::string unit = kM1Unit;
      // 12 is the length of "Zone 1 phase". Each unit gets a name of its own, so the number of
      // units is the only thing that changes.
      unit.replace(unit.find("Zone 1 phase"), 12, "Zone " + std::to_string(i));
      text += unit;
    }
    return text;
  };
  // 64 is still accepted and 65 is the first refused, which pins the bound from both sides.
  EXPECT_EQ(readTestPlan(plan(64)).units.size(), 64u);
  const std::string message = planRefusal(plan(65));
  EXPECT_NE(message.find(": the plan has 65 units, more than the 64 a plan may have"),
            std::string::npos)
      << message;
  // At the first unit too many.
  const std::string text = plan(65);
  std::size_t at = 0;
  // Each search starts one past the last match, so 65 rounds end at the header of unit 65.
  // Starting at 1 skips nothing, as the plan opens with its head.
  for (int i = 0; i < 65; ++i) at = text.find("[[unit]]", at + 1);
  // Lines count from 1, so the line is one more than the number of line breaks before the header.
  const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
  EXPECT_EQ(message.rfind("plan.toml:" + std::to_string(line) + ":", 0), 0u) << message;
}

}  // namespace
}  // namespace tvx::plan
