#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/test_rows.h"
#include "tables/table_settings.h"

namespace tvx {
namespace {

using testing::settingsFor;
using testing::TableCase;

// A row as the technician reads it: reading, nominal, low, high.
struct ShownRow {
  std::string alpha, nominal, low, high;
  friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

ShownRow shown(const TestRow& r) {
  return {formatMask(r.shownAlpha, "+###.#"), formatMask(r.nominalVolts, "###.##"),
          formatMask(r.lowVolts, "###.##"), formatMask(r.highVolts, "###.##")};
}

void PrintTo(const ShownRow& r, std::ostream* os) {
  *os << "[" << r.alpha << "|" << r.nominal << "|" << r.low << "|" << r.high << "]";
}

const TestRow* rowShowing(const std::vector<TestRow>& rows, const std::string& alpha) {
  for (const TestRow& r : rows)
    if (formatMask(r.shownAlpha, "+###.#") == alpha) return &r;
  return nullptr;
}

const TableCase kM1Example{};  // M1, 5 A, reach 5, 75 degrees, tau 90, 5 A, step 15

TEST(MhoRows, M1ExampleReferredToPhaseToPhase) {
  const auto rows = buildMhoRows(settingsFor(kM1Example));
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(shown(rows.front()).alpha, " -15.0");
  EXPECT_EQ(shown(rows.back()).alpha, "+165.0");

  struct Expected {
    std::string alpha;
    ShownRow row;
  };
  const Expected expected[] = {
      {"  +0.0", {"  +0.0", " 12.94", " 12.22", " 13.51"}},
      {" +75.0", {" +75.0", " 50.00", " 47.22", " 52.19"}},
      // The ends lie on the limits of the operating range.
      {" -15.0", {" -15.0", "  0.00", "  0.00", "  0.00"}},
      {"+165.0", {"+165.0", "  0.00", "  0.00", "  0.00"}},
  };
  for (const auto& e : expected) {
    const TestRow* r = rowShowing(rows, e.alpha);
    ASSERT_NE(r, nullptr) << e.alpha;
    EXPECT_EQ(shown(*r), e.row);
  }
  for (const TestRow& r : rows) {
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.alpha, r.beta);
    EXPECT_EQ(r.shownAlpha, r.alpha);
  }
}

TEST(MhoRows, StepsAreSymmetricAboutTheReplicaAngle) {
  // Every row is the previous one plus the step, and the table is symmetric
  // about the replica angle in its voltages.
  const auto rows = buildMhoRows(settingsFor(kM1Example));
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].beta - rows[i - 1].beta, 15.0f);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(formatMask(rows[i].nominalVolts, "###.##"),
              formatMask(rows[rows.size() - 1 - i].nominalVolts, "###.##"));
}

TEST(MhoRows, M1ExampleReferredToPhaseToGround) {
  TableCase c = kM1Example;
  c.reference = AngleReference::PhaseToGround;
  const auto rows = buildMhoRows(settingsFor(c));
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(formatMask(rows.front().shownAlpha, "+###.#"), " -45.0");
  EXPECT_EQ(formatMask(rows.front().beta, "+###.#"), " -15.0");
  const TestRow* atReach = rowShowing(rows, " +45.0");
  ASSERT_NE(atReach, nullptr);
  EXPECT_EQ(atReach->beta, 75.0f);
  EXPECT_EQ(formatMask(atReach->nominalVolts, "###.##"), " 28.87");
  // The pull-back and range follow the reduced voltage.
  EXPECT_EQ(formatMask(atReach->lowVolts, "###.##"), " 27.26");
  EXPECT_EQ(formatMask(atReach->highVolts, "###.##"), " 30.13");
}

TEST(MhoRows, RangeOfTimerAngle105StopsShortOfItsLimits) {
  TableCase c;
  c.unit = MeasuringUnit::MT_M3;
  c.tau = 105;
  c.step = 10;
  const auto rows = buildMhoRows(settingsFor(c));
  ASSERT_EQ(rows.size(), 15u);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].beta, 5.0f + 10.0f * static_cast<float>(i));
  EXPECT_EQ(formatMask(rows.front().shownAlpha, "+###.#"), "  +5.0");
  EXPECT_EQ(formatMask(rows.back().shownAlpha, "+###.#"), "+145.0");
  // At the replica angle the voltage is the full reach times the current.
  EXPECT_EQ(formatMask(rowShowing(rows, " +75.0")->nominalVolts, "###.##"), " 50.00");
}

TEST(MhoRows, RowCountFollowsTheStep) {
  struct Case {
    float tau, step;
    std::size_t rows;
  };
  for (Case k : {Case{90, 5, 37}, Case{90, 10, 19}, Case{120, 15, 9}, Case{105, 15, 11}}) {
    TableCase c;
    c.unit = MeasuringUnit::MOB;
    c.tau = k.tau;
    c.step = k.step;
    EXPECT_EQ(buildMhoRows(settingsFor(c)).size(), k.rows) << k.tau << " " << k.step;
  }
}

TEST(MhoRows, GroundUnitStepsFromItsFractionalReplicaAngle) {
  TableCase c;
  c.unit = MeasuringUnit::MTG_M3G;
  c.thetaZ1 = 75;
  c.thetaZ0 = 50;
  c.k0 = 4;
  c.tau = 105;
  c.step = 10;
  const UnitSettings s = settingsFor(c);
  const auto rows = buildMhoRows(s);
  ASSERT_EQ(rows.size(), 15u);
  // The middle row is the replica angle itself, where the voltage is the
  // effective reach times the test current, pulled back by 0.22 V.
  const TestRow& middle = rows[7];
  EXPECT_EQ(formatMask(middle.shownAlpha, "+###.#"), " +58.3");
  EXPECT_EQ(middle.beta, s.replicaAngle);
  EXPECT_NEAR(middle.nominalVolts, s.effectiveReach * 5.0f, 1e-4f);
  EXPECT_NEAR(middle.pulledBackVolts, middle.nominalVolts - 0.22f, 1e-4f);
}

TEST(MhoRows, M4GReverseStartsAtTheTimerAngleAndWrapsPast360) {
  TableCase c;
  c.unit = MeasuringUnit::M4G;
  c.direction = ReachDirection::Reverse;
  c.thetaZ1 = 90;
  c.thetaZ0 = 90;
  c.k0 = 1;
  c.reach = 10;
  c.tau = 80;
  c.step = 5;
  c.testCurrent = 4;
  const UnitSettings s = settingsFor(c);
  const auto rows = buildMhoRows(s);
  ASSERT_GE(rows.size(), 40u);

  const TestRow& first = rows.front();
  EXPECT_NEAR(first.beta, s.replicaAngle + 80.0f, 1e-4f);
  EXPECT_LT(std::abs(first.nominalVolts), 0.005f);

  // The reach direction points away from the replica angle: the largest
  // voltages lie around theta + 180.
  const TestRow* opposite = rowShowing(rows, "+270.0");
  ASSERT_NE(opposite, nullptr);
  EXPECT_EQ(formatMask(opposite->nominalVolts, "###.##"), " 40.00");

  // Diagram angle 365 is read as +5.0; the unwrapped angle stays for the plot.
  const TestRow* wrapped = rowShowing(rows, "  +5.0");
  ASSERT_NE(wrapped, nullptr);
  EXPECT_NEAR(wrapped->alpha, 365.0f, 1e-3f);
  // -cos(265) / cos(10) x 10 ohm x 4 A, less 0.22 / 40 of it.
  EXPECT_EQ(formatMask(wrapped->nominalVolts, "###.##"), "  3.54");
  EXPECT_EQ(formatMask(wrapped->lowVolts, "###.##"), "  3.34");
  EXPECT_EQ(formatMask(wrapped->highVolts, "###.##"), "  3.70");
  for (const TestRow& r : rows) {
    if (r.alpha <= 360.0f)
      EXPECT_EQ(r.shownAlpha, r.alpha);
    else
      EXPECT_EQ(r.shownAlpha, r.alpha - 360.0f);
  }
}

TEST(MhoRows, M4GReverseRowOnTheUpperLimitFollowsTheFloatAngles) {
  // Theta is 46.9992 degrees. Past 256 the float spacing doubles, so the
  // running angle of the second half ends a hair above the float limit
  // theta + 360 - tau: the row on the range limit (317.0, near zero volts)
  // is not made, although exact arithmetic would make it. The first half
  // still ends exactly on the reach direction theta + 180.
  TableCase c;
  c.unit = MeasuringUnit::M4G;
  c.direction = ReachDirection::Reverse;
  c.thetaZ1 = 45;
  c.thetaZ0 = 51;
  c.k0 = 1;
  c.tau = 90;
  c.step = 15;
  const auto rows = buildMhoRows(settingsFor(c));
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(shown(rows.front()).alpha, "+137.0");
  EXPECT_EQ(shown(rows[6]), (ShownRow{"+227.0", " 24.97", " 23.51", " 25.99"}));
  EXPECT_EQ(shown(rows.back()), (ShownRow{"+302.0", "  6.46", "  6.09", "  6.73"}));
}

}  // namespace
}  // namespace tvx
