/*
 * Decides whether a typed setting may be stored, and rounds a value to its step. The predicates
 * compare against either a fixed list or an inclusive range and only answer yes or no, so rounding
 * is a separate call to make after the check. The reach check also needs the rated current, which
 * has to be settled first.
 */
#include "core/settings_rules.h"

#include <algorithm>
#include <cmath>

namespace tvx {
inline namespace core {

namespace {
constexpr float kRatedCurrents[] = {1.0f, 5.0f};
constexpr float kAlphaSteps[] = {5.0f, 10.0f, 15.0f};
constexpr float kThreeTaus[] = {90.0f, 105.0f, 120.0f};
constexpr float kSixTaus[] = {80.0f, 90.0f, 95.0f, 105.0f, 110.0f, 120.0f};

// Compared exactly: 104.99 is not 105.
bool listed(std::span<const float> values, float value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}
}  // namespace

// The spans point at constant arrays with static storage, so callers may keep them.
std::span<const float> ratedCurrents() { return kRatedCurrents; }
std::span<const float> alphaSteps() { return kAlphaSteps; }

std::span<const float> listedTaus(MeasuringUnit unit) {
  switch (unit) {
    case MeasuringUnit::MT_M3:
    case MeasuringUnit::MTG_M3G:
      return kThreeTaus;
    case MeasuringUnit::M4:
    case MeasuringUnit::M4G:
      return kSixTaus;
    case MeasuringUnit::MOB:
    case MeasuringUnit::M1:
    case MeasuringUnit::M1G:
      break;
  }
  // An empty span means the unit has no list, not that it refuses every angle; tauAllowed judges
  // those units without it.
  return {};
}

bool ratedCurrentAllowed(float value) { return listed(kRatedCurrents, value); }

float largestReach(float ratedCurrent) { return kReachCeilingNumerator / ratedCurrent; }

// At 5 A, 50.004 is refused although roundToStep would bring it to 50. NaN fails both comparisons.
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
    case MeasuringUnit::M4:
    case MeasuringUnit::M4G:
      return listed(listedTaus(unit), value);
    case MeasuringUnit::MOB:
      return value >= kSmallestMobTau && value <= kLargestMobTau;
    case MeasuringUnit::M1:
    case MeasuringUnit::M1G:
      return value == kFixedTau;
  }
  return false;
}

bool alphaStepAllowed(float value) { return listed(kAlphaSteps, value); }

float roundToStep(float value, float step) {
  // The step must not be zero. With a step of 1, 2.5 gives 2 and 3.5 gives 4.
  const float quotient = value / step;
  // nearbyint follows the default rounding mode: nearest, halves to even.
  const float whole = std::nearbyint(quotient);
  return whole * step;
}

}  // namespace core
}  // namespace tvx
