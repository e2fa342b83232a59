#pragma once
#include <cstdint>
#include <string>

#include "core/plot_plan.h"

namespace tvx::formats {

// A colour of the drawing, 8 bits a component.
struct SvgColour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

// The diagram of `plan` as an SVG vector drawing, 640 x 480 units in the
// display's 4 : 3 proportion whatever the mode, in `ink` on `paper`: one
// circle of class "balance-point" per table row (theoretical), one of class
// "pulled-back-point" per row, the R and X axes with their labels, the
// characteristic's axis line, its two arcs and the legend with the angle
// `tau`, at the positions and text cells of the layout of a mode with
// `textRows` rows of text. The screen's closing prompt is not part of the
// drawing.
std::string plotSvg(const PlotPlan& plan, int textRows, float tau, SvgColour ink, SvgColour paper);

}  // namespace tvx::formats
