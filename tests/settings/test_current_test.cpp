/*
 * Checks the arithmetic behind the test-current range against figures worked out by hand. The
 * minimum current comes from the allowed pull-back, the upper limit from the test voltage over the
 * impedance, capped by the rating, and the two are then put in order as range ends. The earlier
 * tests call these steps one at a time with plain numbers; later ones fill a UnitSettings, derive
 * the rest from it and ask for the result of a whole unit.
 */
#include "settings/test_current.h"

#include <gtest/gtest.h>

#include "settings/derived_settings.h"

namespace tvx {
namespace {

using U = MeasuringUnit;

TEST(TestCurrent, PullBackConstantsAndVoltagesFollowTheUnitGroup) {
  for (U unit : {U::M1, U::MT_M3, U::M4, U::MOB}) {
    EXPECT_EQ(pullBackVoltage(unit), 0.294f);
    EXPECT_EQ(maxTestVoltage(unit), 120.0f);
  }
  for (U unit : {U::M1G, U::MTG_M3G, U::M4G}) {
    EXPECT_EQ(pullBackVoltage(unit), 0.22f);
    EXPECT_EQ(maxTestVoltage(unit), 69.3f);
  }
}

// The result is a fraction, so the checks multiply it by 100 to compare percentages: 0.294 / (3 x
// 10) = 0.0098, or 0.98 %.
TEST(TestCurrent, PullBackIsTheVoltageOverReachTimesCurrent) {
  EXPECT_NEAR(100 * reachPullBack(3, 10, 0.294f), 0.98f, 1e-5f);
  EXPECT_NEAR(100 * reachPullBack(0.4f, 18.375f, 0.294f), 4.0f, 1e-4f);
  EXPECT_NEAR(100 * reachPullBack(2, 5.5f, 0.22f), 2.0f, 1e-5f);
}

// The allowed pull-back starts at 2 % and grows in steps of 0.5 % until the current falls below 20
// A. For a reach of 0.4 that happens at 4 %: 0.294 / (0.4 x 0.04) = 18.375 A.
TEST(TestCurrent, MinimumCurrentSearchAllowsLargerPullBacksUntilBelowTwentyAmps) {
  struct Case {
    float effectiveReach;
    float pullBackVoltage;
    float current;
    float tolerance;
  };
  const Case cases[] = {
      {3, 0.294f, 4.9f, 1e-4f},      // 2 % at once
      {40, 0.294f, 0.3675f, 1e-5f},  // 2 %
      {2, 0.22f, 5.5f, 1e-4f},       // 2 %, ground constant
      {0.6f, 0.294f, 19.6f, 1e-3f},  // 2 % gives 24.5, 2.5 % is below 20
      // 2 %, 2.5 %, 3 % and 3.5 % give 36.75, 29.4, 24.5 and 21 A.
      {0.4f, 0.294f, 18.375f, 1e-3f},
      // Nothing up to about 80 % gets below 20 A: the last try is kept.
      {0.01f, 0.22f, 27.5f, 1e-3f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(minimumTestCurrent(c.effectiveReach, c.pullBackVoltage), c.current, c.tolerance)
        << "reach " << c.effectiveReach;
  }
}

// At a tau of 30 the peak is the reach over the sine, 2 / sin 30 = 4. At 120 the same division
// would give 2.31, but the reach itself, 2, is the peak.
TEST(TestCurrent, PeakImpedanceOfCharacteristicsThroughTheOrigin) {
  struct Case {
    float effectiveReach;
    float replicaAngle;
    float tau;
    float peak;
  };
  const Case cases[] = {
      {3, 85, 90, 3},   // a circle: the reach itself
      {2, 75, 120, 2},  // a lens is no longer than its reach
      // A wide shape: circles of diameter Z / sin(tau) through the origin.
      {2, 80, 30, 4},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(mhoPeakImpedance(c.effectiveReach, c.replicaAngle, c.tau), c.peak, 1e-4f)
        << "tau " << c.tau;
  }
}

// The first two arguments are the forward and the reverse test reach, the last two the angle and
// tau. The bulge in the second check is 10 / sin 80 = 10.154.
TEST(TestCurrent, PeakImpedanceOfTheOffsetCharacteristic) {
  // Forward reach 5, offset 0.2: the forward test reach is the peak.
  EXPECT_NEAR(offsetPeakImpedance(10, 1, 85, 90), 10.0f, 1e-4f);
  // With tau 80 and no offset the characteristic bulges beyond the reach.
  EXPECT_NEAR(offsetPeakImpedance(10, 0, 85, 80), 10.154f, 1e-3f);
  // Reverse without offset: the reverse test reach is the peak.
  EXPECT_NEAR(offsetPeakImpedance(0, 10, 85, 90), 10.0f, 1e-4f);
}

TEST(TestCurrent, VoltageLimitedCurrentIsCappedAtTwiceTheRatedCurrent) {
  EXPECT_EQ(voltageLimitedCurrent(120, 3, 5), 10.0f);    // 40 A capped
  EXPECT_EQ(voltageLimitedCurrent(120, 40, 1), 2.0f);    // 3 A capped
  EXPECT_EQ(voltageLimitedCurrent(69.3f, 2, 5), 10.0f);  // 34.65 A capped
  EXPECT_EQ(voltageLimitedCurrent(120, 20, 5), 6.0f);
  EXPECT_NEAR(voltageLimitedCurrent(69.3f, 20, 5), 3.465f, 1e-5f);
}

// Opening up to 20 goes with a swap that leaves 10 as the lower end: 18.375 against 10 becomes 10
// to 20. Equal ends of 10 stay a single point, and 12 against 9.99 is merely swapped.
TEST(TestCurrent, RangeEndsSwapWhenTheMinimumExceedsTheVoltageLimit) {
  struct Case {
    float minimum;
    float limited;
    float low;
    float high;
  };
  const Case cases[] = {
      {4.9f, 10, 4.9f, 10},     {18.375f, 10, 10, 20},  // a lower end of exactly 10 opens up to 20
      {18.375f, 2, 2, 18.375f}, {12, 9.99f, 9.99f, 12}, {10, 10, 10, 10},
  };
  for (const auto& c : cases) {
    const CurrentRange r = currentRangeEnds(c.minimum, c.limited);
    EXPECT_EQ(r.low, c.low) << c.minimum << " / " << c.limited;
    EXPECT_EQ(r.high, c.high) << c.minimum << " / " << c.limited;
  }
}

// Zeros fill the settings a unit does not use, and also low and high where a test looks at the
// peak impedance alone.
struct RangeExample {
  const char* name;
  U unit;
  float rated;
  float reach;
  float offsetFraction;
  float thetaZ1;
  float thetaZ0;
  float k0;
  float tau;
  float low;
  float high;
};

UnitSettings settingsOf(const RangeExample& e) {
  UnitSettings s;
  s.unitKind = e.unit;
  s.ratedCurrent = e.rated;
  s.reachDirection = ReachDirection::Forward;
  s.reach = e.reach;
  s.offsetFraction = e.offsetFraction;
  s.thetaZ1 = e.thetaZ1;
  s.thetaZ0 = e.thetaZ0;
  s.k0 = e.k0;
  s.tau = e.tau;
  // Has to come after the assignments, because the derived figures, such as the doubled reach of a
  // phase unit, are worked out from them.
  deriveSettings(s);
  return s;
}

TEST(TestCurrent, AcceptableRangeOfWorkedExamples) {
  const RangeExample cases[] = {
      {"M1 5 A reach 1.5", U::M1, 5, 1.5f, 0, 85, 0, 0, 90, 4.9f, 10},
      {"M1 1 A reach 20", U::M1, 1, 20, 0, 85, 0, 0, 90, 0.3675f, 2},
      {"M1 5 A reach 0.2", U::M1, 5, 0.2f, 0, 85, 0, 0, 90, 10, 20},
      {"M1 1 A reach 0.2", U::M1, 1, 0.2f, 0, 85, 0, 0, 90, 2, 18.375f},
      {"M1G 5 A reach 2", U::M1G, 5, 2, 0, 45, 45, 1, 90, 5.5f, 10},
      {"M4 forward reach 5", U::M4, 5, 5, 0.2f, 85, 0, 0, 90, 1.47f, 10},
      {"M1G 1 A reach 0.01", U::M1G, 1, 0.01f, 0, 45, 45, 1, 90, 2, 27.5f},
      {"M1G 5 A reach 0.01", U::M1G, 5, 0.01f, 0, 45, 45, 1, 90, 10, 20},
  };
  for (const auto& c : cases) {
    const CurrentRange r = currentRange(settingsOf(c));
    EXPECT_NEAR(r.low, c.low, 1e-3f) << c.name;
    EXPECT_NEAR(r.high, c.high, 2e-3f) << c.name;
  }
}

TEST(TestCurrent, WorkedExamplesPeakImpedance) {
  const RangeExample m1{"M1", U::M1, 5, 1.5f, 0, 85, 0, 0, 90, 0, 0};
  EXPECT_NEAR(peakImpedance(settingsOf(m1)), 3.0f, 1e-4f);
  const RangeExample m4{"M4", U::M4, 5, 5, 0.2f, 85, 0, 0, 90, 0, 0};
  EXPECT_NEAR(peakImpedance(settingsOf(m4)), 10.0f, 1e-4f);
  const RangeExample m4Bulge{"M4 tau 80", U::M4, 5, 5, 0, 85, 0, 0, 80, 0, 0};
  const float bulge = peakImpedance(settingsOf(m4Bulge));
  EXPECT_NEAR(bulge, 10.15f, 0.005f);
  EXPECT_GT(bulge, 10.0f);
  const RangeExample m1g{"M1G", U::M1G, 5, 2, 0, 45, 45, 1, 90, 0, 0};
  EXPECT_NEAR(peakImpedance(settingsOf(m1g)), 2.0f, 1e-4f);
}

// The low end of 4.9 stretches to 4.9 x 0.99 = 4.851, so 4.87 passes and 4.8 does not. The high
// end of 10 stretches to 10.1, which itself still passes, while 10.2 is refused.
TEST(TestCurrent, TestCurrentMayMissTheRangeByOnePercent) {
  const CurrentRange range{minimumTestCurrent(3, 0.294f), 10};
  const struct {
    float current;
    bool accepted;
  } cases[] = {{4.87f, true}, {10.05f, true}, {4.8f, false}, {10.2f, false},
               {7, true},     {4.9f, true},   {10.1f, true}, {0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(testCurrentAccepted(c.current, range), c.accepted) << c.current;
  }
}

}  // namespace
}  // namespace tvx
