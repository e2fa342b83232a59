#include "core/settings_as_given.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"

namespace tvx {
inline namespace core {

bool roundingChanged(double given, float used) {
  // A float holds about seven digits: a difference below a millionth of the
  // value is the storing, not the dialog.
  return std::abs(given - used) > 1e-6 * std::max(1.0, std::abs(given));
}

std::vector<GivenValue> givenValues(const PlanUnit& unit) {
  const core::SettingTexts& t = unit.given;
  const UnitSettings& s = unit.checked.settings;
  std::vector<GivenValue> out;
  auto add = [&](const char* key, const std::optional<std::string>& text, float used) {
    if (!text) return;
    const std::optional<double> given = decimalValue(*text);
    if (!given) return;
    out.push_back({key, *given, used, roundingChanged(*given, used)});
  };
  add("rated", t.rated, s.ratedCurrent);
  add("reach", t.reach, s.reach);
  add("offset", t.offset, s.offsetFraction);
  add("theta-z1", t.thetaZ1, s.thetaZ1);
  add("theta-z0", t.thetaZ0, s.thetaZ0);
  add("k0", t.k0, s.k0);
  add("tau", t.tau, s.tau);
  add("current", t.current, s.testCurrent);
  return out;
}

}  // namespace core
}  // namespace tvx
