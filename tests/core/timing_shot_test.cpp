#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_format.h"
#include "core/test_current.h"
#include "core/test_rows.h"
#include "tables/table_settings.h"

namespace tvx {
namespace {

using testing::settingsFor;
using testing::TableCase;

std::string hundredths(float volts) { return formatMask(volts, "###.##"); }

TEST(TimingShot, WorkedM1IsHalfThePulledBackReachVoltage) {
  const UnitSettings s = settingsFor(TableCase{});
  // 50.00 V at +75.0 pulled back by 0.294 / 50: 49.706 V, half of it.
  EXPECT_EQ(hundredths(timingShotVolts(s, 0.5f)), " 24.85");
}

// The table's row on the reach line where the table has one.
const TestRow* tableRowAt(const std::vector<TestRow>& rows, float beta) {
  for (const TestRow& r : rows)
    if (std::abs(r.beta - beta) < 1e-3f) return &r;
  return nullptr;
}

TEST(TimingShot, IsTheFractionOfTheTablesPulledBackVoltageOnTheReachLine) {
  const MeasuringUnit units[] = {MeasuringUnit::M1,  MeasuringUnit::MT_M3, MeasuringUnit::M4,
                                 MeasuringUnit::MOB, MeasuringUnit::M1G,   MeasuringUnit::MTG_M3G,
                                 MeasuringUnit::M4G};
  for (MeasuringUnit unit : units) {
    for (float rated : {1.0f, 5.0f}) {
      for (AngleReference reference :
           {AngleReference::PhaseToPhase, AngleReference::PhaseToGround}) {
        if (isGroundUnit(unit) && reference == AngleReference::PhaseToGround) continue;
        for (float fraction : {0.5f, 0.8f}) {
          TableCase c;
          c.unit = unit;
          c.ratedCurrent = rated;
          c.reach = rated == 5 ? 5 : 25;
          c.testCurrent = rated;
          c.reference = reference;
          c.offsetFraction = unit == MeasuringUnit::M4 ? 0.2f : 0;
          const UnitSettings s = settingsFor(c);
          SCOPED_TRACE(std::string(unitTitle(unit)) + " rated " + std::to_string(rated) +
                       " fraction " + std::to_string(fraction));
          const std::vector<TestRow> rows = buildTableRows(s);
          const TestRow* row = tableRowAt(rows, s.replicaAngle);
          ASSERT_NE(row, nullptr);
          EXPECT_EQ(hundredths(timingShotVolts(s, fraction)),
                    hundredths(fraction * row->pulledBackVolts));
        }
      }
    }
  }
}

TEST(TimingShot, LooksAlongTheReachOfAUnitLookingInReverse) {
  // M4 in reverse: ZB = 2 x 5 ohm lies along theta + 180, the first row of
  // the table's second half.
  TableCase m4;
  m4.unit = MeasuringUnit::M4;
  m4.direction = ReachDirection::Reverse;
  m4.offsetFraction = 0.2f;
  const UnitSettings s4 = settingsFor(m4);
  const std::vector<TestRow> rows = buildTableRows(s4);
  const TestRow* row = tableRowAt(rows, s4.replicaAngle + 180);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(hundredths(timingShotVolts(s4, 0.5f)), hundredths(0.5f * row->pulledBackVolts));
  EXPECT_EQ(hundredths(row->nominalVolts), " 50.00");

  // M4G in reverse with a step that misses theta + 180 (tau 80, step 15):
  // the reach voltage is reach x current, pulled back by the ground units'
  // voltage over it.
  TableCase m4g;
  m4g.unit = MeasuringUnit::M4G;
  m4g.direction = ReachDirection::Reverse;
  m4g.thetaZ1 = 90;
  m4g.thetaZ0 = 90;
  m4g.reach = 10;
  m4g.tau = 80;
  m4g.step = 15;
  m4g.testCurrent = 4;
  const UnitSettings sg = settingsFor(m4g);
  EXPECT_EQ(tableRowAt(buildTableRows(sg), sg.replicaAngle + 180), nullptr);
  const double volts = sg.effectiveReach * 4.0;
  const double pulledBack = volts - pullBackVoltage(MeasuringUnit::M4G);
  EXPECT_EQ(hundredths(timingShotVolts(sg, 0.5f)),
            hundredths(static_cast<float>(0.5 * pulledBack)));
  EXPECT_EQ(hundredths(timingShotVolts(sg, 0.5f)), " 19.89");
}

}  // namespace
}  // namespace tvx
