#include "core/settings_rules.h"

#include <gtest/gtest.h>

namespace tvx {
namespace {

struct Check {
  float value;
  bool allowed;
};

TEST(SettingsRules, RatedCurrentIsExactlyOneOrFive) {
  const Check cases[] = {{1, true},        {5, true},        {2, false}, {0, false},
                         {1.0001f, false}, {4.9999f, false}, {-5, false}};
  for (const auto& c : cases) EXPECT_EQ(ratedCurrentAllowed(c.value), c.allowed) << c.value;
}

TEST(SettingsRules, ReachLimitsDependOnTheRatedCurrentAndIncludeTheirBounds) {
  struct ReachCheck {
    float value;
    float rated;
    bool allowed;
  };
  const ReachCheck cases[] = {
      {0.01f, 5, true},    {0.01f, 1, true}, {50, 5, true},      {250, 1, true},
      {0.0099f, 5, false}, {0, 1, false},    {50.01f, 5, false}, {250.01f, 1, false},
      {60, 5, false},      {60, 1, true},    {0.0149f, 5, true}, {-1, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reachAllowed(c.value, c.rated), c.allowed) << c.value << " on " << c.rated << " A";
  }
}

TEST(SettingsRules, OffsetAnglesAndK0HaveInclusiveRanges) {
  const Check offsets[] = {{0, true}, {0.4f, true}, {0.41f, false}, {-0.01f, false}};
  for (const auto& c : offsets) EXPECT_EQ(offsetFractionAllowed(c.value), c.allowed) << c.value;

  // The check comes before the rounding: 44.6 would round to 45 but is refused.
  const Check angles[] = {{45, true}, {90, true}, {44.6f, false}, {89.6f, true}, {90.4f, false}};
  for (const auto& c : angles) EXPECT_EQ(reachAngleAllowed(c.value), c.allowed) << c.value;

  const Check k0s[] = {{1, true}, {7, true}, {0.99f, false}, {7.01f, false}, {3.44f, true}};
  for (const auto& c : k0s) EXPECT_EQ(k0Allowed(c.value), c.allowed) << c.value;
}

TEST(SettingsRules, TimerAngleDependsOnTheUnit) {
  struct TauCheck {
    MeasuringUnit unit;
    float value;
    bool allowed;
  };
  using U = MeasuringUnit;
  const TauCheck cases[] = {
      {U::MT_M3, 100, false},   {U::MT_M3, 105, true},   {U::MT_M3, 95, false},
      {U::MT_M3, 90, true},     {U::MT_M3, 120, true},   {U::MT_M3, 105.5f, false},
      {U::MTG_M3G, 100, false}, {U::MTG_M3G, 120, true}, {U::MTG_M3G, 80, false},
      {U::M4, 95, true},        {U::M4, 80, true},       {U::M4, 110, true},
      {U::M4, 85, false},       {U::M4, 100, false},     {U::M4G, 80, true},
      {U::M4G, 95, true},       {U::M4G, 130, false},    {U::MOB, 30, true},
      {U::MOB, 130, true},      {U::MOB, 29.4f, false},  {U::MOB, 130.4f, false},
      {U::MOB, 45.4f, true},    {U::M1, 90, true},       {U::M1G, 105, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tauAllowed(c.unit, c.value), c.allowed)
        << "unit " << static_cast<int>(c.unit) << " tau " << c.value;
  }
}

TEST(SettingsRules, AlphaStepIsFiveTenOrFifteen) {
  const Check cases[] = {{5, true},     {10, true},  {15, true}, {0, false},
                         {7.5f, false}, {20, false}, {-5, false}};
  for (const auto& c : cases) EXPECT_EQ(alphaStepAllowed(c.value), c.allowed) << c.value;
}

TEST(RoundToStep, GivesTheNearestMultipleOfTheStepInSinglePrecision) {
  struct Case {
    float value;
    float step;
    float multiples;  // the whole number the step is multiplied by
  };
  // The stored value is that product in single precision, so 12.346 is kept
  // as 1235 * 0.01f, one unit in the last place below the literal 12.35f.
  const Case cases[] = {
      {0.0149f, 0.01f, 1},
      {12.346f, 0.01f, 1235},
      {249.996f, 0.01f, 25000},
      {7.126f, 0.01f, 713},
      {89.6f, 1, 90},
      {3.44f, 0.1f, 34},
      {45.4f, 1, 45},
      {0.01f, 0.01f, 1},
      {0, 0.01f, 0},
      // Exact halves go to the even neighbour.
      {44.5f, 1, 44},
      {45.5f, 1, 46},
      // Halves of the single-precision quotient, where the exact quotient of
      // the stored value lies a little above or below the half.
      {0.025f, 0.01f, 2},
      {0.125f, 0.01f, 12},
      {0.35f, 0.1f, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundToStep(c.value, c.step), c.multiples * c.step) << c.value << " by " << c.step;
  }
  // The product is stored as single precision: 249.996 on a 1 A relay
  // becomes the largest reach itself.
  EXPECT_EQ(roundToStep(249.996f, 0.01f), 250.0f);
}

}  // namespace
}  // namespace tvx
