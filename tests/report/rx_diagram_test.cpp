#include "report/rx_diagram.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plan/plan_reading.h"
#include "plan/plan_text.h"
#include "tables/table_rows.h"

namespace tvx::report {
namespace {

TEST(RxDiagram, TheGridHasAboutTenLinesAtARoundStep) {
  const struct {
    double width;
    double step;
  } cases[] = {{120, 20}, {100, 10}, {24, 5}, {2.4, 0.5}, {250, 50}, {9, 1}, {0.3, 0.05}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(gridStep(c.width), c.step) << c.width;
}

// The same drawing on an image, as a screen would show it.
TEST(RxDiagram, DrawsOnAnImageWithTheMarksWhereTheViewPutsThem) {
  const plan::TestPlan plan =
      plan::readPlan(testing::kPlanHead + testing::kM1Unit, "plan.toml", "2026-12-24");
  plan::PlanResult result = plan::blankResults(plan);
  plan::UnitResult& unit = result.units[0];
  std::vector<plan::RowResult>& rows = unit.rows;
  rows[5] =
      plan::assessRow(rows[5].sheet, plan::checkMeasured(rows[5].sheet.shown.nominal, plan.test,
                                                         MeasuringUnit::M1, rows[5].sheet));
  rows[8] = plan::assessRow(rows[8].sheet,
                            plan::checkMeasured("1", plan.test, MeasuringUnit::M1, rows[8].sheet));
  ASSERT_EQ(rows[5].verdict, plan::Verdict::Pass);
  ASSERT_EQ(rows[8].verdict, plan::Verdict::Fail);

  const UnitSettings& s = unit.unit->checked.settings;
  const TestTable table{buildTableRows(s)};
  const PlotPlan geometry = planCharacteristic(s, table);
  constexpr int kWidth = 640, kHeight = 480;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(image);
  CairoCanvas canvas(cairoLibrary(), cr);
  const DiagramView view(geometry, {0, 0, kWidth, kHeight});
  const std::vector<MeasuredMark> marks = measuredMarks(s, rows);
  ASSERT_EQ(marks.size(), 2u);
  drawRxDiagram(canvas, view, geometry, s, table, marks);
  cairo_surface_flush(image);

  auto pixel = [&](PlanePoint volts) {
    const PagePoint p = view.at(volts);
    const auto* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const auto word =
        *reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(std::lround(p.y)) * stride +
                                                4 * static_cast<int>(std::lround(p.x)));
    return Rgb{((word >> 16) & 255) / 255.0, ((word >> 8) & 255) / 255.0, (word & 255) / 255.0};
  };
  auto near = [](Rgb a, Rgb b) {
    return std::abs(a.r - b.r) < 0.05 && std::abs(a.g - b.g) < 0.05 && std::abs(a.b - b.b) < 0.05;
  };
  EXPECT_TRUE(near(pixel(marks[0].at), kPass));
  EXPECT_TRUE(near(pixel(marks[1].at), kFail));
  EXPECT_EQ(marks[1].verdict, plan::Verdict::Fail);
  // The white paper outside the characteristic, the band on it.
  EXPECT_TRUE(near(pixel(diagramPoint(0.7f * geometry.scale, 200)), {1, 1, 1}));
  const TestRow& r = rows[4].sheet.row;
  EXPECT_TRUE(near(pixel(diagramPoint(0.965f * r.pulledBackVolts, diagramAngle(s, r))), kBand));
  cairo_destroy(cr);
  cairo_surface_destroy(image);
}

}  // namespace
}  // namespace tvx::report
