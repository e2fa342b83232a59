#pragma once
#include <string_view>

#include "core/plot_layout.h"
#include "core/plot_plan.h"

namespace tvx {
inline namespace core {

// What a part of the diagram is, for a surface that names its parts.
enum class PlotPart { BalancePoint, PulledBackPoint, Axis, AxisLabel, AxisLine, Legend };

// Where the diagram is drawn: the framebuffer of a graphics mode, or a
// document. Points and lengths are in the plan's volts, texts in the cells
// of the mode's 80-column grid, counted from 1.
class PlotSurface {
 public:
  virtual ~PlotSurface() = default;
  // True where a text paints its cells' background over what lay there.
  virtual bool textCoversLines() const = 0;
  virtual void dot(PlotPart part, PlanePoint at, double radius) = 0;
  virtual void ring(PlotPart part, PlanePoint at, double radius) = 0;
  virtual void line(PlotPart part, PlanePoint from, PlanePoint to) = 0;
  // Counterclockwise from the arc's start angle to its end angle.
  virtual void arc(const PlotArc& arc) = 0;
  virtual void text(PlotPart part, TextCell cell, std::string_view characters) = 0;
};

// The diagram of `plan` in the layout `t`, part by part: a filled dot at
// each balance point and an open one at each pulled-back point, the axes and
// their labels, the axis line, both arcs, and the legend with the
// characteristic angle `tau`, in degrees, written as the table writes it.
void walkPlot(const PlotPlan& plan, const PlotLayoutTable& t, float tau, PlotSurface& surface);

}  // namespace core
}  // namespace tvx
