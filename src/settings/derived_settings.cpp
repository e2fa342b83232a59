/*
 * Turns the entered reach, angles and factors into the values the test current is computed from.
 * deriveSettings takes one of three paths by unit: ground units combine two angle vectors, M4 gets
 * two test reaches, and the others double the reach. Fields outside the chosen path keep their
 * earlier values.
 */
#include "settings/derived_settings.h"

#include <cmath>

namespace tvx {

float radians(float degrees) { return degrees / kDegreesPerRadian; }

GroundFactors groundFactors(float thetaZ1, float thetaZ0, float k0) {
  const float real =
      std::cos(radians(thetaZ1)) * kTwoThirds + std::cos(radians(thetaZ0)) * k0 / 3.0f;
  const float imag =
      std::sin(radians(thetaZ1)) * kTwoThirds + std::sin(radians(thetaZ0)) * k0 / 3.0f;
  return {real, imag};
}

float groundReplicaAngle(GroundFactors factors) {
  // Both angles lie between 45 and 90 degrees, so the real part is never
  // negative; at exactly 0 the quotient would be infinite.
  if (factors.real == 0.0f) return 90.0f;
  return std::atan(factors.imag / factors.real) * kDegreesPerRadian;
}

// Scales the reach by the length of the factor vector: with equal angles and k0 = 4 that is 2/3 +
// 4/3 = 2.
float groundEffectiveReach(float reach, GroundFactors factors) {
  return std::sqrt(factors.real * factors.real + factors.imag * factors.imag) * reach;
}

namespace {

// Reach 10 with offset fraction 0.2 gives 20 and 2; the direction decides only which side gets
// which.
void deriveOffsetReaches(UnitSettings& s) {
  const float doubled = 2.0f * s.reach;
  const float offset = s.offsetFraction * s.reach;
  if (s.reachDirection == ReachDirection::Forward) {
    s.forwardTestReach = doubled;
    s.reverseTestReach = offset;
  } else {
    s.forwardTestReach = offset;
    s.reverseTestReach = doubled;
  }
  s.offsetReach = offset;
  s.effectiveReach = doubled;
}

}  // namespace

void deriveSettings(UnitSettings& s) {
  if (isGroundUnit(s.unitKind)) {
    const GroundFactors factors = groundFactors(s.thetaZ1, s.thetaZ0, s.k0);
    s.groundFactorReal = factors.real;
    s.groundFactorImag = factors.imag;
    s.replicaAngle = groundReplicaAngle(factors);
    s.effectiveReach = groundEffectiveReach(s.reach, factors);
    return;
  }
  s.replicaAngle = s.thetaZ1;
  if (s.unitKind == MeasuringUnit::M4) {
    deriveOffsetReaches(s);
  } else {
    s.effectiveReach = 2.0f * s.reach;
  }
}

}  // namespace tvx
