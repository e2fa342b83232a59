#pragma once
#include <optional>
#include <string_view>

#include "core/measuring_unit.h"

namespace tvx {
inline namespace core {

// The unit as the main menu names it: "M1", "MT/M3", "M4", "MOB", "M1G",
// "MTG/M3G", "M4G".
std::string_view menuName(MeasuringUnit unit);

// A unit typed on the command line: a menu name in any letter case, the
// slash optional ("mt/m3", "MTM3" and "mtM3" are all MT/M3).
std::optional<MeasuringUnit> parseUnitName(std::string_view text);

}  // namespace core
}  // namespace tvx
