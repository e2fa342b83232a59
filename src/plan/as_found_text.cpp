/*
 * Turns the outcome of a fit into report lines: one line with the reason when nothing was found,
 * otherwise the fitted values and then the quality of the fit. The values that a unit may lack are
 * added only when the fit holds them.
 */
#include "plan/as_found_text.h"

#include <cmath>
#include <cstdio>

namespace tvx::plan {

namespace {

std::string number(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// With its sign, to `decimals`; a difference that rounds to nothing is
// "+0.0", never "-0.0".
std::string signedNumber(double value, int decimals) {
  // Rounding here only decides whether the value vanishes: -0.04 to one decimal gives round(-0.4)
  // / 10, a negative zero that equals 0, so 0.0 is printed as "+0.0".
  const double unit = std::pow(10.0, decimals);
  const double rounded = std::round(value * unit) / unit;
  char text[48];
  std::snprintf(text, sizeof text, "%+.*f", decimals, rounded == 0 ? 0.0 : value);
  return text;
}

// The percentage divides by `set`, which must not be zero; an offset reach is fitted only where
// the set one is above zero.
std::string ohms(const std::string& name, const FittedValue& found, double set) {
  return name + " " + number("%.2f", found.value) + " Ω ± " + number("%.2f", found.sigma) + " (" +
         signedNumber((found.value - set) / set * 100, 1) + " %, " +
         signedNumber(found.value - set, 2) + " Ω)";
}

std::string degrees(const std::string& name, const FittedValue& found, double set) {
  return name + " " + number("%.1f", found.value) + "° ± " + number("%.1f", found.sigma) + " (" +
         signedNumber(found.value - set, 1) + "°)";
}

}  // namespace

std::vector<std::string> asFoundLines(const UnitSettings& s, const AsFoundResult& result,
                                      std::string_view label) {
  const std::string start = std::string(label) + ": ";
  if (!result.found) return {start + result.reason};
  const AsFound& f = *result.found;
  std::string values = start + ohms("reach", f.reach, s.reach);
  if (f.offsetReach) values += ", " + ohms("offset reach", *f.offsetReach, s.offsetReach);
  values += ", " + degrees("ΘZ1", f.thetaZ1, s.thetaZ1);
  if (f.replicaAngle) values += ", " + degrees("replica angle", *f.replicaAngle, s.replicaAngle);
  if (f.tau) values += ", " + degrees("τ", *f.tau, s.tau);
  const std::string worst =
      "furthest off α " + f.worstAlpha + " (" + signedNumber(f.worstPercent, 2) + " %)";
  const std::string residual = "RMS residual " + number("%.2f", f.rmsPercent) +
                               " % of the reach over " + std::to_string(f.points) + " readings";
  // The values are reported even when the readings do not lie on one characteristic; the second
  // line then opens with that warning.
  if (!f.oneCharacteristic)
    return {values, std::string(kNotOneCharacteristic) + ": " + residual + "; " + worst};
  return {values, residual + "; " + worst};
}

}  // namespace tvx::plan
