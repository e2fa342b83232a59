#include "core/measuring_unit.h"

#include <cctype>
#include <string>

namespace tvx {
inline namespace core {

std::string_view menuName(MeasuringUnit unit) {
  switch (unit) {
    case MeasuringUnit::M1:
      return "M1";
    case MeasuringUnit::MT_M3:
      return "MT/M3";
    case MeasuringUnit::M4:
      return "M4";
    case MeasuringUnit::MOB:
      return "MOB";
    case MeasuringUnit::M1G:
      return "M1G";
    case MeasuringUnit::MTG_M3G:
      return "MTG/M3G";
    case MeasuringUnit::M4G:
      return "M4G";
  }
  return "";
}

namespace {

// Upper case without the slash, the form both sides are compared in.
std::string comparable(std::string_view text, bool dropSlash) {
  std::string key;
  for (char ch : text) {
    if (dropSlash && ch == '/') continue;
    key += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return key;
}

}  // namespace

std::optional<MeasuringUnit> parseUnitName(std::string_view text) {
  // Only one slash, where the menu has it, may be left out or kept.
  const std::string typed = comparable(text, false);
  for (MeasuringUnit unit : kMenuOrder) {
    const std::string name = comparable(menuName(unit), false);
    if (typed == name || typed == comparable(menuName(unit), true)) return unit;
  }
  return std::nullopt;
}

}  // namespace core
}  // namespace tvx
