/*
 * Builds a list of plan texts that must be refused, each paired with the message expected for it.
 * Each text is put together from the pieces in plan_text.h and then changed by adding, replacing
 * or removing a few lines. The expected messages contain line numbers counted in those pieces, so
 * a line added to or taken from a piece shifts many of them.
 */
#pragma once
#include <string>
#include <vector>

#include "plan_text.h"

namespace tvx::testing {

// A plan that must be refused, and the start of the refusal: the file, the
// line, the key and the value; `allowed` is a part of what it says is
// allowed.
struct BadPlan {
  // A short name for the case, to tell which one failed.
  const char* what;
  std::string text;
  std::string start;  // the message's file, line, key and value
  // Empty where the case names no allowed values.
  std::string allowed;
};

inline std::vector<BadPlan> badPlans() {
  const std::string m1 = kPlanHead + kM1Unit;  // unit lines 15 to 22
  auto with = [&](const std::string& extra) { return m1 + extra; };
  // Changes only the first place where the text occurs, so a line found in both units is changed
  // in the M1 unit. To reach the ground unit, the text must be one that the first unit lacks, such
  // as "theta-z1 = 80".
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = kPlanHead + kM1Unit + kM1GUnit;
    // If the text is not found, replace throws std::out_of_range, so a case that no longer fits
    // the pieces stops the test instead of passing on an unchanged plan.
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
  return {
      {"unknown key", with("colour = \"red\"\n"), "plan.toml:23: unknown key colour in [[unit]]",
       "use name, type, rated"},
      {"unknown key in [relay]", replaced("model = \"TVX\"", "modell = \"TVX\""),
       "plan.toml:4: unknown key modell in [relay]", "use station, bay, model"},
      {"unknown table", with("[extra]\nx = 1\n"), "plan.toml:23: unknown key extra in the plan",
       "use relay, test, unit"},
      {"wrong type", replaced("reach = 5", "reach = \"5\""),
       "plan.toml:19: reach \"5\" is a text, not a number", "use 0.01 to 50 on a 5 A relay"},
      {"wrong type of a word", replaced("type = \"M1\"", "type = 1"),
       "plan.toml:17: type 1 is a number, not a text", "use M1, MT/M3"},
      {"out of range", replaced("reach = 5", "reach = 60"), "plan.toml:19: reach 60 ",
       "use 0.01 to 50 on a 5 A relay"},
      {"out of range after rounding", replaced("theta-z1 = 80", "theta-z1 = 44.6"),
       "plan.toml:29: theta-z1 44.6 ", "use 45 to 90"},
      {"out of range current", replaced("current = 5", "current = 11"), "plan.toml:22: current 11 ",
       "use 1.46 to 10.10"},
      {"missing setting", replaced("step = 15\n", ""), "plan.toml:15: step is missing",
       "5, 10 or 15"},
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
      {"a setting the unit does not have", with("k0 = 3\n"),
       "plan.toml:23: k0 does not apply to M1", ""},
      {"a compensation form on a phase unit", with("re-rl = 0.5\n"),
       "plan.toml:23: re-rl does not apply to M1", ""},
      {"two compensation forms",
       replaced("k0 = 3.2", "k0 = 3.2\nke-magnitude = 0.7\nke-angle = -5"),
       "plan.toml:32: give the ground compensation in one form", "re-rl with xe-xl"},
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
      {"voltage limit not a number",
       replaced("date = \"2026-12-23\"", "date = \"2026-12-23\"\nvoltage-limit = \"150 V\""),
       "plan.toml:14: voltage-limit \"150 V\" is a text, not a number", "up to 1000 volts"},
      {"voltage limit zero",
       replaced("date = \"2026-12-23\"", "date = \"2026-12-23\"\nvoltage-limit = 0"),
       "plan.toml:14: voltage-limit 0 is not allowed", "above 0 and up to 1000 volts"},
      {"voltage limit too high",
       replaced("date = \"2026-12-23\"", "date = \"2026-12-23\"\nvoltage-limit = 1000.5"),
       "plan.toml:14: voltage-limit 1000.5 is not allowed", "up to 1000 volts"},
      {"not TOML", with("reach = \n"), "plan.toml:23: not a TOML file", ""},
  };
}

}  // namespace tvx::testing
