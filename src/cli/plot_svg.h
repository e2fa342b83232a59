#pragma once
#include <string>

#include "cli/plot_picture.h"

namespace tvx::cli {

// The diagram of a drawn plot as an SVG vector drawing, 640 x 480 units in
// the display's 4 : 3 proportion whatever the mode, in the mode's colours:
// one circle of class "balance-point" per table row (theoretical), one of
// class "pulled-back-point" per row, the R and X axes with their labels, the
// characteristic's axis line, its two arcs and the legend, at the positions
// and text cells of the mode's layout. The screen's closing prompt is not
// part of the drawing.
std::string plotSvg(const PlotPicture& picture, float tau);

}  // namespace tvx::cli
