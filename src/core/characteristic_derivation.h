#pragma once
#include <cmath>

#include "core/measuring_unit.h"
#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

// Degrees per radian, as the relay maker's figures use it; every angle
// conversion goes through this factor, never through pi.
inline constexpr float kDegreesPerRadian = 57.2958f;
// Two thirds as the maker stores it.
inline constexpr float kTwoThirds = 0.6666667f;

// The derivations of the characteristic from the entered settings, written
// once for any floating type: the tables and the dialogs use them in single
// precision (deriveSettings), and fitting a unit's readings back to settings
// evaluates them in double. The float instances must keep exactly the
// operations, and their order, that the maker's figures were made with.

template <typename Real>
Real degreesToRadians(Real degrees) {
  return degrees / static_cast<Real>(kDegreesPerRadian);
}

template <typename Real>
struct GroundFactorsOf {
  Real real;
  Real imag;
};

// (2/3)/thetaZ1 + (k0/3)/thetaZ0.
template <typename Real>
GroundFactorsOf<Real> groundFactorsOf(Real thetaZ1, Real thetaZ0, Real k0) {
  const Real twoThirds = static_cast<Real>(kTwoThirds);
  const Real real = std::cos(degreesToRadians(thetaZ1)) * twoThirds +
                    std::cos(degreesToRadians(thetaZ0)) * k0 / Real(3);
  const Real imag = std::sin(degreesToRadians(thetaZ1)) * twoThirds +
                    std::sin(degreesToRadians(thetaZ0)) * k0 / Real(3);
  return {real, imag};
}

template <typename Real>
Real groundReplicaAngleOf(GroundFactorsOf<Real> factors) {
  // Both angles lie between 45 and 90 degrees, so the real part is never
  // negative; at exactly 0 the quotient would be infinite.
  if (factors.real == Real(0)) return Real(90);
  return std::atan(factors.imag / factors.real) * static_cast<Real>(kDegreesPerRadian);
}

template <typename Real>
Real groundEffectiveReachOf(Real reach, GroundFactorsOf<Real> factors) {
  return std::sqrt(factors.real * factors.real + factors.imag * factors.imag) * reach;
}

// The pull-back fraction of a reach: pullBackVoltage / (reach * current).
template <typename Real>
Real pullBackFraction(Real reach, Real current, Real pullBackVoltage) {
  return pullBackVoltage / (reach * current);
}

// What shapes a unit's characteristic on the diagram.
template <typename Real>
struct CharacteristicOf {
  Real replicaAngle = 0;
  Real effectiveReach = 0;
  Real forwardTestReach = 0;  // M4 only
  Real reverseTestReach = 0;  // M4 only
  Real offsetReach = 0;       // M4 only
  Real tau = 0;
};

// The entered settings the characteristic follows from.
template <typename Real>
struct CharacteristicSettingsOf {
  MeasuringUnit unitKind = MeasuringUnit::M1;
  ReachDirection reachDirection = ReachDirection::Forward;
  Real reach = 0;
  Real offsetFraction = 0;
  Real thetaZ1 = 0;
  Real thetaZ0 = 0;
  Real k0 = 0;
  Real tau = 0;
};

template <typename Real>
CharacteristicOf<Real> characteristicOf(const CharacteristicSettingsOf<Real>& s) {
  CharacteristicOf<Real> c;
  c.tau = s.tau;
  if (isGroundUnit(s.unitKind)) {
    const GroundFactorsOf<Real> factors = groundFactorsOf(s.thetaZ1, s.thetaZ0, s.k0);
    c.replicaAngle = groundReplicaAngleOf(factors);
    c.effectiveReach = groundEffectiveReachOf(s.reach, factors);
    return c;
  }
  c.replicaAngle = s.thetaZ1;
  c.effectiveReach = Real(2) * s.reach;
  if (s.unitKind == MeasuringUnit::M4) {
    const Real doubled = c.effectiveReach;
    const Real offset = s.offsetFraction * s.reach;
    const bool forward = s.reachDirection == ReachDirection::Forward;
    c.forwardTestReach = forward ? doubled : offset;
    c.reverseTestReach = forward ? offset : doubled;
    c.offsetReach = offset;
  }
  return c;
}

}  // namespace core
}  // namespace tvx
