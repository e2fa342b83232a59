/*
 * Feeds unit settings and a test table to planCharacteristic and checks the geometry of the
 * returned plan. The settings decide the layout, the axis line and the arc angles, while the table
 * rows become balance points, and certain rows fix the circles of the two arcs. Coordinates are
 * volts in the plane, with a row's voltage as radius and its diagram angle beta as direction. Each
 * test starts from workedExampleM1 and overrides fields before planning.
 */
#include "core/plot_plan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plot/plot_tables.h"

namespace tvx {
namespace {

using testing::m4NoOffsetTable;
using testing::mhoShapedTable;
using testing::workedExampleM1;

TEST(PlotPlan, WorkedExampleM1) {
  UnitSettings s = workedExampleM1();
  PlotPlan plan = planCharacteristic(s, mhoShapedTable(s, 50));
  EXPECT_FLOAT_EQ(plan.scale, 50);
  EXPECT_EQ(plan.layout, PlotLayout::Forward);
  ASSERT_EQ(plan.balancePoints.size(), 13u);
  // A tolerance of zero demands the exact origin. The other end is 50 V at 75 degrees: 50 * cos 75
  // = 12.94 and 50 * sin 75 = 48.30.
  EXPECT_NEAR(plan.axisStart.x, 0, 0);
  EXPECT_NEAR(plan.axisEnd.x, 12.94, 0.005);
  EXPECT_NEAR(plan.axisEnd.y, 48.30, 0.005);
  ASSERT_TRUE(plan.arcA && plan.arcB);
  // The axis line is the diameter of this circle, so the centre is half its end point and the
  // radius is 50 / 2 = 25. Both arcs share it here; they differ in their angles.
  for (const PlotArc& arc : {*plan.arcA, *plan.arcB}) {
    EXPECT_NEAR(arc.circle.centre.x, 6.47, 0.005);
    EXPECT_NEAR(arc.circle.centre.y, 24.15, 0.005);
    EXPECT_NEAR(arc.circle.radius, 25, 0.005);
  }
  EXPECT_FLOAT_EQ(plan.arcA->startDegrees, 255);
  EXPECT_FLOAT_EQ(plan.arcA->endDegrees, 75);
  EXPECT_FLOAT_EQ(plan.arcB->startDegrees, 75);
  EXPECT_FLOAT_EQ(plan.arcB->endDegrees, 255);
  // Every balance point of a tau-90 unit lies on that one circle.
  for (const PlanePoint& b : plan.balancePoints)
    EXPECT_NEAR(std::hypot(b.x - 6.47, b.y - 24.15), 25, 0.01);
}

TEST(PlotPlan, PhaseToGroundKeepsTheShapeAtTheSmallerScale) {
  UnitSettings s = workedExampleM1();
  s.angleReference = AngleReference::PhaseToGround;
  // Same reach and volts per ohm as the 50 V example, divided by the square root of 3: about 28.87
  // V.
  const float scale = 10 / std::sqrt(3.0f) * 5;
  PlotPlan plan = planCharacteristic(s, mhoShapedTable(s, scale));
  EXPECT_NEAR(plan.scale, 28.87, 0.005);
  // The row of alpha 45 is drawn at beta 75: on the axis line, at S.
  EXPECT_NEAR(plan.balancePoints[6].x, scale * std::cos(75 / 57.2958f), 1e-4);
  EXPECT_NEAR(plan.balancePoints[6].y, scale * std::sin(75 / 57.2958f), 1e-4);
  ASSERT_TRUE(plan.arcA);
  // The axis line is still the diameter, so the radius shrinks along with the scale.
  EXPECT_NEAR(plan.arcA->circle.radius, scale / 2, 0.005);
}

struct ArcAngleCase {
  MeasuringUnit unit;
  float theta, tau;
  float startA, endA, startB, endB;
};

// The expected angles fit theta + 90 + tau and theta + 90 - tau for arc A, and theta - 90 + tau
// and theta - 90 - tau for arc B, with 360 added to a negative result. For theta 45 and tau 30 arc
// A gets 165 and 105, and arc B's -15 and -75 become 345 and 285.
TEST(PlotPlan, ArcAnglesWithNegativeStartsTurnedPositive) {
  const ArcAngleCase cases[] = {
      {MeasuringUnit::MOB, 45, 30, 165, 105, 345, 285},
      {MeasuringUnit::MT_M3, 75, 120, 285, 45, 105, 225},
      {MeasuringUnit::M1, 75, 90, 255, 75, 75, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tau);
    UnitSettings s = workedExampleM1();
    s.unitKind = c.unit;
    s.replicaAngle = c.theta;
    s.tau = c.tau;
    PlotPlan plan = planCharacteristic(s, mhoShapedTable(s, 50));
    ASSERT_TRUE(plan.arcA && plan.arcB);
    EXPECT_FLOAT_EQ(plan.arcA->startDegrees, c.startA);
    EXPECT_FLOAT_EQ(plan.arcA->endDegrees, c.endA);
    EXPECT_FLOAT_EQ(plan.arcB->startDegrees, c.startB);
    EXPECT_FLOAT_EQ(plan.arcB->endDegrees, c.endB);
  }
}

TEST(PlotPlan, M4ForwardWithoutOffsetStartsTheAxisAtTheOrigin) {
  UnitSettings s = workedExampleM1();
  s.unitKind = MeasuringUnit::M4;
  s.reachDirection = ReachDirection::Forward;
  s.forwardTestReach = 10;
  // A zero reverse reach is what puts the start of the M4 axis at the origin; the forward reach of
  // 10 puts its end at 50 V.
  s.reverseTestReach = 0;
  TestTable table = m4NoOffsetTable(s);
  // The row for arc A is counted from the end of the table, so the circles expected below depend
  // on this count.
  ASSERT_EQ(table.rowCount(), 24);
  PlotPlan plan = planCharacteristic(s, table);
  EXPECT_EQ(plan.layout, PlotLayout::Forward);
  EXPECT_EQ(plan.axisStart.x, 0);
  EXPECT_EQ(plan.axisStart.y, 0);
  EXPECT_NEAR(plan.axisEnd.x, 12.94, 0.005);
  EXPECT_NEAR(plan.axisEnd.y, 48.30, 0.005);
  // Arc A through row n - 2 (beta 315 + 75), arc B through row 3 (beta 105):
  // both on the circle over the axis line.
  ASSERT_TRUE(plan.arcA && plan.arcB);
  for (const PlotArc& arc : {*plan.arcA, *plan.arcB}) {
    EXPECT_NEAR(arc.circle.centre.x, 6.47, 0.005);
    EXPECT_NEAR(arc.circle.centre.y, 24.15, 0.005);
    EXPECT_NEAR(arc.circle.radius, 25, 0.005);
  }
}

// One unit and direction with the layout, arc rows and axis start they should lead to.
struct LayoutCase {
  const char* name;
  MeasuringUnit unit;
  ReachDirection direction;
  PlotLayout layout;
  int rowA, rowB;  // 1-based rows the arcs pass through, for 24 rows
  bool startsAtOrigin;
};

// M4 and M4G follow the reach direction, but M1 gets the forward layout even when the direction is
// set to reverse. Of these cases only M4 reverse has an axis that starts away from the origin, at
// its forward reach.
TEST(PlotPlan, LayoutAndArcRowsByUnit) {
  const LayoutCase cases[] = {
      {"M4 reverse", MeasuringUnit::M4, ReachDirection::Reverse, PlotLayout::Reverse, 14, 10,
       false},
      {"M4G reverse", MeasuringUnit::M4G, ReachDirection::Reverse, PlotLayout::Reverse, 18, 6,
       true},
      {"M4G forward", MeasuringUnit::M4G, ReachDirection::Forward, PlotLayout::Forward, 6, 18,
       true},
      {"M1 after an M4 reverse run", MeasuringUnit::M1, ReachDirection::Reverse,
       PlotLayout::Forward, 6, 18, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UnitSettings s = workedExampleM1();
    s.unitKind = c.unit;
    s.reachDirection = c.direction;
    s.forwardTestReach = 1;
    s.reverseTestReach = 10;
    // 24 rows on a circle of diameter 40 through the origin, each at a
    // different place, so the row an arc goes through shows in its circle.
    TestTable table;
    for (int k = 0; k < 24; ++k) {
      TestRow row;
      row.alpha = row.beta = 80 + 7.5f * k;
      // The added k moves each row a volt further off the circle than the one before. On an exact
      // circle through the origin a wrong row could give the same arc and go unnoticed.
      row.nominalVolts = row.pulledBackVolts =
          40 * std::abs(std::cos((row.beta - 170) / 57.2958f)) + k;
      table.rows.push_back(row);
    }
    PlotPlan plan = planCharacteristic(s, table);
    EXPECT_EQ(plan.layout, c.layout);
    EXPECT_EQ(plan.axisStart.x == 0 && plan.axisStart.y == 0, c.startsAtOrigin);
    ASSERT_TRUE(plan.arcA && plan.arcB);
    // A row counts as passed through when its distance from the arc's centre matches the radius to
    // 0.001. Rows are counted from 1 and balancePoints from 0, hence row - 1.
    auto through = [&](const PlotArc& arc, int row) {
      const PlanePoint& b = plan.balancePoints[row - 1];
      return std::abs(std::hypot(b.x - arc.circle.centre.x, b.y - arc.circle.centre.y) -
                      arc.circle.radius) < 1e-3;
    };
    EXPECT_TRUE(through(*plan.arcA, c.rowA));
    EXPECT_TRUE(through(*plan.arcB, c.rowB));
  }
}

// A reverse reach points to 75 + 180 = 255 degrees, so both coordinates of the axis end turn
// negative.
TEST(PlotPlan, ReverseReachPoints) {
  UnitSettings s = workedExampleM1();
  s.unitKind = MeasuringUnit::M4G;
  s.reachDirection = ReachDirection::Reverse;
  PlotPlan plan = planCharacteristic(s, mhoShapedTable(s, 50));
  EXPECT_NEAR(plan.axisEnd.x, -12.94, 0.005);
  EXPECT_NEAR(plan.axisEnd.y, -48.30, 0.005);

  s.unitKind = MeasuringUnit::M4;
  s.forwardTestReach = 2;
  s.reverseTestReach = 10;
  s.angleReference = AngleReference::PhaseToGround;
  plan = planCharacteristic(s, mhoShapedTable(s, 50));
  // The M4 axis joins both reaches: it starts at the forward one, about 5.77 V at 75 degrees, and
  // ends at the reverse one, about 28.87 V on the opposite side.
  const float f = 2 / std::sqrt(3.0f) * 5, r = 10 / std::sqrt(3.0f) * 5;
  EXPECT_NEAR(plan.axisStart.x, f * std::cos(75 / 57.2958f), 1e-4);
  EXPECT_NEAR(plan.axisEnd.y, -r * std::sin(75 / 57.2958f), 1e-4);
}

// Two rows are too few to hold the rows the arcs pass through. Both arcs must then come back
// empty, while the balance points are still given, one for each row.
TEST(PlotPlan, ATableTooShortForAnArcLeavesItOut) {
  UnitSettings s = workedExampleM1();
  s.unitKind = MeasuringUnit::M4;
  s.forwardTestReach = 10;
  TestTable table;
  table.rows.resize(2);
  PlotPlan plan = planCharacteristic(s, table);
  EXPECT_FALSE(plan.arcA);
  EXPECT_FALSE(plan.arcB);
  EXPECT_EQ(plan.balancePoints.size(), 2u);
}

}  // namespace
}  // namespace tvx
