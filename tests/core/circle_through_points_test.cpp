#include "core/circle_through_points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tvx {
namespace {

PlanePoint polar(float length, float degrees) {
  return PlanePoint{length * std::cos(degrees / 57.2958f), length * std::sin(degrees / 57.2958f)};
}

struct CircleCase {
  const char* name;
  PlanePoint e1, q, e2;
  double cx, cy, radius, tolerance;
};

TEST(CircleThroughPoints, KnownCircles) {
  const CircleCase cases[] = {
      // Worked example: origin, row 3 (15 degrees, 25 V), reach 50 V at 75.
      {"worked example", {0, 0}, polar(25, 15), polar(50, 75), 6.47, 24.15, 25, 0.005},
      // Replica angle 90: the axis line is vertical up to rounding, its
      // x difference a few hundred-thousandths of a volt.
      {"replica 90", {0, 0}, polar(25, 30), polar(50, 90), 0, 25, 25, 1e-4},
      {"replica 90, other side", {0, 0}, polar(25, 150), polar(50, 90), 0, 25, 25, 1e-4},
      {"E2 straight above E1", {0, 0}, {25, 25}, {0, 50}, 0, 25, 25, 1e-12},
      {"Q straight above E1", {0, 0}, {0, 50}, {25, 25}, 0, 25, 25, 1e-12},
      {"both straight", {0, 0}, {0, 5}, {5, 0}, 2.5, 2.5, std::sqrt(12.5), 1e-12},
      {"reverse reach", {0, 0}, polar(25, 195), polar(-50, 75), -6.47, -24.15, 25, 0.005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto circle = circleThroughPoints(c.e1, c.q, c.e2);
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle->centre.x, c.cx, c.tolerance);
    EXPECT_NEAR(circle->centre.y, c.cy, c.tolerance);
    EXPECT_NEAR(circle->radius, c.radius, c.tolerance);
    // The circle passes through all three points.
    for (PlanePoint p : {c.e1, c.q, c.e2})
      EXPECT_NEAR(std::hypot(p.x - circle->centre.x, p.y - circle->centre.y), circle->radius, 1e-6);
  }
}

TEST(CircleThroughPoints, NoCircleThroughPointsOnOneLine) {
  EXPECT_FALSE(circleThroughPoints({0, 0}, {1, 1}, {2, 2}));
  EXPECT_FALSE(circleThroughPoints({0, 0}, {0, 1}, {0, 2}));
  EXPECT_FALSE(circleThroughPoints({1, 1}, {1, 1}, {1, 1}));
}

}  // namespace
}  // namespace tvx
