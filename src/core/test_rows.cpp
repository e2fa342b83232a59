/*
 * Builds the rows of a unit's test-voltage table, and the single row on the line of its reach. M4
 * takes the offset path; every other unit takes the mho path, which splits again into forward and
 * reverse. Each path steps the diagram angle, asks the arc or half that covers it for the balance
 * voltage, and hands both to rowFromVoltage, where the nominal, pulled-back and limit voltages are
 * worked out. Wrapping the shown reading and marking a row as not written come afterwards, in the
 * path that needs them.
 */
#include "core/test_rows.h"

#include <cmath>

#include "core/characteristic_voltages.h"
#include "core/derived_settings.h"
#include "core/test_current.h"

namespace tvx {
inline namespace core {

TestRow rowFromVoltage(float beta, float testVoltage, AngleReference reference, float pullBack,
                       float lowFactor) {
  TestRow row;
  row.beta = beta;
  row.nominalVolts = referredVoltage(testVoltage, reference);
  row.alpha = reference == AngleReference::PhaseToGround ? beta - 30.0f : beta;
  row.shownAlpha = row.alpha;
  row.pulledBackVolts = pulledBack(row.nominalVolts, pullBack);
  // From 49.71 V pulled back, a factor of 0.95 gives 47.22 V and 0.90 gives 44.74 V; the high end
  // is 52.19 V either way.
  row.lowVolts = lowFactor * row.pulledBackVolts;
  row.highVolts = 1.05f * row.pulledBackVolts;
  return row;
}

namespace {

// Every angle below is a float that is rounded after each addition and
// compared with a limit that was itself rounded to a float: the row count
// at the ends of the range depends on exactly that.
struct MhoTerms {
  float theta;
  float tau;
  float step;
  float pullBack;
  MhoVoltages<float> voltages;
  // Held by reference, so the terms must not outlive the settings given to termsOf.
  const UnitSettings& settings;

  TestRow row(float beta, float testVoltage) const {
    return rowFromVoltage(beta, testVoltage, settings.angleReference, pullBack, 0.95f);
  }
};

void addForwardRows(const MhoTerms& t, std::vector<TestRow>& rows) {
  // In exact terms this is 180 - tau. The sum is rounded first because a result just under 90
  // would be cut to 89 by the cast below, and a step of 15 would then lose its lowest row.
  const float span = std::nearbyint(t.theta - (t.theta + t.tau - 180.0f));
  // Whole steps that fit below the replica angle; the step must be at least 1, since its whole
  // part is the divisor. Replica angle 75, tau 90 and step 15 give 90 / 15 = 6, so the first row
  // is at 75 - 90 = -15.
  const int q = static_cast<int>(span) / static_cast<int>(t.step);
  const float first = t.theta - static_cast<float>(q) * t.step;

  // 1.05 theta lies between theta and theta + step for every allowed theta,
  // so the first arc ends on the replica angle itself.
  const float firstLimit = 1.05f * t.theta;
  for (float beta = first; beta <= firstLimit; beta += t.step)
    rows.push_back(t.row(beta, t.voltages.firstArc(beta)));

  const float secondLimit = t.theta - t.tau + 180.0f;
  // Starts one step past the replica angle, whose row the first arc has already added: 90 to 165
  // in the example, six rows after the first seven.
  for (float beta = t.theta + t.step; beta <= secondLimit; beta += t.step)
    rows.push_back(t.row(beta, t.voltages.secondArc(beta)));
}

// Steps up from theta + tau, so theta + 180 is a row only if tau leaves a whole number of steps.
// The arc voltages are negated because these angles lie half a turn from the forward ones.
void addReverseRows(const MhoTerms& t, std::vector<TestRow>& rows) {
  const float firstLimit = t.theta + 180.0f;
  for (float beta = t.theta + t.tau; beta <= firstLimit; beta += t.step)
    rows.push_back(t.row(beta, -t.voltages.firstArc(beta)));

  const float secondLimit = t.theta + 360.0f - t.tau;
  // Restarts from theta + 180 rather than from the last row above, so the gap between the arcs can
  // differ from one step.
  for (float beta = t.theta + 180.0f + t.step; beta <= secondLimit; beta += t.step) {
    TestRow row = t.row(beta, -t.voltages.secondArc(beta));
    if (row.alpha > 360.0f) row.shownAlpha = row.alpha - 360.0f;
    rows.push_back(row);
  }
}

MhoTerms termsOf(const UnitSettings& settings) {
  return MhoTerms{
      settings.replicaAngle,
      settings.tau,
      settings.alphaStep,
      reachPullBack(settings.effectiveReach, settings.testCurrent,
                    pullBackVoltage(settings.unitKind)),
      {settings.replicaAngle, settings.tau, settings.effectiveReach, settings.testCurrent},
      settings,
  };
}

constexpr float kSmallestWrittenVolts = 0.1f;

// The pull-back of a row follows the reach on its side.
TestRow offsetRow(const UnitSettings& settings, float beta, float testVoltage, float sideReach) {
  const float load = settings.testCurrent * sideReach;
  // A reach of zero on this side gets no pull-back, and reachPullBack is not called for it.
  const float pullBack = load == 0.0f ? 0.0f
                                      : reachPullBack(sideReach, settings.testCurrent,
                                                      pullBackVoltage(MeasuringUnit::M4));
  TestRow row = rowFromVoltage(beta, testVoltage, settings.angleReference, pullBack, 0.90f);
  // Judged on the unrounded nominal voltage, after any division by root 3; exactly 0.1 V is still
  // written.
  row.written = !(row.nominalVolts < kSmallestWrittenVolts);
  return row;
}

}  // namespace

std::vector<TestRow> buildMhoRows(const UnitSettings& settings) {
  const MhoTerms terms = termsOf(settings);
  std::vector<TestRow> rows;
  // The direction counts for M4G alone; other units get forward rows whatever it says.
  if (settings.unitKind == MeasuringUnit::M4G && settings.reachDirection == ReachDirection::Reverse)
    addReverseRows(terms, rows);
  else
    addForwardRows(terms, rows);
  return rows;
}

TestRow mhoReachRow(const UnitSettings& settings) {
  const MhoTerms t = termsOf(settings);
  if (settings.unitKind == MeasuringUnit::M4G &&
      settings.reachDirection == ReachDirection::Reverse) {
    const float beta = t.theta + 180.0f;
    return t.row(beta, -t.voltages.firstArc(beta));
  }
  return t.row(t.theta, t.voltages.firstArc(t.theta));
}

std::vector<TestRow> buildOffsetRows(const UnitSettings& settings) {
  const float theta = settings.replicaAngle;
  const float step = settings.alphaStep;
  const float zt = settings.forwardTestReach;
  const float zb = settings.reverseTestReach;
  const OffsetVoltages<float> voltages{theta, settings.tau, zt, zb, settings.testCurrent};
  std::vector<TestRow> rows;

  // Within 90 degrees of the replica angle, limits included, the forward
  // reach sets the pull-back; elsewhere the reverse reach does.
  const float firstLimit = theta + 179.0f;
  const float firstSideTurn = theta + 90.0f;
  for (float beta = theta; beta <= firstLimit; beta += step)
    rows.push_back(
        offsetRow(settings, beta, voltages.firstHalf(beta), beta > firstSideTurn ? zb : zt));

  const float secondLimit = theta + 359.0f;
  const float secondSideTurn = theta + 270.0f;
  for (float beta = theta + 180.0f; beta <= secondLimit; beta += step) {
    TestRow row =
        offsetRow(settings, beta, voltages.secondHalf(beta), beta < secondSideTurn ? zb : zt);
    // Decided by the diagram angle, not the reading as in addReverseRows: with V[phi-G], 375 has
    // the reading 345 and is shown as -15.
    if (beta > 360.0f) row.shownAlpha = row.alpha - 360.0f;
    rows.push_back(row);
  }
  return rows;
}

TestRow offsetReachRow(const UnitSettings& settings) {
  const std::vector<TestRow> rows = buildOffsetRows(settings);
  // Both halves have as many rows.
  return settings.reachDirection == ReachDirection::Reverse ? rows[rows.size() / 2] : rows.front();
}

std::vector<TestRow> buildTableRows(const UnitSettings& settings) {
  if (settings.unitKind == MeasuringUnit::M4) return buildOffsetRows(settings);
  return buildMhoRows(settings);
}

TestRow buildReachRow(const UnitSettings& settings) {
  if (settings.unitKind == MeasuringUnit::M4) return offsetReachRow(settings);
  return mhoReachRow(settings);
}

float timingShotVolts(const UnitSettings& settings, float fraction) {
  return fraction * buildReachRow(settings).pulledBackVolts;
}

}  // namespace core
}  // namespace tvx
