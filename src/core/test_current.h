#pragma once
#include <optional>
#include <string_view>

#include "core/measuring_unit.h"
#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

// The voltage drop, per ampere and ohm of effective reach, that pulls the
// reach back: 0.294 for the phase units (M4 included), 0.22 for the ground
// units.
float pullBackVoltage(MeasuringUnit unit);
// The test voltage available: 120 V phase to phase, 69.3 V phase to ground.
float maxTestVoltage(MeasuringUnit unit);

// The pull-back fraction a test current causes:
// pullBackVoltage / (effectiveReach * current).
float reachPullBack(float effectiveReach, float current, float pullBackVoltage);

// The current at a 2 % pull-back, or, where that is not below 20 A, at the
// first of 2.5 %, 3 %, ... (up to about 80 %) whose current is below 20 A;
// the current of the last try when none is.
//   minimumTestCurrent(3, 0.294f) == 4.9      (2 %)
//   minimumTestCurrent(0.4f, 0.294f) == 18.375 (4 %)
float minimumTestCurrent(float effectiveReach, float pullBackVoltage);

// The largest impedance on a characteristic through the origin, scanned in
// steps of 5 degrees over both of its arcs.
float mhoPeakImpedance(float effectiveReach, float replicaAngle, float tau);
// The largest impedance on the offset characteristic through the forward
// and reverse test reaches, scanned in steps of 5 degrees.
float offsetPeakImpedance(float forwardTestReach, float reverseTestReach, float thetaZ1, float tau);
// The scan that fits settings.unitKind. REQUIRES: deriveSettings was run.
float peakImpedance(const UnitSettings& settings);

// The current at which the largest impedance needs all the test voltage,
// but never more than twice the rated current.
float voltageLimitedCurrent(float maxTestVoltage, float peakImpedance, float ratedCurrent);

struct CurrentRange {
  float low;
  float high;
};
CurrentRange currentRangeEnds(float minimumCurrent, float voltageLimitedCurrent);
// The range for the unit and its derived fields. REQUIRES: deriveSettings
// was run.
CurrentRange currentRange(const UnitSettings& settings);

// The test current may miss either end of the range by one percent.
bool withinTolerantRange(float current, CurrentRange range);

// A pull-back of 100 % or more leaves no voltage to test with: the table's
// pulled-back voltages would be zero or negative. The fraction is judged as
// the dialog shows it, to hundredths of a percent, so that no accepted
// current ever shows "100.00 %".
bool pullBackAllowed(float pullBack);

// The reach whose pull-back decides whether a current leaves the table any
// meaning: the effective reach, and for M4 the smaller of its test reaches
// that is not zero, since the rows on that side are pulled back the most.
// REQUIRES: deriveSettings was run.
float pullBackReach(const UnitSettings& settings);

// What an entered test current is checked against.
struct TestCurrentLimits {
  CurrentRange range;
  float pullBackReach;
  float pullBackVoltage;
};
// REQUIRES: deriveSettings was run.
TestCurrentLimits testCurrentLimits(const UnitSettings& settings);

// Within the tolerant range and with an allowed pull-back.
bool testCurrentAccepted(float current, const TestCurrentLimits& limits);

// Whether the reach that decides is M4's offset reach, not the effective one.
bool offsetReachDecides(const UnitSettings& settings, const TestCurrentLimits& limits);

// The current the dialog recommends, as it shows it and as it is accepted
// when typed back: the high end of the range shown to one decimal ("##.#")
// when that is accepted, else the accepted one-decimal value nearest to the
// high end. Where no one-decimal value is accepted (a range below 0.1 A),
// the nearest two-decimal one in the same four columns ("#.##").
struct RecommendedCurrent {
  float amps;             // the value of the text the mask shows
  std::string_view mask;  // "##.#" or "#.##"
};
// Absent when no such current is accepted: every current of the range pulls
// the reach back by 100 % or more.
std::optional<RecommendedCurrent> recommendedCurrent(const TestCurrentLimits& limits);

}  // namespace core
}  // namespace tvx
