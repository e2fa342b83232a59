#pragma once
#include <cmath>

#include "core/test_rows.h"
#include "core/unit_settings.h"

namespace tvx::testing {

// Tables for the plot tests, made from the geometry of the characteristic
// rather than from the relay formulas: a point at angle psi from the reach
// direction lies where the chord from the origin to the reach S is seen
// under the angle tau, at S * sin(tau + |psi|) / sin(tau). Rows run from
// q steps before the reach direction to q steps after it, q = (180 - tau) /
// step; the reach points along theta + 180 for M4G set Reverse.
inline TestTable mhoShapedTable(const UnitSettings& s, float scale) {
  constexpr float kRad = 57.2958f;
  TestTable table;
  const int q = static_cast<int>(std::lround(180 - s.tau)) / static_cast<int>(s.alphaStep);
  const float pullBack = 0.294f / (s.testCurrent * s.effectiveReach);
  const bool reverse =
      s.unitKind == MeasuringUnit::M4G && s.reachDirection == ReachDirection::Reverse;
  const float reach = reverse ? s.replicaAngle + 180 : s.replicaAngle;
  for (int k = -q; k <= q; ++k) {
    TestRow row;
    row.beta = reach + k * s.alphaStep;
    row.alpha = s.angleReference == AngleReference::PhaseToGround ? row.beta - 30 : row.beta;
    const float psi = std::abs(row.beta - reach);
    row.nominalVolts = scale * std::sin((s.tau + psi) / kRad) / std::sin(s.tau / kRad);
    row.pulledBackVolts = (1 - pullBack) * row.nominalVolts;
    table.rows.push_back(row);
  }
  return table;
}

// The M1 of the worked example: effective reach 10 ohms, theta 75, tau 90,
// 5 A, step 15, phase-to-phase.
inline UnitSettings workedExampleM1() {
  UnitSettings s;
  s.unitKind = MeasuringUnit::M1;
  s.effectiveReach = 10;
  s.replicaAngle = 75;
  s.thetaZ1 = 75;
  s.tau = 90;
  s.testCurrent = 5;
  s.alphaStep = 15;
  s.angleReference = AngleReference::PhaseToPhase;
  return s;
}

// M4 set Forward with no offset: rows from theta over the whole circle; the
// side away from the reach has voltage 0 (and is not written).
inline TestTable m4NoOffsetTable(const UnitSettings& s) {
  constexpr float kRad = 57.2958f;
  TestTable table;
  const float zt = s.forwardTestReach * s.testCurrent;
  for (float beta = s.replicaAngle; beta < s.replicaAngle + 360; beta += s.alphaStep) {
    TestRow row;
    row.beta = row.alpha = beta;
    row.nominalVolts = std::max(0.0f, zt * std::cos((beta - s.replicaAngle) / kRad));
    row.pulledBackVolts = row.nominalVolts;
    row.written = row.nominalVolts >= 0.1f;
    table.rows.push_back(row);
  }
  return table;
}

}  // namespace tvx::testing
