#pragma once
#include "core/plot_plan.h"
#include "platform/framebuffer.h"

namespace tvx {

// Draws the R-X diagram on a canvas just switched to its graphics mode (12,
// 11, 9 or 2): the mode's colours, the balance points, axes and labels, the
// axis line and both arcs, the legend with the characteristic angle tau, and
// the closing prompt. Everything is in the foreground colour.
void drawCharacteristic(platform::Framebuffer& canvas, const PlotPlan& plan, float tau);

}  // namespace tvx
