#pragma once
#include <string_view>

namespace tvx {

// The maker's postal address on the bottom row of the graphics title: one
// line in capitals, at most 38 characters so it ends inside the 80 columns
// from column 22.
inline constexpr std::string_view kMakerAddressLine = "1200 GRIDLINE AVE, ANYTOWN, ST 00000";
static_assert(kMakerAddressLine.size() <= 38);

}  // namespace tvx
