#include "core/plot_walk.h"

#include <string>

#include "core/number_format.h"

namespace tvx {
inline namespace core {

void walkPlot(const PlotPlan& plan, const PlotLayoutTable& t, float tau, PlotSurface& surface) {
  const float s = plan.scale;
  const float dotRadius = 0.01f * s;
  for (std::size_t k = 0; k < plan.balancePoints.size(); ++k) {
    surface.dot(PlotPart::BalancePoint, plan.balancePoints[k], dotRadius);
    surface.ring(PlotPart::PulledBackPoint, plan.pulledBackPoints[k], dotRadius);
  }

  auto axes = [&] {
    surface.line(PlotPart::Axis, {t.rAxisLeft * s, 0}, {t.rAxisRight * s, 0});
    surface.line(PlotPart::Axis, {0, t.xAxisBottom * s}, {0, t.xAxisTop * s});
  };
  auto labels = [&] {
    surface.text(PlotPart::AxisLabel, t.plusX, "+X");
    surface.text(PlotPart::AxisLabel, t.plusR, "+R");
  };
  // Where a text covers its cells the order shows, since the X axis runs
  // through "+X": in the forward layout the axes cross their labels, in the
  // reverse one the labels lie over the axes.
  if (plan.layout == PlotLayout::Forward && surface.textCoversLines()) {
    labels();
    axes();
  } else {
    axes();
    labels();
  }

  surface.line(PlotPart::AxisLine, plan.axisStart, plan.axisEnd);
  if (plan.arcA) surface.arc(*plan.arcA);
  if (plan.arcB) surface.arc(*plan.arcB);

  surface.text(PlotPart::Legend, {1, 5}, "Characteristic Angle = " + formatPlain(tau));
  surface.dot(PlotPart::Legend, {t.legendDot.x * s, t.legendDot.y * s}, dotRadius);
  surface.text(PlotPart::Legend, t.legendDotText, " = theoretical balance point");
  surface.ring(PlotPart::Legend, {t.legendCircle.x * s, t.legendCircle.y * s}, dotRadius);
  surface.text(PlotPart::Legend, t.legendCircleText, " = balance point affected by pull-back");
}

}  // namespace core
}  // namespace tvx
