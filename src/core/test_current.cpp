#include "core/test_current.h"

#include <cmath>

#include "core/blanks.h"
#include "core/derived_settings.h"
#include "core/number_format.h"

namespace tvx {
inline namespace core {

namespace {
constexpr float kScanStep = 5.0f;
// The pull-back search runs over L = 1 - pull-back.
constexpr float kSearchStart = 0.98f;
constexpr float kSearchEnd = 0.2f;
constexpr float kSearchStep = 0.005f;
constexpr float kSearchCurrentLimit = 20.0f;
constexpr float kLowTolerance = 0.99f;
constexpr float kHighTolerance = 1.01f;
// The screen shows 100 x pull-back with the mask "##.##": from here on it
// would read 100.00.
constexpr float kShownPullBackCeiling = 99.995f;

float cosDegrees(float degrees) { return std::cos(radians(degrees)); }
}  // namespace

float pullBackVoltage(MeasuringUnit unit) { return isGroundUnit(unit) ? 0.22f : 0.294f; }

float maxTestVoltage(MeasuringUnit unit) { return isGroundUnit(unit) ? 69.3f : 120.0f; }

float reachPullBack(float effectiveReach, float current, float pullBackVoltage) {
  return pullBackFraction(effectiveReach, current, pullBackVoltage);
}

float minimumTestCurrent(float effectiveReach, float pullBackVoltage) {
  float current = 0.0f;
  for (float complement = kSearchStart; complement >= kSearchEnd;
       complement = complement - kSearchStep) {
    current = pullBackVoltage / (effectiveReach * (1.0f - complement));
    if (current < kSearchCurrentLimit) break;
  }
  return current;
}

float mhoPeakImpedance(float effectiveReach, float replicaAngle, float tau) {
  const float z = effectiveReach;
  const float theta = replicaAngle;
  const float tilt = cosDegrees(90.0f - tau);
  float peak = 0.0f;
  // The first arc starts a whole number of steps below theta.
  const int steps = static_cast<int>(std::nearbyint(180.0f - tau)) / 5;
  const float firstStart = theta - kScanStep * static_cast<float>(steps);
  const float firstEnd = 1.05f * theta;
  for (float alpha = firstStart; alpha <= firstEnd; alpha += kScanStep) {
    const float v = z * cosDegrees(alpha - theta - tau + 90.0f) / tilt;
    if (v > peak) peak = v;
  }
  const float secondEnd = theta - tau + 180.0f;
  for (float alpha = theta; alpha <= secondEnd; alpha += kScanStep) {
    const float v = z * cosDegrees(alpha - theta + tau - 90.0f) / tilt;
    if (v > peak) peak = v;
  }
  return peak;
}

float offsetPeakImpedance(float forwardTestReach, float reverseTestReach, float thetaZ1,
                          float tau) {
  const float zt = forwardTestReach;
  const float zb = reverseTestReach;
  const float theta = thetaZ1;
  const float inverseSine = 1.0f / std::sin(radians(tau));
  const float c = -zt * cosDegrees(90.0f - tau) * zb * inverseSine;
  float peak = 0.0f;
  // The positive root of z^2 + b z + c = 0; c <= 0 keeps it real.
  auto consider = [&](float b) {
    const float v = (-b + std::sqrt(b * b - 4.0f * c)) / 2.0f;
    if (v > peak) peak = v;
  };
  const float firstEnd = theta + 179.0f;
  for (float alpha = theta; alpha <= firstEnd; alpha += kScanStep) {
    consider((zb * cosDegrees(alpha - theta + 90.0f - tau) -
              zt * cosDegrees(alpha - theta - 90.0f + tau)) *
             inverseSine);
  }
  const float secondEnd = theta + 270.0f;
  for (float alpha = theta + 180.0f; alpha <= secondEnd; alpha += kScanStep) {
    consider((zb * cosDegrees(alpha - theta - 90.0f + tau) -
              zt * cosDegrees(alpha - theta + 90.0f - tau)) *
             inverseSine);
  }
  return peak;
}

float peakImpedance(const UnitSettings& s) {
  if (s.unitKind == MeasuringUnit::M4) {
    return offsetPeakImpedance(s.forwardTestReach, s.reverseTestReach, s.thetaZ1, s.tau);
  }
  return mhoPeakImpedance(s.effectiveReach, s.replicaAngle, s.tau);
}

float voltageLimitedCurrent(float maxTestVoltage, float peakImpedance, float ratedCurrent) {
  const float current = maxTestVoltage / peakImpedance;
  const float cap = 2.0f * ratedCurrent;
  return cap < current ? cap : current;
}

CurrentRange currentRangeEnds(float minimumCurrent, float voltageLimitedCurrent) {
  if (minimumCurrent > voltageLimitedCurrent) {
    // A lower end of exactly 10 A (the cap of a 5 A relay) opens the range
    // up to 20 A.
    const float high = voltageLimitedCurrent == 10.0f ? 20.0f : minimumCurrent;
    return {voltageLimitedCurrent, high};
  }
  return {minimumCurrent, voltageLimitedCurrent};
}

CurrentRange currentRange(const UnitSettings& s) {
  const float peak = peakImpedance(s);
  const float limited = voltageLimitedCurrent(maxTestVoltage(s.unitKind), peak, s.ratedCurrent);
  const float minimum = minimumTestCurrent(s.effectiveReach, pullBackVoltage(s.unitKind));
  return currentRangeEnds(minimum, limited);
}

bool withinTolerantRange(float current, CurrentRange range) {
  return current >= kLowTolerance * range.low && current <= kHighTolerance * range.high;
}

bool pullBackAllowed(float pullBack) { return 100.0f * pullBack < kShownPullBackCeiling; }

float pullBackReach(const UnitSettings& s) {
  if (s.unitKind != MeasuringUnit::M4) return s.effectiveReach;
  // Without an offset one test reach is zero and its rows have no pull-back.
  if (s.forwardTestReach == 0.0f) return s.reverseTestReach;
  if (s.reverseTestReach == 0.0f) return s.forwardTestReach;
  return std::fmin(s.forwardTestReach, s.reverseTestReach);
}

TestCurrentLimits testCurrentLimits(const UnitSettings& s) {
  return {currentRange(s), pullBackReach(s), pullBackVoltage(s.unitKind)};
}

bool testCurrentAccepted(float current, const TestCurrentLimits& limits) {
  return withinTolerantRange(current, limits.range) &&
         pullBackAllowed(reachPullBack(limits.pullBackReach, current, limits.pullBackVoltage));
}

bool offsetReachDecides(const UnitSettings& settings, const TestCurrentLimits& limits) {
  return limits.pullBackReach != settings.effectiveReach;
}

namespace {

// The high end as a mask shows it, read back as a typed number.
float shownValue(float amps, std::string_view mask) {
  return core::parseNumber(withoutLeadingBlanks(formatMask(amps, mask), " %")).value_or(0.0f);
}

// The accepted value of `scale` steps per ampere nearest to the high end:
// the high end as shown when that is accepted, else the nearest one found
// from the top of the tolerant range down.
std::optional<float> nearestAccepted(const TestCurrentLimits& limits, std::string_view mask,
                                     float scale) {
  const float high = limits.range.high;
  const float shown = shownValue(high, mask);
  if (testCurrentAccepted(shown, limits)) return shown;
  std::optional<float> best;
  const float top = std::ceil(kHighTolerance * high * scale);
  const float bottom = std::floor(kLowTolerance * limits.range.low * scale);
  for (float step = top; step >= bottom && step > 0.0f; step -= 1.0f) {
    // A quotient of whole numbers is the float nearest to the decimal, just
    // as the typed text reads.
    const float amps = step / scale;
    if (!testCurrentAccepted(amps, limits)) continue;
    if (!best || std::fabs(amps - high) < std::fabs(*best - high)) best = amps;
  }
  return best;
}

}  // namespace

std::optional<RecommendedCurrent> recommendedCurrent(const TestCurrentLimits& limits) {
  if (const auto amps = nearestAccepted(limits, "##.#", 10.0f))
    return RecommendedCurrent{*amps, "##.#"};
  if (const auto amps = nearestAccepted(limits, "#.##", 100.0f))
    return RecommendedCurrent{*amps, "#.##"};
  return std::nullopt;
}

}  // namespace core
}  // namespace tvx
