#include "tables/offset_rows.h"

#include <cmath>

#include "settings/derived_settings.h"
#include "settings/test_current.h"
#include "tables/row_values.h"

namespace tvx {

namespace {

constexpr float kSmallestWrittenVolts = 0.1f;

struct OffsetTerms {
  const UnitSettings& settings;
  float k;  // 1 / sin(tau): normalises the quadratic

  // IT times the larger root of Z^2 + bZ + c = 0. The cosine of `forward`
  // weighs the forward reach, that of `reverse` the reverse reach; c is
  // never positive, so the root is real and the voltage never negative.
  float voltage(float c, float forward, float reverse) const {
    const float zt = settings.forwardTestReach;
    const float zb = settings.reverseTestReach;
    const float b = (zb * std::cos(radians(reverse)) - zt * std::cos(radians(forward))) * k;
    return (-b + std::sqrt(b * b - 4.0f * c)) * settings.testCurrent / 2.0f;
  }

  TestRow row(float beta, float testVoltage, float sideReach) const {
    const float load = settings.testCurrent * sideReach;
    const float pullBack = load == 0.0f ? 0.0f
                                        : reachPullBack(sideReach, settings.testCurrent,
                                                        pullBackVoltage(MeasuringUnit::M4));
    TestRow row = rowFromVoltage(beta, testVoltage, settings.angleReference, pullBack, 0.90f);
    row.written = !(row.nominalVolts < kSmallestWrittenVolts);
    return row;
  }
};

}  // namespace

std::vector<TestRow> buildOffsetRows(const UnitSettings& settings) {
  const float theta = settings.replicaAngle;
  const float tau = settings.tau;
  const float step = settings.alphaStep;
  const float zt = settings.forwardTestReach;
  const float zb = settings.reverseTestReach;
  const float delta = 90.0f - tau;
  const OffsetTerms terms{settings, 1.0f / std::sin(radians(tau))};
  std::vector<TestRow> rows;

  // Within 90 degrees of the replica angle, limits included, the forward
  // reach sets the pull-back; elsewhere the reverse reach does.
  const float firstC = -zt * std::cos(radians(delta)) * zb * terms.k;
  const float firstLimit = theta + 179.0f;
  const float firstSideTurn = theta + 90.0f;
  for (float beta = theta; beta <= firstLimit; beta += step) {
    const float psi = beta - theta;
    const float volts = terms.voltage(firstC, psi - delta, psi + delta);
    rows.push_back(terms.row(beta, volts, beta > firstSideTurn ? zb : zt));
  }

  const float secondC = -zt * std::cos(radians(tau - 90.0f)) * zb * terms.k;
  const float secondLimit = theta + 359.0f;
  const float secondSideTurn = theta + 270.0f;
  for (float beta = theta + 180.0f; beta <= secondLimit; beta += step) {
    const float psi = beta - theta;
    const float volts = terms.voltage(secondC, psi + delta, psi - delta);
    TestRow row = terms.row(beta, volts, beta < secondSideTurn ? zb : zt);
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

}  // namespace tvx
