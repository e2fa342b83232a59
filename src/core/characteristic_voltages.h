#pragma once
#include <cmath>

#include "core/characteristic_derivation.h"
#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

// The test voltage at which a unit balances, at a diagram angle, written
// once for any floating type: the tables evaluate it in single precision,
// row by row as they step the angle, and fitting measured readings back to
// settings evaluates it in double. The float instances must keep exactly the
// operations, and their order, that the maker's figures were made with.

// A characteristic through the origin: its two arcs meet at the replica
// angle (or 180 degrees beyond it, looking in reverse), where both give the
// effective reach.
template <typename Real>
struct MhoVoltages {
  Real theta;
  Real tau;
  Real effectiveReach;
  Real testCurrent;

  // Below the reach direction.
  Real firstArc(Real beta) const { return voltage(beta - theta - tau + Real(90)); }
  // Above it.
  Real secondArc(Real beta) const { return voltage(beta - theta + tau - Real(90)); }

 private:
  Real voltage(Real cosineArgument) const {
    return std::cos(degreesToRadians(cosineArgument)) / std::cos(degreesToRadians(Real(90) - tau)) *
           effectiveReach * testCurrent;
  }
};

// The M4 offset characteristic through the forward and the reverse test
// reach: IT times the larger root of Z^2 + bZ + c = 0. c is never positive
// for reaches that are not negative, so the root is real and the voltage never
// negative.
template <typename Real>
struct OffsetVoltages {
  Real theta;
  Real tau;
  Real forwardReach;  // ZT
  Real reverseReach;  // ZB
  Real testCurrent;

  // From the replica angle up to half a turn beyond it.
  Real firstHalf(Real beta) const {
    const Real psi = beta - theta;
    const Real c = -forwardReach * std::cos(degreesToRadians(delta())) * reverseReach * k();
    return voltage(c, psi - delta(), psi + delta());
  }
  // The other half turn.
  Real secondHalf(Real beta) const {
    const Real psi = beta - theta;
    const Real c = -forwardReach * std::cos(degreesToRadians(tau - Real(90))) * reverseReach * k();
    return voltage(c, psi + delta(), psi - delta());
  }

 private:
  Real delta() const { return Real(90) - tau; }
  // 1 / sin(tau): normalises the quadratic.
  Real k() const { return Real(1) / std::sin(degreesToRadians(tau)); }
  // The cosine of `forward` weighs the forward reach, that of `reverse` the
  // reverse reach.
  Real voltage(Real c, Real forward, Real reverse) const {
    const Real b = (reverseReach * std::cos(degreesToRadians(reverse)) -
                    forwardReach * std::cos(degreesToRadians(forward))) *
                   k();
    return (-b + std::sqrt(b * b - Real(4) * c)) * testCurrent / Real(2);
  }
};

// A row's voltage as the meter reads it: with the V[phi-G] reference a
// phase unit's voltage divided by root 3.
template <typename Real>
Real referredVoltage(Real testVoltage, AngleReference reference) {
  return reference == AngleReference::PhaseToGround ? testVoltage / std::sqrt(Real(3))
                                                    : testVoltage;
}

// The voltage with the reach pulled back by the fraction `pullBack`.
template <typename Real>
Real pulledBack(Real volts, Real pullBack) {
  return (Real(1) - pullBack) * volts;
}

}  // namespace core
}  // namespace tvx
