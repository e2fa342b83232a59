#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "plan/as_found.h"

namespace tvx::plan {

// What a report says of a unit as found, a line each: the values with
// their deviations and their differences from the settings, then how well
// the readings lie on the characteristic found; or why none was found.
//   as found: reach 5.18 Ω ± 0.02 (+3.6 %, +0.18 Ω), ΘZ1 77.1° ± 0.3 (+2.1°),
//     τ 90.4° ± 0.5 (+0.4°)
//   RMS residual 0.12 % of the reach over 11 readings; furthest off α +30.0
//     (-0.25 %)
// `label` begins the first line.
std::vector<std::string> asFoundLines(const UnitSettings& settings, const AsFoundResult& result,
                                      std::string_view label = "as found");

}  // namespace tvx::plan
