/*
 * Runs the shared derivation templates in single precision. deriveSettings copies the entered
 * fields out, has characteristicOf work on them and writes the results back into the same
 * UnitSettings; the ground functions wrap single steps of it.
 */
#include "core/derived_settings.h"

#include <cmath>

namespace tvx {
inline namespace core {

float radians(float degrees) { return degrees / kDegreesPerRadian; }

GroundFactors groundFactors(float thetaZ1, float thetaZ0, float k0) {
  const GroundFactorsOf<float> f = groundFactorsOf(thetaZ1, thetaZ0, k0);
  return {f.real, f.imag};
}

float groundReplicaAngle(GroundFactors factors) {
  return groundReplicaAngleOf(GroundFactorsOf<float>{factors.real, factors.imag});
}

float groundEffectiveReach(float reach, GroundFactors factors) {
  return groundEffectiveReachOf(reach, GroundFactorsOf<float>{factors.real, factors.imag});
}

CharacteristicSettingsOf<float> characteristicSettings(const UnitSettings& s) {
  // Filled by position, so the order must follow the members of CharacteristicSettingsOf; two
  // swapped floats would still compile.
  return {s.unitKind, s.reachDirection, s.reach, s.offsetFraction,
          s.thetaZ1,  s.thetaZ0,        s.k0,    s.tau};
}

void deriveSettings(UnitSettings& s) {
  if (isGroundUnit(s.unitKind)) {
    const GroundFactors factors = groundFactors(s.thetaZ1, s.thetaZ0, s.k0);
    s.groundFactorReal = factors.real;
    s.groundFactorImag = factors.imag;
  }
  const CharacteristicOf<float> c = characteristicOf(characteristicSettings(s));
  s.replicaAngle = c.replicaAngle;
  s.effectiveReach = c.effectiveReach;
  // For the other units these three fields keep what they held before.
  if (s.unitKind == MeasuringUnit::M4) {
    s.forwardTestReach = c.forwardTestReach;
    s.reverseTestReach = c.reverseTestReach;
    s.offsetReach = c.offsetReach;
  }
}

}  // namespace core
}  // namespace tvx
