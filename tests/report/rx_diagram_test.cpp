/*
 * Checks the R-X diagram at three depths: the grid step alone, the pixels of a finished drawing,
 * and the placing of marks that fall outside the frame. The two drawing tests take the same path:
 * a plan text becomes blank results, chosen rows are replaced by assessed readings, and the unit's
 * settings give the table, the plot geometry and the view. measuredMarks then turns the assessed
 * rows into marks. The view is the shared reference, since the expected positions are asked from
 * it and not written as fixed coordinates.
 */
#include "report/rx_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "formats/plan_reading.h"
#include "formats/results_refusals.h"
#include "plan/plan_text.h"
#include "report/cairo_canvas.h"
#include "tables/table_rows.h"

namespace tvx::report {
namespace {

// The expected steps are 1, 2 or 5 times a power of ten, the smallest that cuts the width into at
// most ten parts. For 120 a step of 10 would give 12 parts, so it is 20 with 6; for 24 a step of 2
// gives 12, so it is 5.
TEST(RxDiagram, TheGridHasAboutTenLinesAtARoundStep) {
  const struct {
    double width;
    double step;
  } cases[] = {{120, 20}, {100, 10}, {24, 5}, {2.4, 0.5}, {250, 50}, {9, 1}, {0.3, 0.05}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(gridStep(c.width), c.step) << c.width;
}

// The same drawing on an image, as a screen would show it.
TEST(RxDiagram, DrawsOnAnImageWithTheMarksWhereTheViewPutsThem) {
  const core::TestPlan plan =
      formats::readPlan(testing::kPlanHead + testing::kM1Unit, "plan.toml", "2026-12-24");
  core::PlanResult result = core::blankResults(plan);
  core::UnitResult& unit = result.units[0];
  std::vector<core::RowResult>& rows = unit.rows;
  rows[5] =
      core::assessRow(rows[5].sheet, core::checkMeasured(rows[5].sheet.shown.nominal, plan.test,
                                                         MeasuringUnit::M1, rows[5].sheet));
  // One volt lies far enough from this row's range to fail, while row 5 reads its own nominal
  // voltage and passes. The two asserts below stop the test if that no longer holds, because the
  // colour checks depend on it.
  rows[8] = core::assessRow(rows[8].sheet,
                            core::checkMeasured("1", plan.test, MeasuringUnit::M1, rows[8].sheet));
  ASSERT_EQ(rows[5].verdict, core::Verdict::Pass);
  ASSERT_EQ(rows[8].verdict, core::Verdict::Fail);

  const UnitSettings& s = unit.unit->checked.settings;
  const TestTable table{buildTableRows(s)};
  const PlotPlan geometry = planCharacteristic(s, table);
  constexpr int kWidth = 640, kHeight = 480;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(image);
  CairoCanvas canvas(cairoLibrary(), cr);
  const DiagramView view(geometry, s, {0, 0, kWidth, kHeight});
  const std::vector<MeasuredMark> marks = measuredMarks(s, rows);
  ASSERT_EQ(marks.size(), 2u);
  drawRxDiagram(canvas, view, geometry, s, table, marks);
  // Cairo may hold back drawing, so the surface must be flushed before its bytes are read
  // directly.
  cairo_surface_flush(image);

  auto pixel = [&](PlanePoint volts) {
    const PagePoint p = view.atVolts(volts);
    const auto* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // RGB24 keeps a pixel in a 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue in
    // 0 to 7. Rows are a stride apart, which may be more than four times the width.
    const auto word =
        *reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(std::lround(p.y)) * stride +
                                                4 * static_cast<int>(std::lround(p.x)));
    return Rgb{((word >> 16) & 255) / 255.0, ((word >> 8) & 255) / 255.0, (word & 255) / 255.0};
  };
  // The tolerance of 0.05 is about 12 of 255 levels, enough for the rounding of a colour to 8
  // bits.
  auto near = [](Rgb a, Rgb b) {
    return std::abs(a.r - b.r) < 0.05 && std::abs(a.g - b.g) < 0.05 && std::abs(a.b - b.b) < 0.05;
  };
  EXPECT_TRUE(near(pixel(marks[0].at), kPass));
  EXPECT_TRUE(near(pixel(marks[1].at), kFail));
  EXPECT_EQ(marks[1].verdict, core::Verdict::Fail);
  // The white paper outside the characteristic, the band on it.
  EXPECT_TRUE(near(pixel(diagramPoint(0.7f * geometry.scale, 200)), {1, 1, 1}));
  // Row 4 has no reading, so no mark covers the band at this point, 3.5 % inside the pulled-back
  // voltage.
  const TestRow& r = rows[4].sheet.row;
  EXPECT_TRUE(near(pixel(diagramPoint(0.965f * r.pulledBackVolts, diagramAngle(s, r))), kBand));
  cairo_destroy(cr);
  cairo_surface_destroy(image);
}

// Values far beyond the characteristic, as a wrong range or a wrong lead
// gives: every one is drawn, on the frame, towards where it lies.
TEST(RxDiagram, AMarkBeyondTheViewLiesOnTheFrameTowardsItsValue) {
  const core::TestPlan plan =
      formats::readPlan(testing::kPlanHead + testing::kM1Unit, "plan.toml", "2026-12-24");
  core::PlanResult result = core::blankResults(plan);
  std::vector<core::RowResult>& rows = result.units[0].rows;
  const UnitSettings& s = result.units[0].unit->checked.settings;
  core::TestIdentity testSet = plan.test;
  // The limit is raised in a copy of the test identity, to leave room for tenfold voltages. The
  // assert on measured.volts shows the refusal text if a reading is still not taken.
  testSet.voltageLimit = 1000;
  // +187 % and +826 % and a tenfold value at rows all round, one in view.
  const struct {
    std::size_t row;
    double times;
  } measured[] = {{3, 2.87}, {11, 9.26}, {1, 10}, {5, 10}, {8, 10}, {6, 1.0}};
  for (const auto& m : measured) {
    core::RowResult& r = rows[m.row];
    // A factor on a nominal voltage of zero would give zero, which lies beyond nothing.
    ASSERT_GT(r.sheet.row.nominalVolts, 0) << m.row;
    const std::string volts = std::to_string(m.times * r.sheet.row.nominalVolts);
    r = core::assessRow(r.sheet, core::checkMeasured(volts, testSet, MeasuringUnit::M1, r.sheet));
    ASSERT_TRUE(r.measured.volts) << formats::refusalText(r.measured);
  }
  const TestTable table{buildTableRows(s)};
  // An odd origin and size, so that a mix-up of offset and extent shows: the frame runs from 50 to
  // 450 across and from 60 to 360 down.
  const DiagramView view(planCharacteristic(s, table), s, {50, 60, 400, 300});
  const std::vector<MeasuredMark> marks = measuredMarks(s, rows);
  ASSERT_EQ(marks.size(), std::size(measured));
  const std::vector<PlacedMark> placed = placedMarks(view, marks);
  ASSERT_EQ(placed.size(), marks.size());
  EXPECT_TRUE(anyBeyondScale(view, marks));
  const PagePoint origin = view.atVolts({0, 0});
  int beyond = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    const PagePoint value = view.atVolts(marks[i].at);
    const PlacedMark& m = placed[i];
    EXPECT_EQ(m.verdict, marks[i].verdict);
    if (!m.beyondScale) {
      EXPECT_DOUBLE_EQ(m.at.x, value.x);
      EXPECT_DOUBLE_EQ(m.at.y, value.y);
      continue;
    }
    ++beyond;
    EXPECT_EQ(m.verdict, core::Verdict::Fail);
    // The distance to the nearest of the four side lines must vanish. The lines go on past the
    // corners, so the four range checks below are needed too.
    const double onFrame = std::min({std::abs(m.at.x - 50), std::abs(m.at.x - 450),
                                     std::abs(m.at.y - 60), std::abs(m.at.y - 360)});
    EXPECT_LT(onFrame, 1e-9);
    EXPECT_GE(m.at.x, 50 - 1e-9);
    EXPECT_LE(m.at.x, 450 + 1e-9);
    EXPECT_GE(m.at.y, 60 - 1e-9);
    EXPECT_LE(m.at.y, 360 + 1e-9);
    // On the way from the origin to the value, and the arrow along it.
    const double dx = value.x - origin.x, dy = value.y - origin.y;
    const double ex = m.at.x - origin.x, ey = m.at.y - origin.y;
    // The cross product is zero when both vectors lie on one line. Scaling the tolerance by both
    // lengths makes it a limit on the sine of the angle, whatever the size of the voltages.
    EXPECT_NEAR(dx * ey - dy * ex, 0, 1e-6 * std::hypot(dx, dy) * std::hypot(ex, ey));
    // A positive dot product rules out the opposite side of the origin, which the cross product
    // alone would let through.
    EXPECT_GT(dx * ex + dy * ey, 0);
    EXPECT_LT(std::hypot(ex, ey), std::hypot(dx, dy));
    EXPECT_NEAR(m.outward.x, dx / std::hypot(dx, dy), 1e-9);
    EXPECT_NEAR(m.outward.y, dy / std::hypot(dx, dy), 1e-9);
  }
  // Of the six readings the one at 1.0 times nominal stays in view. The count also proves that the
  // checks for marks beyond the scale have run.
  EXPECT_EQ(beyond, 5);
}

}  // namespace
}  // namespace tvx::report
