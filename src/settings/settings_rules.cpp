/*
 * Decides which typed values the settings dialog accepts, using stateless checks that can be
 * handed to the entry routines. Range ends are inclusive, and a NaN fails every check because its
 * comparisons are false.
 */
#include "settings/settings_rules.h"

#include <cmath>

namespace tvx {

bool ratedCurrentAllowed(float value) { return value == 1.0f || value == 5.0f; }

// The ceiling falls as the rated current rises, so a 5 A unit gets a fifth of the reach of a 1 A
// unit. The rated current must not be zero.
float largestReach(float ratedCurrent) { return kReachCeilingNumerator / ratedCurrent; }

bool reachAllowed(float value, float ratedCurrent) {
  return value >= kSmallestReach && value <= largestReach(ratedCurrent);
}

bool offsetFractionAllowed(float value) { return value >= 0.0f && value <= kOffsetCeiling; }

bool reachAngleAllowed(float value) {
  return value >= kSmallestReachAngle && value <= kLargestReachAngle;
}

bool k0Allowed(float value) { return value >= kSmallestK0 && value <= kLargestK0; }

bool tauAllowed(MeasuringUnit unit, float value) {
  switch (unit) {
    case MeasuringUnit::MT_M3:
    case MeasuringUnit::MTG_M3G:
      return value == 90.0f || value == 105.0f || value == 120.0f;
    case MeasuringUnit::M4:
    case MeasuringUnit::M4G:
      return value == 80.0f || value == 90.0f || value == 95.0f || value == 105.0f ||
             value == 110.0f || value == 120.0f;
    case MeasuringUnit::MOB:
      return value >= kSmallestMobTau && value <= kLargestMobTau;
    case MeasuringUnit::M1:
    case MeasuringUnit::M1G:
      return value == kFixedTau;
  }
  return false;
}

bool alphaStepAllowed(float value) { return value == 5.0f || value == 10.0f || value == 15.0f; }

// The step must not be zero. With step 5, 12.5 gives 2.5, then 2, then 10, while 17.5 gives 3.5,
// then 4, then 20.
float roundToStep(float value, float step) {
  const float quotient = value / step;
  // nearbyint follows the default rounding mode: nearest, halves to even.
  const float whole = std::nearbyint(quotient);
  return whole * step;
}

}  // namespace tvx
