#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tvx::testing {

// The [relay] and [test] tables of a plan, lines 1 to 13; a unit appended
// after them starts with its [[unit]] header on line 15.
inline const std::string kPlanHead = R"([relay]
station = "Lakeport 138 kV"
bay = "Line 4 to Harbor Way"
model = "TVX"
serial = "TVX-0425-1187"
setting-group = "1"
ct-ratio = "1200/5"
vt-ratio = "138000/115"

[test]
tester = "R. Okafor"
test-set = "three-phase test set, serial 4471"
date = "2026-12-23"
)";

// The worked M1 example: reach 5, angle 75, 5 A, steps of 15 degrees.
inline const std::string kM1Unit = R"(
[[unit]]
name = "Zone 1 phase"
type = "M1"
rated = 5
reach = 5
theta-z1 = 75
step = 15
current = 5
)";

inline const std::string kM1GUnit = R"(
[[unit]]
name = "Zone 1 ground"
type = "M1G"
rated = 5
reach = 4.2
theta-z1 = 80
theta-z0 = 72
k0 = 3.2
step = 10
)";

// One [[unit]] of a plan: its settings as TOML values (words in quotes),
// which are also the command line's options.
struct UnitSpec {
  std::string name;
  std::string type;
  std::vector<std::pair<std::string, std::string>> settings;
};

// One of every unit, in every form the settings can take.
inline std::vector<UnitSpec> sevenUnits() {
  return {
      {"Zone 1 phase",
       "M1",
       {{"rated", "5"}, {"reach", "5"}, {"theta-z1", "75"}, {"step", "5"}, {"current", "5"}}},
      {"Zone 2 phase",
       "MT/M3",
       {{"rated", "5"},
        {"reach", "8.5"},
        {"theta-z1", "80"},
        {"tau", "105"},
        {"step", "5"},
        {"reference", "\"phase-ground\""}}},
      {"Zone 4 phase",
       "M4",
       {{"rated", "5"},
        {"direction", "\"forward\""},
        {"reach", "5"},
        {"offset", "0.2"},
        {"theta-z1", "75"},
        {"tau", "90"},
        {"step", "5"},
        {"current", "5"}}},
      {"Out of step",
       "MOB",
       {{"rated", "1"}, {"reach", "30"}, {"theta-z1", "85"}, {"tau", "60"}, {"step", "10"}}},
      {"Zone 1 ground",
       "M1G",
       {{"rated", "5"},
        {"reach", "4.2"},
        {"theta-z1", "80"},
        {"theta-z0", "72"},
        {"k0", "3.2"},
        {"step", "5"}}},
      {"Zone 2 ground",
       "MTG/M3G",
       {{"rated", "5"},
        {"reach", "6"},
        {"theta-z1", "80"},
        {"theta-z0", "75"},
        {"k0", "2.7"},
        {"tau", "120"},
        {"step", "5"},
        {"current", "4"}}},
      {"Zone 4 ground",
       "M4G",
       {{"rated", "1"},
        {"direction", "\"reverse\""},
        {"reach", "40"},
        {"theta-z1", "75"},
        {"theta-z0", "70"},
        {"k0", "3"},
        {"tau", "95"},
        {"step", "5"}}},
  };
}

inline std::string unitText(const UnitSpec& u) {
  std::string out = "\n[[unit]]\nname = \"" + u.name + "\"\ntype = \"" + u.type + "\"\n";
  for (const auto& [key, value] : u.settings) out += key + " = " + value + "\n";
  return out;
}

inline std::string planText(const std::vector<UnitSpec>& units) {
  std::string out = kPlanHead;
  for (const UnitSpec& u : units) out += unitText(u);
  return out;
}

// The command line of `tvxtest table` for the same unit.
inline std::vector<std::string> tableArguments(const UnitSpec& u) {
  std::vector<std::string> out = {"table", u.type};
  for (auto [key, value] : u.settings) {
    if (value.front() == '"') value = value.substr(1, value.size() - 2);
    out.push_back("--" + key);
    out.push_back(value);
  }
  return out;
}

}  // namespace tvx::testing
