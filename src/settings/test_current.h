#pragma once
#include "settings/measuring_unit.h"
#include "settings/unit_settings.h"

namespace tvx {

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
  float high;  // also the recommended test current
};
CurrentRange currentRangeEnds(float minimumCurrent, float voltageLimitedCurrent);
// The range for the unit and its derived fields. REQUIRES: deriveSettings
// was run.
CurrentRange currentRange(const UnitSettings& settings);

// The test current may miss either end of the range by one percent.
bool testCurrentAccepted(float current, CurrentRange range);

}  // namespace tvx
