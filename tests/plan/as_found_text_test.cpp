/*
 * Pins, character for character, the lines asFoundLines writes from a unit's settings and the
 * values fitted to its readings. No fit runs here: found() fills an AsFound with numbers chosen by
 * hand, and a case then adds the optional values its unit has. The first test takes three units
 * with a good fit; the second takes readings that do not fit one characteristic, then a fit that
 * is missing.
 */
#include "plan/as_found_text.h"

#include <gtest/gtest.h>

#include "tables/table_settings.h"

namespace tvx::plan {
namespace {

using testing::settingsFor;
using testing::TableCase;

// Leaves tau, offsetReach and replicaAngle unset, and oneCharacteristic at its default, with which
// the second line carries no warning.
AsFound found(FittedValue reach, FittedValue thetaZ1) {
  AsFound f;
  f.reach = reach;
  f.thetaZ1 = thetaZ1;
  f.rmsPercent = 0.123;
  f.points = 11;
  f.worstAlpha = "+30.0";
  f.worstPercent = -0.254;
  return f;
}

TEST(AsFoundText, GivesEachValueWithItsDeviationAndItsDifferenceFromTheSetting) {
  TableCase mt;
  mt.unit = MeasuringUnit::MT_M3;
  // Against settings of 5 Ω and 75°, 5.18 is +0.18 Ω or 0.18 / 5 = +3.6 %, and 77.1 is +2.1°.
  AsFound lens = found({5.18, 0.021}, {77.1, 0.31});
  lens.tau = FittedValue{90.44, 0.5};
  TableCase m4;
  m4.unit = MeasuringUnit::M4;
  m4.offsetFraction = 0.4f;
  // 74.98 - 75 is -0.02, which one decimal turns into zero, so the text must read +0.0°. The
  // offset reach is set to 0.4 x 5 = 2 Ω, so 2.05 is +2.5 %.
  AsFound offset = found({4.97, 0.004}, {74.98, 0.04});
  offset.offsetReach = FittedValue{2.05, 0.03};
  offset.tau = FittedValue{89.97, 0.02};
  TableCase m1g;
  m1g.unit = MeasuringUnit::M1G;
  m1g.thetaZ0 = 70;
  m1g.k0 = 2.5f;
  AsFound ground = found({5.0, 0.001}, {76, 0.2});
  // The setting is computed, so it is read back and 0.71 added; the expected 72.9° still ties the
  // text to its value.
  ground.replicaAngle = FittedValue{settingsFor(m1g).replicaAngle + 0.71, 0.12};
  const struct {
    const char* name;
    TableCase unit;
    AsFound found;
    std::string values;
  } cases[] = {
      {"lens", mt, lens,
       "as found: reach 5.18 Ω ± 0.02 (+3.6 %, +0.18 Ω), ΘZ1 77.1° ± 0.3 (+2.1°), τ 90.4° ± 0.5 "
       "(+0.4°)"},
      // Differences that round to nothing carry no minus sign.
      {"offset", m4, offset,
       "as found: reach 4.97 Ω ± 0.00 (-0.6 %, -0.03 Ω), offset reach 2.05 Ω ± 0.03 (+2.5 %, "
       "+0.05 Ω), ΘZ1 75.0° ± 0.0 (+0.0°), τ 90.0° ± 0.0 (+0.0°)"},
      {"ground", m1g, ground,
       "as found: reach 5.00 Ω ± 0.00 (+0.0 %, +0.00 Ω), ΘZ1 76.0° ± 0.2 (+1.0°), replica angle "
       "72.9° ± 0.1 (+0.7°)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = asFoundLines(settingsFor(c.unit), {c.found, ""});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.values);
    EXPECT_EQ(lines[1],
              "RMS residual 0.12 % of the reach over 11 readings; furthest off α +30.0 (-0.25 %)");
  }
}

TEST(AsFoundText, ReadingsOffTheCharacteristicAreFlaggedAndAMissingFitSaysWhy) {
  const UnitSettings m1 = settingsFor({});
  AsFound strange = found({5.2, 0.4}, {75, 3});
  strange.rmsPercent = 4.56;
  strange.worstAlpha = "+45.0";
  strange.worstPercent = -13.1;
  strange.oneCharacteristic = false;
  EXPECT_EQ(asFoundLines(m1, {strange, ""})[1],
            "the readings do not lie on one characteristic of this unit: RMS residual 4.56 % of "
            "the reach over 11 readings; furthest off α +45.0 (-13.10 %)");
  const std::string reason =
      "not enough readings to find the characteristic: one more reading, above 75°";
  // Without a fit there is one line, not two, and it carries the reason.
  EXPECT_EQ(asFoundLines(m1, {std::nullopt, reason}),
            std::vector<std::string>{"as found: " + reason});
}

}  // namespace
}  // namespace tvx::plan
