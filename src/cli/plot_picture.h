#pragma once
#include <string>

#include "core/plot_plan.h"
#include "core/unit_settings.h"
#include "platform/framebuffer.h"

namespace tvx::cli {

// The R-X diagram of complete settings as the program draws it on the
// screen after their table, in graphics mode 12, 11, 9 or 2: the same plan
// and the same drawing into a framebuffer of that mode.
struct PlotPicture {
  PlotPlan plan;
  platform::Framebuffer canvas;
};
PlotPicture drawPlot(const UnitSettings& settings, int mode);

// The bytes of the picture as a palette PNG for the file `path`.
// Throws core::Failure (Failed) naming `path` when it cannot be encoded.
std::string plotPng(const PlotPicture& picture, const std::string& path);

// The picture's diagram as an SVG drawing in the colours the drawing left in
// the mode's palette (formats::plotSvg).
std::string plotSvg(const PlotPicture& picture, float tau);

}  // namespace tvx::cli
