#include "plot/plot_drawing.h"

#include <string>

#include "core/number_format.h"
#include "plot/plot_layout.h"

namespace tvx {

namespace {

using platform::Framebuffer;

constexpr float kDegreesPerRadian = 57.2958f;

void setModeColours(Framebuffer& canvas) {
  switch (canvas.mode()) {
    case 9:
      canvas.setForeground(14);
      canvas.setBackground(1);
      break;
    case 11:
      canvas.setPaletteEntry(0, 0, 30, 40);
      canvas.setPaletteEntry(1, 60, 60, 0);
      break;
    case 12:
      canvas.setForeground(14);
      canvas.setPaletteEntry(0, 0, 30, 40);
      break;
    default:
      break;
  }
}

// A filled disc rather than a circle and a flood fill, so a dot cut by the
// screen's edge cannot paint along it.
void filledDot(Framebuffer& canvas, PlanePoint at, float radius) {
  canvas.fillDisc(at.x, at.y, radius);
}

void openCircle(Framebuffer& canvas, PlanePoint at, float radius) {
  canvas.circle(at.x, at.y, radius);
}

void drawArc(Framebuffer& canvas, const PlotArc& arc) {
  canvas.arc(arc.circle.centre.x, arc.circle.centre.y, arc.circle.radius,
             arc.startDegrees / kDegreesPerRadian, arc.endDegrees / kDegreesPerRadian);
}

}  // namespace

void drawCharacteristic(Framebuffer& canvas, const PlotPlan& plan, float tau) {
  setModeColours(canvas);
  const float s = plan.scale;
  const PlotLayoutTable t = plotLayoutTable(plan.layout, canvas.textRows() == 30);
  canvas.setWindow(t.windowLeft * s, t.windowBottom * s, t.windowRight * s, t.windowTop * s,
                   Framebuffer::WindowArea::Screen);

  const float dotRadius = 0.01f * s;
  for (std::size_t k = 0; k < plan.balancePoints.size(); ++k) {
    filledDot(canvas, plan.balancePoints[k], dotRadius);
    openCircle(canvas, plan.pulledBackPoints[k], dotRadius);
  }

  auto labels = [&] {
    canvas.text(t.plusX.row, t.plusX.column, "+X");
    canvas.text(t.plusR.row, t.plusR.column, "+R");
  };
  auto axes = [&] {
    canvas.line(t.rAxisLeft * s, 0, t.rAxisRight * s, 0);
    canvas.line(0, t.xAxisBottom * s, 0, t.xAxisTop * s);
  };
  if (plan.layout == PlotLayout::Forward) {
    labels();
    axes();
  } else {
    axes();
    labels();
  }

  canvas.line(plan.axisStart.x, plan.axisStart.y, plan.axisEnd.x, plan.axisEnd.y);
  if (plan.arcA) drawArc(canvas, *plan.arcA);
  if (plan.arcB) drawArc(canvas, *plan.arcB);

  canvas.text(1, 5, "Characteristic Angle = " + formatPlain(tau));
  filledDot(canvas, PlanePoint{t.legendDot.x * s, t.legendDot.y * s}, dotRadius);
  canvas.text(t.legendDotText.row, t.legendDotText.column, " = theoretical balance point");
  openCircle(canvas, PlanePoint{t.legendCircle.x * s, t.legendCircle.y * s}, dotRadius);
  canvas.text(t.legendCircleText.row, t.legendCircleText.column,
              " = balance point affected by pull-back");

  canvas.text(t.continuePrompt.row, t.continuePrompt.column, " <C>ontinue ");
}

}  // namespace tvx
