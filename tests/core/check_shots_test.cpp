/*
 * Checks the two voltages for a quick test of a row: one below the printed range, where the unit
 * must operate, and one above it, where it must not. Expected values are computed here in whole
 * hundredths from the printed texts, apart from the code under test, and compared as text.
 * shotLimit supplies the highest voltage allowed, and a shot above it keeps its voltage but
 * carries a reason why it is not possible.
 */
#include "core/check_shots.h"

#include <gtest/gtest.h>

#include <string>

#include "core/test_rows.h"
#include "core/value_texts.h"
#include "tables/table_settings.h"

namespace tvx::plan {
namespace {

using testing::settingsFor;
using testing::TableCase;

// Hundredths of a volt from a printed range end, read digit by digit.
long long centsOf(const std::string& printed) {
  // Dropping the point gives hundredths only because the text has exactly two decimals: "47.22"
  // becomes 4722.
  std::string digits;
  for (char ch : printed)
    if (ch != '.') digits += ch;
  return std::stoll(digits);
}

std::string centsText(long long cents) {
  std::string frac = std::to_string(cents % 100);
  // Without the added zero, 1205 hundredths would read 12.5 instead of 12.05.
  if (frac.size() < 2) frac = "0" + frac;
  return std::to_string(cents / 100) + "." + frac;
}

// end * (100 -/+ m) in ten-thousandths of a volt, to the hundredth with a
// half away from the range.
std::string expectedLow(const std::string& low, int margin) {
  // Adding 49 sends an exact half down: 12.50 V less 3 % is 121250, and (121250 + 49) / 100 gives
  // 1212, so 12.12 V.
  return centsText((centsOf(low) * (100 - margin) + 49) / 100);
}
std::string expectedHigh(const std::string& high, int margin) {
  // Adding 50 sends an exact half up: 12.50 V plus 3 % is 128750, which gives 1288, so 12.88 V.
  return centsText((centsOf(high) * (100 + margin) + 50) / 100);
}

const ShotLimit kNoLimit{1000, "a limit no shot reaches"};

TableCase unitCase(MeasuringUnit unit, float rated) {
  TableCase c;
  c.unit = unit;
  c.ratedCurrent = rated;
  // Reach times current is 25 V at either rating, 5 * 5 or 25 * 1, so both give voltages of the
  // same size.
  c.reach = rated == 5 ? 5 : 25;
  c.testCurrent = rated;
  c.offsetFraction = unit == MeasuringUnit::M4 ? 0.2f : 0;
  c.tau = unit == MeasuringUnit::M1 || unit == MeasuringUnit::M1G ? 90 : 105;
  c.step = 10;
  return c;
}

TEST(CheckShots, AreThePrintedEndsLessAndPlusTheMarginForEveryUnitAndRating) {
  const MeasuringUnit units[] = {MeasuringUnit::M1,  MeasuringUnit::MT_M3, MeasuringUnit::M4,
                                 MeasuringUnit::MOB, MeasuringUnit::M1G,   MeasuringUnit::MTG_M3G,
                                 MeasuringUnit::M4G};
  int compared = 0;
  for (MeasuringUnit unit : units) {
    for (float rated : {1.0f, 5.0f}) {
      const UnitSettings s = settingsFor(unitCase(unit, rated));
      for (const TestRow& row : buildTableRows(s)) {
        if (!row.written) continue;
        const core::RowTexts printed = core::rowTexts(row, s.angleReference);
        // Whole percentages, because the expected values use integer arithmetic; the fractional
        // margin 2.5 has its own case in the next test.
        for (int margin : {0, 3, 10}) {
          SCOPED_TRACE(std::string(unitTitle(unit)) + " rated " + std::to_string(rated) +
                       " alpha " + printed.alpha + " margin " + std::to_string(margin));
          const auto shots = checkShots(printed, margin, kNoLimit);
          EXPECT_EQ(shots[0].kind, ShotKind::Operates);
          EXPECT_EQ(shots[0].volts, expectedLow(printed.low, margin));
          EXPECT_EQ(shots[1].kind, ShotKind::DoesNotOperate);
          EXPECT_EQ(shots[1].volts, expectedHigh(printed.high, margin));
          EXPECT_EQ(shots[0].notPossible, "");
          EXPECT_EQ(shots[1].notPossible, "");
          // Compares with the printed texts directly, so this check does not rest on the helpers
          // above.
          if (margin == 0) {
            EXPECT_EQ(shots[0].volts, printed.low);
            EXPECT_EQ(shots[1].volts, printed.high);
          }
          ++compared;
        }
      }
    }
  }
  // Guards against a silent pass if no row were written and the loops compared nothing.
  EXPECT_GT(compared, 0);
}

TEST(CheckShots, WorkedValuesAndHalvesGoAwayFromTheRange) {
  const struct {
    std::string low, high;
    double margin;
    std::string v1, v2;
  } cases[] = {
      {"47.22", "52.19", 3, "45.80", "53.76"},  // 45.8034, 53.7557
      {"12.50", "12.50", 3, "12.12", "12.88"},  // 12.125 and 12.875 exactly
      {"0.10", "0.20", 10, "0.09", "0.22"},     //
      {"100.00", "110.00", 2.5, "97.50", "112.75"},
  };
  for (const auto& c : cases) {
    const core::RowTexts printed{"+75.0", "50.00", c.low, c.high, {}};
    const auto shots = checkShots(printed, c.margin, kNoLimit);
    EXPECT_EQ(shots[0].volts, c.v1) << c.low;
    EXPECT_EQ(shots[1].volts, c.v2) << c.high;
  }
}

TEST(CheckShots, AShotAboveTheVoltageLimitIsNotPossibleWithTheReason) {
  const core::RowTexts printed{"+75.0", "50.00", "47.22", "52.19", {}};
  TestIdentity test;
  test.voltageLimit = 53.76;  // V2 exactly at the limit may be applied
  auto shots = checkShots(printed, 3, shotLimit(test, MeasuringUnit::M1));
  EXPECT_EQ(shots[1].notPossible, "");

  // V1 at 45.80 V stays below 50 V while V2 does not: each shot is held against the limit by
  // itself.
  test.voltageLimit = 50;
  shots = checkShots(printed, 3, shotLimit(test, MeasuringUnit::M1));
  EXPECT_EQ(shots[0].notPossible, "");
  EXPECT_EQ(shots[1].volts, "53.76");
  EXPECT_EQ(shots[1].notPossible,
            "not possible: 53.76 V is above the test set's voltage limit (voltage-limit = 50 V "
            "in [test])");

  // Without voltage-limit the unit's test voltage bounds it.
  const core::RowTexts ground{"+45.0", "66.00", "62.00", "68.00", {}};
  // There is no 10 % allowance here as there is for a measured value: 68.00 V plus 3 % is 70.04 V,
  // already too much for 69.3 V. The same shot is possible on M1, whose test voltage is 120 V.
  shots = checkShots(ground, 3, shotLimit(TestIdentity{}, MeasuringUnit::M1G));
  EXPECT_EQ(shots[1].volts, "70.04");
  EXPECT_EQ(shots[1].notPossible,
            "not possible: 70.04 V is above the unit's test voltage of 69.3 V (give [test] "
            "voltage-limit for the test set's own)");
  shots = checkShots(ground, 3, shotLimit(TestIdentity{}, MeasuringUnit::M1));
  EXPECT_EQ(shots[1].notPossible, "");
}

TEST(CheckShots, PassWhenTheUnitDidWhatTheShotAsks) {
  EXPECT_TRUE(shotPassed(ShotKind::Operates, true));
  EXPECT_FALSE(shotPassed(ShotKind::Operates, false));
  EXPECT_TRUE(shotPassed(ShotKind::DoesNotOperate, false));
  EXPECT_FALSE(shotPassed(ShotKind::DoesNotOperate, true));
}

}  // namespace
}  // namespace tvx::plan
