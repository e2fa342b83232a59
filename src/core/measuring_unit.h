#pragma once
#include <optional>
#include <string_view>

namespace tvx {
inline namespace core {

// The unit codes are fixed; their order is not the menu order.
enum class MeasuringUnit : int {
  MT_M3 = 0,
  M1 = 1,
  MTG_M3G = 2,
  M1G = 3,
  M4 = 4,
  M4G = 5,
  MOB = 6
};

// The units in main-menu order (items A to G).
inline constexpr MeasuringUnit kMenuOrder[7] = {
    MeasuringUnit::M1,  MeasuringUnit::MT_M3,   MeasuringUnit::M4, MeasuringUnit::MOB,
    MeasuringUnit::M1G, MeasuringUnit::MTG_M3G, MeasuringUnit::M4G};

constexpr bool isGroundUnit(MeasuringUnit u) {
  return u == MeasuringUnit::M1G || u == MeasuringUnit::MTG_M3G || u == MeasuringUnit::M4G;
}
constexpr bool isPhaseUnit(MeasuringUnit u) { return !isGroundUnit(u); }
// The units for which a reach direction is chosen.
constexpr bool hasReachDirection(MeasuringUnit u) {
  return u == MeasuringUnit::M4 || u == MeasuringUnit::M4G;
}

// The banner printed above the dialog and every table; the spacing is part
// of the text.
constexpr std::string_view unitTitle(MeasuringUnit u) {
  switch (u) {
    case MeasuringUnit::MT_M3:
      return "**  TVX MT/M3 phase units  **";
    case MeasuringUnit::M1:
      return "**  TVX M1 phase units  **";
    case MeasuringUnit::MTG_M3G:
      return "**  TVX MTG/M3G ground units  **";
    case MeasuringUnit::M1G:
      return "**  TVX M1G ground units **";
    case MeasuringUnit::M4:
      return "**  TVX M4 phase units  **";
    case MeasuringUnit::M4G:
      return "**  TVX M4G ground units  **";
    case MeasuringUnit::MOB:
      return "**  TVX MOB phase unit  **";
  }
  return "";
}

// The unit as the main menu names it: "M1", "MT/M3", "M4", "MOB", "M1G",
// "MTG/M3G", "M4G".
std::string_view menuName(MeasuringUnit unit);

// A unit typed on the command line: a menu name in any letter case, the
// slash optional ("mt/m3", "MTM3" and "mtM3" are all MT/M3).
std::optional<MeasuringUnit> parseUnitName(std::string_view text);

}  // namespace core
}  // namespace tvx
