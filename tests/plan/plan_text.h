#pragma once
#include <string>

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

}  // namespace tvx::testing
