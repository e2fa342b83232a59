#pragma once

namespace tvx {
inline namespace core {

// The zero-sequence compensation as the program asks it: K0 = |Z0| / |Z1|
// and the zero-sequence reach angle, so that the ground units' factor is
// (2/3)/thetaZ1 + (K0/3)/thetaZ0. Angles in degrees.
struct K0Setting {
  double k0;
  double thetaZ0;
};

// From kE = (Z0 - Z1) / (3 Z1), given as magnitude and angle: Z0 / Z1 is
// 1 + 3 kE, so K0 is its magnitude and thetaZ0 is thetaZ1 plus its angle.
K0Setting fromKeFactor(double thetaZ1, double keMagnitude, double keAngle);

// From RE/RL and XE/XL: with R1 + jX1 at thetaZ1, R0 = R1 (1 + 3 RE/RL) and
// X0 = X1 (1 + 3 XE/XL).
K0Setting fromResistanceReactanceRatios(double thetaZ1, double reOverRl, double xeOverXl);

}  // namespace core
}  // namespace tvx
