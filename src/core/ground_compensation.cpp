#include "core/ground_compensation.h"

#include <cmath>
#include <complex>

#include "core/derived_settings.h"

namespace tvx {
inline namespace core {

namespace {

// Degrees as the program converts them everywhere, through its own factor;
// the arithmetic is in double so that the conversion adds no error of its
// own before the dialog's rounding.
constexpr double kPerRadian = kDegreesPerRadian;

K0Setting fromRatio(double thetaZ1, std::complex<double> z0OverZ1) {
  return {std::abs(z0OverZ1), thetaZ1 + std::arg(z0OverZ1) * kPerRadian};
}

}  // namespace

K0Setting fromKeFactor(double thetaZ1, double keMagnitude, double keAngle) {
  const std::complex<double> ke = std::polar(keMagnitude, keAngle / kPerRadian);
  return fromRatio(thetaZ1, 1.0 + 3.0 * ke);
}

K0Setting fromResistanceReactanceRatios(double thetaZ1, double reOverRl, double xeOverXl) {
  const double r1 = std::cos(thetaZ1 / kPerRadian);
  const double x1 = std::sin(thetaZ1 / kPerRadian);
  const std::complex<double> z0(r1 * (1 + 3 * reOverRl), x1 * (1 + 3 * xeOverXl));
  return {std::abs(z0), std::arg(z0) * kPerRadian};
}

}  // namespace core
}  // namespace tvx
