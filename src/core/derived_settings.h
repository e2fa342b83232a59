#pragma once
#include "core/characteristic_derivation.h"
#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

float radians(float degrees);

// The real and imaginary parts of (2/3)/thetaZ1 + (k0/3)/thetaZ0.
struct GroundFactors {
  float real;
  float imag;
};
GroundFactors groundFactors(float thetaZ1, float thetaZ0, float k0);

// The angle of the ground factors in degrees; 90 when the real part is 0.
float groundReplicaAngle(GroundFactors factors);
float groundEffectiveReach(float reach, GroundFactors factors);

// The entered fields of `settings` that its characteristic follows from.
CharacteristicSettingsOf<float> characteristicSettings(const UnitSettings& settings);

// Fills replicaAngle, effectiveReach and, for M4, forwardTestReach,
// reverseTestReach and offsetReach (for the ground units also the two ground
// factors) from the entered fields of settings.unitKind.
// REQUIRES: every field the unit asks for up to tau has been entered.
void deriveSettings(UnitSettings& settings);

}  // namespace core
}  // namespace tvx
