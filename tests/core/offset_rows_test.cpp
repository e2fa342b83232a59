/*
 * Builds rows for an M4 unit with buildOffsetRows and compares them with worked values. Each test
 * starts from m4Example, changes a setting where needed and passes the case through settingsFor.
 * Angles and voltages are compared mostly as the text formatMask writes, so expected values carry
 * the mask's rounding and leading blanks. The rows run once around from the replica angle, so a
 * test can find a row by its reading or by its index.
 */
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

// The mask writes six characters with the sign next to the digits, so 75 must be expected as "
// +75.0" and 105 as "+105.0".
std::string reading(const TestRow& r) { return formatMask(r.shownAlpha, "+###.#"); }
std::string volts(float v) { return formatMask(v, "###.##"); }

TableCase m4Example() {
  TableCase c;
  c.unit = MeasuringUnit::M4;
  c.offsetFraction = 0.2f;  // ZT 10 ohm, ZB 1 ohm
  return c;
}

// Returns a reference into rows, so the vector has to outlive the result. The first row with the
// reading wins.
const TestRow& rowReading(const std::vector<TestRow>& rows, const std::string& alpha) {
  for (const TestRow& r : rows)
    if (reading(r) == alpha) return r;
  // A miss is recorded without ending the test. The static empty row gives the returned reference
  // something that lives on, and the caller's comparisons then run against default values.
  ADD_FAILURE() << "no row reads " << alpha;
  static const TestRow none;
  return none;
}

TEST(OffsetRows, ExampleRunsOnceAroundFromTheReplicaAngle) {
  const auto rows = buildOffsetRows(settingsFor(m4Example()));
  // 24 steps of 15 degrees run from 75 to 75 + 23 * 15 = 420. A reading loses 360 only once the
  // angle is past 360, so 360 stays "+360.0" and 375 becomes " +15.0".
  const std::vector<std::string> expected = {
      " +75.0", " +90.0", "+105.0", "+120.0", "+135.0", "+150.0", "+165.0", "+180.0",
      "+195.0", "+210.0", "+225.0", "+240.0", "+255.0", "+270.0", "+285.0", "+300.0",
      "+315.0", "+330.0", "+345.0", "+360.0", " +15.0", " +30.0", " +45.0", " +60.0"};
  std::vector<std::string> readings;
  for (const TestRow& r : rows) {
    readings.push_back(reading(r));
    EXPECT_TRUE(r.written) << reading(r);
  }
  EXPECT_EQ(readings, expected);
  // The plot gets the angles unwrapped.
  EXPECT_EQ(rows.back().alpha, 420.0f);
}

TEST(OffsetRows, ExampleVoltagesOnBothSides) {
  const auto rows = buildOffsetRows(settingsFor(m4Example()));
  struct Expected {
    std::string alpha, nominal, low, high;
  };
  // The limits are 90 % and 105 % of the pulled-back voltage, not of the nominal one. At 75
  // degrees 50 * (1 - 0.00588) = 49.71, which gives 44.74 and 52.19. At 255 degrees 5 * (1 -
  // 0.0588) = 4.71, which gives 4.24 and 4.94.
  const Expected expected[] = {
      {" +75.0", " 50.00", " 44.74", " 52.19"},  // forward reach, pull-back 0.00588
      {"+255.0", "  5.00", "  4.24", "  4.94"},  // reverse reach, pull-back 0.0588
      // On the reverse side the range lies wholly below the nominal value.
      {"+180.0", " 11.03", "  9.34", " 10.90"},
      // Exactly 90 degrees either side of the replica angle the forward
      // reach still sets the pull-back.
      {"+165.0", " 15.81", " 14.15", " 16.50"},
      {"+345.0", " 15.81", " 14.15", " 16.50"},
  };
  for (const auto& e : expected) {
    const TestRow& r = rowReading(rows, e.alpha);
    EXPECT_EQ(volts(r.nominalVolts), e.nominal) << e.alpha;
    EXPECT_EQ(volts(r.lowVolts), e.low) << e.alpha;
    EXPECT_EQ(volts(r.highVolts), e.high) << e.alpha;
  }
}

// With no reverse reach the circle passes through the origin, so rows 90 degrees or more from the
// replica angle have practically no voltage. They stay in the vector, which keeps 24 rows, but
// only the 11 rows within 75 degrees of the replica angle are marked as written.
TEST(OffsetRows, WithoutOffsetTheFarSideIsKeptButNotWritten) {
  TableCase c = m4Example();
  c.offsetFraction = 0;
  const auto rows = buildOffsetRows(settingsFor(c));
  ASSERT_EQ(rows.size(), 24u);
  std::vector<std::string> written;
  for (const TestRow& r : rows) {
    if (r.written)
      written.push_back(reading(r));
    else
      EXPECT_LT(r.nominalVolts, 0.1f);
    // A zero reverse reach pulls nothing back rather than dividing by zero.
    EXPECT_TRUE(std::isfinite(r.pulledBackVolts)) << reading(r);
  }
  EXPECT_EQ(written,
            (std::vector<std::string>{" +75.0", " +90.0", "+105.0", "+120.0", "+135.0", "+150.0",
                                      "+360.0", " +15.0", " +30.0", " +45.0", " +60.0"}));
}

// The reading is the diagram angle less 30, and the voltages shrink by the square root of 3: 50 V
// becomes 28.87 V. Adding 30 to shownAlpha gives the diagram angle back, as wrapped.
TEST(OffsetRows, ReferredToPhaseToGroundTheWrapFollowsTheDiagramAngle) {
  TableCase c = m4Example();
  c.reference = AngleReference::PhaseToGround;
  const auto rows = buildOffsetRows(settingsFor(c));
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(reading(rows[0]), " +45.0");
  EXPECT_EQ(volts(rows[0].nominalVolts), " 28.87");
  EXPECT_EQ(formatMask(rows[0].shownAlpha + 30, "+###.#"), " +75.0");
  // Diagram angle 360 is not wrapped, 375 is, though its reading is only 345.
  EXPECT_EQ(reading(rows[19]), "+330.0");
  EXPECT_EQ(rows[19].beta, 360.0f);
  EXPECT_EQ(reading(rows[20]), " -15.0");
  EXPECT_EQ(formatMask(rows[20].shownAlpha + 30, "+###.#"), " +15.0");
}

TEST(OffsetRows, VoltagesAreSymmetricAboutTheReachLine) {
  TableCase c = m4Example();
  c.tau = 105;
  c.offsetFraction = 0.4f;  // ZB 2 ohm
  const auto rows = buildOffsetRows(settingsFor(c));
  const std::pair<const char*, const char*> expected[] = {{" +90.0", " 45.47"},
                                                          {" +60.0", " 45.47"},
                                                          {"+240.0", "  9.55"},
                                                          {"+270.0", "  9.55"},
                                                          {"+255.0", " 10.00"}};
  for (const auto& [alpha, nominal] : expected)
    EXPECT_EQ(volts(rowReading(rows, alpha).nominalVolts), nominal) << alpha;
  // Row x and row size - x lie equally far either side of the first row. The loop starts at 1
  // because row 0 would pair with an index past the end; row 12 pairs with itself.
  for (std::size_t x = 1; x < rows.size(); ++x)
    EXPECT_EQ(volts(rows[x].nominalVolts), volts(rows[rows.size() - x].nominalVolts)) << x;
}

// Turning the direction swaps the two reaches but not the row order: the first row still reads 75
// and now carries the 5 V of the short reach, while the 50 V lie opposite at 255.
TEST(OffsetRows, ReverseLooksAcrossTheOrigin) {
  TableCase c = m4Example();
  c.direction = ReachDirection::Reverse;  // ZT 1 ohm, ZB 10 ohm
  const auto rows = buildOffsetRows(settingsFor(c));
  const TestRow& across = rowReading(rows, "+255.0");
  EXPECT_EQ(volts(across.nominalVolts), " 50.00");
  EXPECT_EQ(volts(across.lowVolts), " 44.74");
  const TestRow& along = rowReading(rows, " +75.0");
  EXPECT_EQ(volts(along.nominalVolts), "  5.00");
  EXPECT_EQ(volts(along.lowVolts), "  4.24");
}

TEST(OffsetRows, RowCountIsFixedByTheStep) {
  // One full turn divided by the step: 360 / 5 = 72, 360 / 10 = 36 and 360 / 15 = 24, with no
  // repeated closing row.
  for (auto [step, count] : {std::pair{5.0f, 72u}, std::pair{10.0f, 36u}, std::pair{15.0f, 24u}}) {
    TableCase c = m4Example();
    c.step = step;
    EXPECT_EQ(buildOffsetRows(settingsFor(c)).size(), count) << step;
  }
}

}  // namespace
}  // namespace tvx
