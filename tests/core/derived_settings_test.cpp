/*
 * Checks the replica angle and the reaches that deriveSettings works out from a unit's set values.
 * Ground units combine two angles and K0 into a real and an imaginary factor, whose direction
 * gives the angle and whose length scales the reach. Phase units take thetaZ1 as it is and double
 * the reach.
 */
#include "core/derived_settings.h"

#include <gtest/gtest.h>

namespace tvx {
namespace {

UnitSettings groundUnit(MeasuringUnit unit, float reach, float thetaZ1, float thetaZ0, float k0) {
  UnitSettings s;
  s.unitKind = unit;
  s.reach = reach;
  s.thetaZ1 = thetaZ1;
  s.thetaZ0 = thetaZ0;
  s.k0 = k0;
  s.tau = 90;
  return s;
}

TEST(DerivedSettings, GroundUnitAtNinetyDegreesHasAlmostNoRealFactor) {
  UnitSettings s = groundUnit(MeasuringUnit::M1G, 3, 90, 90, 4);
  deriveSettings(s);
  // 57.2958 is a little more than 180/pi, so cos(90 degrees) stays positive.
  EXPECT_GT(s.groundFactorReal, 0.0f);
  EXPECT_LT(s.groundFactorReal, 1e-5f);
  EXPECT_NEAR(s.replicaAngle, 90.0f, 0.005f);
  EXPECT_NEAR(s.effectiveReach, 3.0f * (2.0f / 3.0f + 4.0f / 3.0f), 1e-5f);
}

TEST(DerivedSettings, ReplicaAngleIsNinetyWhenTheRealFactorIsExactlyZero) {
  // With a real factor of zero the ratio of the two factors has no finite value, yet the angle
  // must be exactly 90.
  EXPECT_EQ(groundReplicaAngle(GroundFactors{0.0f, 1.5f}), 90.0f);
}

TEST(DerivedSettings, GroundUnitAtFortyFiveDegreesWithK0OneKeepsItsReach) {
  for (MeasuringUnit unit : {MeasuringUnit::M1G, MeasuringUnit::MTG_M3G, MeasuringUnit::M4G}) {
    UnitSettings s = groundUnit(unit, 2, 45, 45, 1);
    // A marker no calculation here would give; finding it unchanged shows that the M4 test reaches
    // were not derived.
    s.forwardTestReach = -1;  // the ground formulas apply to M4G too
    deriveSettings(s);
    EXPECT_NEAR(s.effectiveReach, 2.0f, 1e-5f);
    EXPECT_NEAR(s.replicaAngle, 45.0f, 1e-3f);
    EXPECT_EQ(s.forwardTestReach, -1.0f);
  }
}

TEST(DerivedSettings, GroundFactorsWeighBothAnglesByTwoThirdsAndK0Thirds) {
  // thetaZ1 90, thetaZ0 45, K0 3: real = cos 45, imag = 2/3 + sin 45.
  const GroundFactors f = groundFactors(90, 45, 3);
  EXPECT_NEAR(f.real, 0.7071068f, 1e-5f);
  EXPECT_NEAR(f.imag, 0.6666667f + 0.7071068f, 1e-5f);
  EXPECT_NEAR(groundReplicaAngle(f), 62.764f, 0.005f);
  // The length of the factors is sqrt(0.7071² + 1.3738²) = 1.54507, so a reach of 2 becomes about
  // 3.09.
  EXPECT_NEAR(groundEffectiveReach(2, f), 2 * 1.54507f, 1e-4f);
}

TEST(DerivedSettings, PhaseUnitsDoubleTheReach) {
  for (MeasuringUnit unit : {MeasuringUnit::M1, MeasuringUnit::MT_M3, MeasuringUnit::MOB}) {
    UnitSettings s;
    s.unitKind = unit;
    s.reach = 7.13f;
    s.thetaZ1 = 75;
    deriveSettings(s);
    // Exact comparison is sound because doubling a float does not round.
    EXPECT_EQ(s.effectiveReach, 2.0f * 7.13f);
    EXPECT_EQ(s.replicaAngle, 75.0f);
  }
}

TEST(DerivedSettings, M4TestReachesFollowTheDirection) {
  struct Case {
    ReachDirection direction;
    float forward;
    float reverse;
  };
  // The direction only swaps the two values: 20 is twice the reach of 10, and 2 is 0.2 of the
  // undoubled reach.
  const Case cases[] = {{ReachDirection::Forward, 20, 2}, {ReachDirection::Reverse, 2, 20}};
  for (const auto& c : cases) {
    UnitSettings s;
    s.unitKind = MeasuringUnit::M4;
    s.reachDirection = c.direction;
    s.reach = 10;
    s.offsetFraction = 0.2f;
    s.thetaZ1 = 85;
    deriveSettings(s);
    EXPECT_FLOAT_EQ(s.forwardTestReach, c.forward);
    EXPECT_FLOAT_EQ(s.reverseTestReach, c.reverse);
    EXPECT_FLOAT_EQ(s.effectiveReach, 20);
    EXPECT_FLOAT_EQ(s.offsetReach, 2);
    EXPECT_EQ(s.replicaAngle, 85.0f);
  }
}

}  // namespace
}  // namespace tvx
