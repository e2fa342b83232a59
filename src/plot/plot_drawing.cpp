#include "plot/plot_drawing.h"

#include <string>

#include "core/plot_layout.h"
#include "core/plot_walk.h"

namespace tvx {

namespace {

using platform::Framebuffer;

constexpr float kDegreesPerRadian = 57.2958f;

// Only modes 9, 11 and 12 get colours here; any other mode, 2 among them, keeps what it has.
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

// The framebuffer in its world window, everything in the foreground colour.
class FramebufferSurface final : public PlotSurface {
 public:
  explicit FramebufferSurface(Framebuffer& canvas) : canvas_(canvas) {}

  // A character cell is painted whole, background and all.
  bool textCoversLines() const override { return true; }
  // A filled disc rather than a circle and a flood fill, so a dot cut by the
  // screen's edge cannot paint along it.
  void dot(PlotPart, PlanePoint at, double radius) override {
    canvas_.fillDisc(at.x, at.y, radius);
  }
  void ring(PlotPart, PlanePoint at, double radius) override { canvas_.circle(at.x, at.y, radius); }
  void line(PlotPart, PlanePoint from, PlanePoint to) override {
    canvas_.line(from.x, from.y, to.x, to.y);
  }
  void arc(const PlotArc& arc) override {
    canvas_.arc(arc.circle.centre.x, arc.circle.centre.y, arc.circle.radius,
                arc.startDegrees / kDegreesPerRadian, arc.endDegrees / kDegreesPerRadian);
  }
  void text(PlotPart, TextCell cell, std::string_view characters) override {
    canvas_.text(cell.row, cell.column, characters);
  }

 private:
  Framebuffer& canvas_;
};

}  // namespace

void drawCharacteristic(Framebuffer& canvas, const PlotPlan& plan, float tau) {
  setModeColours(canvas);
  const float s = plan.scale;
  const PlotLayoutTable t = plotLayoutTable(plan.layout, canvas.textRows() == 30);
  canvas.setWindow(t.windowLeft * s, t.windowBottom * s, t.windowRight * s, t.windowTop * s,
                   Framebuffer::WindowArea::Screen);
  FramebufferSurface surface(canvas);
  walkPlot(plan, t, tau, surface);
  canvas.text(t.continuePrompt.row, t.continuePrompt.column, " <C>ontinue ");
}

}  // namespace tvx
