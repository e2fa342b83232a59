#pragma once
#include <span>

#include "core/measuring_unit.h"

namespace tvx {
inline namespace core {

// What an entered value must be before it is stored. Every check is made on
// the value as typed, before any rounding, and every bound is inclusive.

inline constexpr float kReachStep = 0.01f;
inline constexpr float kSmallestReach = 0.01f;
// The largest reach is this divided by the rated current (250 or 50 ohm).
inline constexpr float kReachCeilingNumerator = 250.0f;
inline constexpr float kOffsetStep = 0.01f;
inline constexpr float kOffsetCeiling = 0.4f;
inline constexpr float kAngleStep = 1.0f;
inline constexpr float kSmallestReachAngle = 45.0f;
inline constexpr float kLargestReachAngle = 90.0f;
inline constexpr float kK0Step = 0.1f;
inline constexpr float kSmallestK0 = 1.0f;
inline constexpr float kLargestK0 = 7.0f;
inline constexpr float kSmallestMobTau = 30.0f;
inline constexpr float kLargestMobTau = 130.0f;
// The timer angle of M1 and M1G, which is not asked.
inline constexpr float kFixedTau = 90.0f;

// The values that are taken exactly as listed: rated currents (1 and 5 A),
// angle steps (5, 10 and 15 degrees) and the timer angles of MT/M3 and
// MTG/M3G (90, 105, 120) or M4 and M4G (80, 90, 95, 105, 110, 120). MOB's
// timer angle is a range and M1's and M1G's is fixed: no list.
std::span<const float> ratedCurrents();
std::span<const float> alphaSteps();
std::span<const float> listedTaus(MeasuringUnit unit);

// Exactly 1 or exactly 5 amps.
bool ratedCurrentAllowed(float value);
float largestReach(float ratedCurrent);
bool reachAllowed(float value, float ratedCurrent);
bool offsetFractionAllowed(float value);
// For both the positive- and the zero-sequence reach angle.
bool reachAngleAllowed(float value);
bool k0Allowed(float value);
// MT/M3, MTG/M3G, M4 and M4G take only their listed angles, compared
// exactly; MOB takes a range; M1 and M1G have only their fixed angle.
bool tauAllowed(MeasuringUnit unit, float value);
// Exactly 5, 10 or 15 degrees.
bool alphaStepAllowed(float value);

// The multiple of step nearest to value: the single-precision quotient is
// rounded to the nearest whole number, an exact half to the even one, e.g.
// roundToStep(12.346f, 0.01f) == 12.35f, roundToStep(249.996f, 0.01f) == 250.
float roundToStep(float value, float step);

}  // namespace core
}  // namespace tvx
