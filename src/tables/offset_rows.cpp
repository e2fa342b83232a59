/*
 * Steps once around the diagram in two halves, one starting at the replica angle and one 180
 * degrees beyond it, and turns each angle's voltage into a row through offsetRow. The row on the
 * line of the reach is picked out of the same finished table, so the two cannot differ.
 */
#include "tables/offset_rows.h"

#include <cmath>

#include "settings/derived_settings.h"
#include "settings/test_current.h"
#include "tables/characteristic_voltages.h"
#include "tables/row_values.h"

namespace tvx {

namespace {

constexpr float kSmallestWrittenVolts = 0.1f;

// The pull-back of a row follows the reach on its side.
TestRow offsetRow(const UnitSettings& settings, float beta, float testVoltage, float sideReach) {
  // Without load there is nothing to pull back, and reachPullBack is not called with a zero reach
  // or current.
  const float load = settings.testCurrent * sideReach;
  const float pullBack = load == 0.0f ? 0.0f
                                      : reachPullBack(sideReach, settings.testCurrent,
                                                      pullBackVoltage(MeasuringUnit::M4));
  TestRow row = rowFromVoltage(beta, testVoltage, settings.angleReference, pullBack, 0.90f);
  // Negated so that a voltage that is not a number still counts as written.
  row.written = !(row.nominalVolts < kSmallestWrittenVolts);
  return row;
}

}  // namespace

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
  // With a replica angle of 75 and step 15, rows 75 to 165 use zt, 180 to 330 use zb, and 345 to
  // 420 use zt again.
  const float firstSideTurn = theta + 90.0f;
  for (float beta = theta; beta <= firstLimit; beta += step)
    rows.push_back(
        offsetRow(settings, beta, voltages.firstHalf(beta), beta > firstSideTurn ? zb : zt));

  const float secondLimit = theta + 359.0f;
  const float secondSideTurn = theta + 270.0f;
  for (float beta = theta + 180.0f; beta <= secondLimit; beta += step) {
    TestRow row =
        offsetRow(settings, beta, voltages.secondHalf(beta), beta < secondSideTurn ? zb : zt);
    // The test is on the diagram angle, not the reading: beta 375 referred to ground has alpha 345
    // and is shown as -15.
    if (beta > 360.0f) row.shownAlpha = row.alpha - 360.0f;
    rows.push_back(row);
  }
  return rows;
}

// With 24 rows, index 12 is the first row of the second half.
TestRow offsetReachRow(const UnitSettings& settings) {
  const std::vector<TestRow> rows = buildOffsetRows(settings);
  // Both halves have as many rows.
  return settings.reachDirection == ReachDirection::Reverse ? rows[rows.size() / 2] : rows.front();
}

}  // namespace tvx
