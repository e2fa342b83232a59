/*
 * Turns the settings and the finished table into the geometry of the R-X diagram, in volts.
 * planCharacteristic places the points of the rows, then the two ends of the characteristic's
 * axis, and last fits a circle for each arc through both ends and the balance point of one chosen
 * row. The phase-to-ground reference changes two things together: reaches are divided by the
 * square root of 3 and row angles turned by 30 degrees.
 */
#include "core/plot_plan.h"

#include <cmath>

namespace tvx {
inline namespace core {

namespace {

constexpr float kDegreesPerRadian = 57.2958f;

PlanePoint polar(float length, float degrees) {
  const float radians = degrees / kDegreesPerRadian;
  return PlanePoint{length * std::cos(radians), length * std::sin(radians)};
}

// A reach in volts: ohms times the test current, with the phase-to-ground
// reference a phase unit's reach taken line to neutral.
float reachVolts(float ohms, const UnitSettings& s) {
  if (s.angleReference == AngleReference::PhaseToGround)
    return ohms / std::sqrt(3.0f) * s.testCurrent;
  return ohms * s.testCurrent;
}

// The whole number nearest to x, halves to the even neighbour.
int nearest(float x) { return static_cast<int>(std::nearbyint(x)); }

// Adds one turn at most, so the argument must be above -360: -10 becomes 350.
float positiveAngle(float degrees) { return degrees < 0 ? degrees + 360 : degrees; }

}  // namespace

float diagramAngle(const UnitSettings& s, const TestRow& row) {
  return s.angleReference == AngleReference::PhaseToGround ? row.alpha + 30 : row.alpha;
}

double voltsPerOhm(const UnitSettings& s) {
  const double amps = s.testCurrent;
  return s.angleReference == AngleReference::PhaseToGround ? amps / std::sqrt(3.0) : amps;
}

PlanePoint diagramPoint(float volts, float degrees) { return polar(volts, degrees); }

PlotPlan planCharacteristic(const UnitSettings& s, const TestTable& table) {
  PlotPlan plan;
  const MeasuringUnit unit = s.unitKind;
  const float theta = s.replicaAngle;
  const float tau = s.tau;
  plan.scale = reachVolts(s.effectiveReach, s);
  // The direction counts only for units that have one; the others are laid out forward whatever
  // the setting holds.
  const bool reverse = hasReachDirection(unit) && s.reachDirection == ReachDirection::Reverse;
  plan.layout = reverse ? PlotLayout::Reverse : PlotLayout::Forward;

  // Both lists get one entry for each row in table order; walkPlot reads them with a single index.
  for (const TestRow& row : table.rows) {
    const float beta = diagramAngle(s, row);
    plan.balancePoints.push_back(diagramPoint(row.nominalVolts, beta));
    plan.pulledBackPoints.push_back(diagramPoint(row.pulledBackVolts, beta));
  }

  const PlanePoint origin{0, 0};
  PlanePoint forwardReach = polar(plan.scale, theta);
  // The negative length puts this point opposite theta, half a turn away.
  PlanePoint reverseReach = polar(-plan.scale, theta);
  if (unit == MeasuringUnit::M4) {
    forwardReach = polar(reachVolts(s.forwardTestReach, s), theta);
    reverseReach = polar(-reachVolts(s.reverseTestReach, s), theta);
  }

  const float n = static_cast<float>(table.rowCount());
  int rowA = 0, rowB = 0;
  if (unit == MeasuringUnit::M4 && !reverse) {
    plan.axisStart = reverseReach;
    plan.axisEnd = forwardReach;
    // Row numbers count from 1. This is the third row from the end, the counterpart of row 3.
    rowA = table.rowCount() - 2;
    rowB = 3;
  } else if (unit == MeasuringUnit::M4) {
    plan.axisStart = forwardReach;
    plan.axisEnd = reverseReach;
    // With 13 rows these are 8.5 and 4.5, which round to the even rows 8 and 4.
    rowA = nearest(n / 2 + 2);
    rowB = nearest(n / 2 - 2);
  } else if (unit == MeasuringUnit::M4G && reverse) {
    plan.axisStart = origin;
    plan.axisEnd = reverseReach;
    rowA = nearest(3 * n / 4);
    rowB = nearest(n / 4);
  } else {
    plan.axisStart = origin;
    plan.axisEnd = forwardReach;
    rowA = nearest(n / 4);
    rowB = nearest(3 * n / 4);
  }

  auto arcThrough = [&](int row, float start, float end) -> std::optional<PlotArc> {
    // A very short table can put the row outside it: with 2 rows, forward M4 asks for row 0. The
    // test also guards the index below.
    if (row < 1 || row > table.rowCount()) return std::nullopt;
    auto circle = circleThroughPoints(plan.axisStart, plan.balancePoints[row - 1], plan.axisEnd);
    if (!circle) return std::nullopt;
    return PlotArc{*circle, positiveAngle(start), positiveAngle(end)};
  };
  // Each arc sweeps 360 - 2 * tau degrees. With theta 75 and tau 90, A runs from 255 to 75 and B
  // from 75 to 255, which are two half circles.
  plan.arcA = arcThrough(rowA, theta + 90 + tau, 90 - tau + theta);
  plan.arcB = arcThrough(rowB, theta - 90 + tau, theta - tau + 270);
  return plan;
}

}  // namespace core
}  // namespace tvx
