#include "core/test_current.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/derived_settings.h"
#include "core/number_format.h"
#include "core/test_rows.h"
#include "screen/line_entry.h"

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

TEST(TestCurrent, PullBackIsTheVoltageOverReachTimesCurrent) {
  EXPECT_NEAR(100 * reachPullBack(3, 10, 0.294f), 0.98f, 1e-5f);
  EXPECT_NEAR(100 * reachPullBack(0.4f, 18.375f, 0.294f), 4.0f, 1e-4f);
  EXPECT_NEAR(100 * reachPullBack(2, 5.5f, 0.22f), 2.0f, 1e-5f);
}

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
  ReachDirection direction = ReachDirection::Forward;
};

UnitSettings settingsOf(const RangeExample& e) {
  UnitSettings s;
  s.unitKind = e.unit;
  s.ratedCurrent = e.rated;
  s.reachDirection = e.direction;
  s.reach = e.reach;
  s.offsetFraction = e.offsetFraction;
  s.thetaZ1 = e.thetaZ1;
  s.thetaZ0 = e.thetaZ0;
  s.k0 = e.k0;
  s.tau = e.tau;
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

TEST(TestCurrent, TestCurrentMayMissTheRangeByOnePercent) {
  const CurrentRange range{minimumTestCurrent(3, 0.294f), 10};
  const struct {
    float current;
    bool accepted;
  } cases[] = {{4.87f, true}, {10.05f, true}, {4.8f, false}, {10.2f, false},
               {7, true},     {4.9f, true},   {10.1f, true}, {0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(withinTolerantRange(c.current, range), c.accepted) << c.current;
  }
}

// The recommendation as the screen shows it, and the number it is when a
// technician types exactly that.
struct Shown {
  std::string text;
  float typed;
};
std::optional<Shown> shownRecommendation(const TestCurrentLimits& limits) {
  const std::optional<RecommendedCurrent> r = recommendedCurrent(limits);
  if (!r) return std::nullopt;
  const std::string text = formatMask(r->amps, r->mask);
  return Shown{text, core::parseNumber(text).value_or(-1.0f)};
}

TEST(TestCurrent, PullBackAllowedOnlyBelowAHundredPercentAsShown) {
  const struct {
    float pullBack;
    bool allowed;
  } cases[] = {{0.0098f, true},
               {0.8f, true},
               {0.9999f, true},
               {0.99994f, true},
               {0.99996f, false} /* shows 100.00 */,
               {1.0f, false},
               {1.4848f, false},
               {11.0f, false},
               {std::numeric_limits<float>::infinity(), false},
               {std::nanf(""), false}};
  for (const auto& c : cases) EXPECT_EQ(pullBackAllowed(c.pullBack), c.allowed) << c.pullBack;
}

TEST(TestCurrent, RecommendationOfTheWorkedExamplesIsTheHighEnd) {
  const struct {
    RangeExample settings;
    const char* shown;
  } cases[] = {
      {{"M1 5 A reach 1.5", U::M1, 5, 1.5f, 0, 85, 0, 0, 90, 0, 0}, "10.0"},
      {{"M1 1 A reach 20", U::M1, 1, 20, 0, 85, 0, 0, 90, 0, 0}, " 2.0"},
      {{"M1 5 A reach 0.2", U::M1, 5, 0.2f, 0, 85, 0, 0, 90, 0, 0}, "20.0"},
      {{"M1 1 A reach 0.2", U::M1, 1, 0.2f, 0, 85, 0, 0, 90, 0, 0}, "18.4"},
      {{"M1G 5 A reach 2", U::M1G, 5, 2, 0, 45, 45, 1, 90, 0, 0}, "10.0"},
      {{"M4 forward reach 5", U::M4, 5, 5, 0.2f, 85, 0, 0, 90, 0, 0}, "10.0"},
      {{"M1G 1 A reach 0.01", U::M1G, 1, 0.01f, 0, 45, 45, 1, 90, 0, 0}, "27.5"},
  };
  for (const auto& c : cases) {
    const auto shown = shownRecommendation(testCurrentLimits(settingsOf(c.settings)));
    ASSERT_TRUE(shown) << c.settings.name;
    EXPECT_EQ(shown->text, c.shown) << c.settings.name;
  }
}

// Settings whose recommendation the dialog used to refuse, or which accepted
// currents that pull the reach back by 100 % or more.
TEST(TestCurrent, RecommendedCurrentIsAcceptedAndPullBacksOfAHundredPercentAreNot) {
  struct Case {
    RangeExample settings;
    const char* shown;  // the recommendation; "" when no current is accepted
    std::vector<float> accepted;
    std::vector<float> refused;
  };
  const Case cases[] = {
      // The high end 0.667 shows as 0.7, which lies beyond 1.01 x 0.667.
      {{"MT/M3 1 A reach 90", U::MT_M3, 1, 90, 0, 75, 0, 0, 90, 0, 0},
       " 0.6",
       {0.6f, 0.67f, 0.0817f * 0.99f},
       {0.7f, 0.68f}},
      // 10.0 to 20.0, but below 14.7 A the pull-back is 100 % or more.
      {{"M1 5 A reach 0.01 angle 90", U::M1, 5, 0.01f, 0, 90, 0, 0, 90, 0, 0},
       "20.0",
       {20.2f, 14.71f, 14.8f},
       {9.9f, 10, 14.7f, 14.0f, 20.3f}},
      // 2.0 to 27.5, but below 22 A the pull-back is 100 % or more.
      {{"M1G 1 A reach 0.01", U::M1G, 1, 0.01f, 0, 45, 45, 1, 90, 0, 0},
       "27.5",
       {22.01f, 27.7f},
       {2, 2.5f, 10, 22}},
      // 10.0 to 20.0, and every current of it pulls the reach back 110 % or
      // more.
      {{"M1G 5 A reach 0.01", U::M1G, 5, 0.01f, 0, 45, 45, 1, 90, 0, 0}, "", {}, {9.9f, 20, 20.2f}},
      // M4 with a small offset: the reverse reach is only 0.05 ohm, and its
      // rows are pulled back by 100 % below 5.88 A.
      {{"M4 forward offset 0.01", U::M4, 5, 5, 0.01f, 75, 0, 0, 90, 0, 0},
       "10.0",
       {5.89f, 10},
       {1.5f, 5.88f}},
      {{"M4 reverse offset 0.01", U::M4, 5, 5, 0.01f, 75, 0, 0, 90, 0, 0, ReachDirection::Reverse},
       "10.0",
       {5.89f, 10},
       {1.5f, 5.88f}},
      // Without offset only the main reach counts.
      {{"M4 no offset", U::M4, 5, 0.2f, 0, 75, 0, 0, 90, 0, 0}, "20.0", {10, 20}, {}},
      // Below 0.1 A no one-decimal value is accepted: two decimals in the
      // same four columns.
      {{"MTG/M3G 1 A reach 250 K0 7", U::MTG_M3G, 1, 250, 0, 75, 75, 7, 90, 0, 0},
       "0.09",
       {0.09f, 0.015f},
       {0.1f, 0.0f}},
  };
  for (const auto& c : cases) {
    const UnitSettings s = settingsOf(c.settings);
    const TestCurrentLimits limits = testCurrentLimits(s);
    const auto shown = shownRecommendation(limits);
    if (*c.shown == '\0') {
      EXPECT_FALSE(shown) << c.settings.name << ": " << shown->text;
    } else {
      ASSERT_TRUE(shown) << c.settings.name;
      EXPECT_EQ(shown->text, c.shown) << c.settings.name;
      EXPECT_TRUE(testCurrentAccepted(shown->typed, limits)) << c.settings.name;
    }
    for (float it : c.accepted)
      EXPECT_TRUE(testCurrentAccepted(it, limits)) << c.settings.name << " " << it;
    for (float it : c.refused)
      EXPECT_FALSE(testCurrentAccepted(it, limits)) << c.settings.name << " " << it;
  }
}

// Every setting a unit asks for, over a spread of values.
std::vector<UnitSettings> sweepSettings() {
  const float reaches[] = {0.01f, 0.02f, 0.03f, 0.05f, 0.1f, 0.2f, 0.35f, 0.5f, 1,  1.5f,
                           2,     3.3f,  5,     7.5f,  10,   15,   20,    30,   45, 50,
                           60,    90,    120,   150,   175,  200,  225,   250};
  const float angles[] = {45, 60, 75, 85, 90};
  std::vector<UnitSettings> out;
  for (float rated : {1.0f, 5.0f}) {
    for (float reach : reaches) {
      if (reach > 250 / rated) continue;
      for (float angle : angles) {
        UnitSettings s;
        s.ratedCurrent = rated;
        s.reach = reach;
        s.thetaZ1 = angle;
        s.replicaAngle = angle;
        s.unitKind = U::M1;
        s.tau = 90;
        out.push_back(s);
        for (float tau : {90.0f, 105.0f, 120.0f}) {
          s.unitKind = U::MT_M3;
          s.tau = tau;
          out.push_back(s);
        }
        for (float tau : {30.0f, 45.0f, 70.0f, 90.0f, 110.0f, 130.0f}) {
          s.unitKind = U::MOB;
          s.tau = tau;
          out.push_back(s);
        }
        for (float tau : {80.0f, 90.0f, 95.0f, 105.0f, 110.0f, 120.0f}) {
          for (float offset : {0.0f, 0.01f, 0.1f, 0.4f}) {
            for (ReachDirection d : {ReachDirection::Forward, ReachDirection::Reverse}) {
              s.unitKind = U::M4;
              s.tau = tau;
              s.offsetFraction = offset;
              s.reachDirection = d;
              out.push_back(s);
            }
          }
        }
        for (float angle0 : {45.0f, 70.0f, 90.0f}) {
          for (float k0 : {1.0f, 2.5f, 7.0f}) {
            s.thetaZ0 = angle0;
            s.k0 = k0;
            s.unitKind = U::M1G;
            s.tau = 90;
            out.push_back(s);
            for (float tau : {90.0f, 105.0f, 120.0f}) {
              s.unitKind = U::MTG_M3G;
              s.tau = tau;
              out.push_back(s);
            }
            for (float tau : {80.0f, 95.0f, 120.0f}) {
              s.unitKind = U::M4G;
              s.tau = tau;
              out.push_back(s);
            }
          }
        }
      }
    }
  }
  for (UnitSettings& s : out) deriveSettings(s);
  return out;
}

std::string describe(const UnitSettings& s) {
  return std::string(unitTitle(s.unitKind)) + " rated " + std::to_string(s.ratedCurrent) +
         " reach " + std::to_string(s.reach) + " offset " + std::to_string(s.offsetFraction) +
         " angles " + std::to_string(s.thetaZ1) + "/" + std::to_string(s.thetaZ0) + " k0 " +
         std::to_string(s.k0) + " tau " + std::to_string(s.tau);
}

// In the table an accepted current gives, the pull-back never turns a
// voltage to zero or below, on either side of an offset characteristic.
void expectMeaningfulTable(UnitSettings s, float current) {
  s.testCurrent = current;
  s.alphaStep = 15;
  s.angleReference = AngleReference::PhaseToPhase;
  for (const TestRow& row : buildTableRows(s)) {
    if (row.nominalVolts <= 0.0f) continue;
    ASSERT_GT(row.pulledBackVolts, 0.0f)
        << describe(s) << " IT " << current << " beta " << row.beta;
  }
}

TEST(TestCurrent, AcrossUnitsAndSettingsTheRecommendationIsAcceptedAndTablesKeepTheirMeaning) {
  int untestable = 0;
  for (const UnitSettings& s : sweepSettings()) {
    const TestCurrentLimits limits = testCurrentLimits(s);
    const CurrentRange r = limits.range;
    const auto shown = shownRecommendation(limits);
    // Currents over the whole tolerant range and a little beyond it.
    std::vector<float> currents{0.99f * r.low, r.low,          0.5f * (r.low + r.high),
                                r.high,        1.01f * r.high, 1.02f * r.high,
                                0.98f * r.low};
    for (int i = 1; i < 10; ++i) currents.push_back(r.low + (r.high - r.low) * i / 10.0f);
    if (shown) currents.push_back(shown->typed);
    float smallestAccepted = std::numeric_limits<float>::infinity();
    for (float it : currents) {
      const float pullBack = reachPullBack(s.effectiveReach, it, pullBackVoltage(s.unitKind));
      if (!testCurrentAccepted(it, limits)) {
        // Refused only outside the tolerant range or for its pull-back.
        EXPECT_TRUE(!withinTolerantRange(it, r) || pullBack >= 0.9999f || s.unitKind == U::M4)
            << describe(s) << " IT " << it;
        continue;
      }
      EXPECT_TRUE(withinTolerantRange(it, r)) << describe(s) << " IT " << it;
      EXPECT_LT(pullBack, 1.0f) << describe(s) << " IT " << it;
      smallestAccepted = std::fmin(smallestAccepted, it);
    }
    // The smallest current has the largest pull-back.
    if (std::isfinite(smallestAccepted)) expectMeaningfulTable(s, smallestAccepted);
    if (!shown) {
      // Only where the largest current of the range is refused too.
      ++untestable;
      EXPECT_FALSE(testCurrentAccepted(1.01f * r.high, limits)) << describe(s);
      continue;
    }
    EXPECT_TRUE(testCurrentAccepted(shown->typed, limits))
        << describe(s) << " shows " << shown->text;
    EXPECT_EQ(shown->text.size(), 4u) << describe(s);
    // Nearest to the high end: the next value of the same step towards it
    // is refused.
    const float step = shown->text.find('.') == 2 ? 0.1f : 0.01f;
    const float next = shown->typed < r.high ? shown->typed + step : shown->typed - step;
    if (std::fabs(next - r.high) < std::fabs(shown->typed - r.high)) {
      EXPECT_FALSE(testCurrentAccepted(next, limits)) << describe(s) << " shows " << shown->text;
    }
  }
  // The sweep reaches settings that cannot be tested at all.
  EXPECT_GT(untestable, 0);
}

TEST(TestCurrent, EveryReachOfAOneAmpM1AcceptsItsRecommendation) {
  for (int reach = 30; reach <= 250; reach += 5) {
    for (float angle : {45.0f, 75.0f, 90.0f}) {
      const RangeExample e{"M1", U::M1, 1, static_cast<float>(reach), 0, angle, 0, 0, 90, 0, 0};
      const TestCurrentLimits limits = testCurrentLimits(settingsOf(e));
      const auto shown = shownRecommendation(limits);
      ASSERT_TRUE(shown) << reach;
      EXPECT_TRUE(testCurrentAccepted(shown->typed, limits)) << reach << " shows " << shown->text;
      EXPECT_EQ(shown->text, formatMask(shown->typed, "##.#")) << reach;
    }
  }
}

}  // namespace
}  // namespace tvx
