/*
 * Turns settings into a drawn R-X diagram and encodes it. drawPlot computes the table rows,
 * derives the plan from them and draws that plan; both encoders then read the finished picture,
 * the PNG from the canvas and the SVG from the plan plus the canvas's text rows and palette.
 */
#include "cli/plot_picture.h"

#include "core/failure.h"
#include "formats/plot_svg.h"
#include "platform/indexed_image.h"
#include "platform/picture/palette_png.h"
#include "platform/shown_name.h"
#include "plot/plot_drawing.h"
#include "tables/table_rows.h"

namespace tvx::cli {

PlotPicture drawPlot(const UnitSettings& settings, int mode) {
  const TestTable table{buildTableRows(settings)};
  PlotPicture picture{planCharacteristic(settings, table), {}};
  // The canvas needs its mode before anything is drawn, and plotSvg later reads the row count and
  // colours from this same canvas.
  picture.canvas.reset(mode);
  drawCharacteristic(picture.canvas, picture.plan, settings.tau);
  return picture;
}

std::string plotPng(const PlotPicture& picture, const std::string& path) {
  std::string bytes;
  if (!platform::encodePalettePng(platform::IndexedImage::of(picture.canvas), bytes))
    throw core::Failure{core::ExitStatus::Failed, "cannot write " + platform::shownName(path) +
                                                      ": the picture cannot be encoded"};
  return bytes;
}

std::string plotSvg(const PlotPicture& picture, float tau) {
  const platform::Framebuffer& canvas = picture.canvas;
  auto colour = [](platform::Rgb rgb) { return formats::SvgColour{rgb.r, rgb.g, rgb.b}; };
  return formats::plotSvg(picture.plan, canvas.textRows(), tau,
                          colour(canvas.palette()[canvas.foreground()]),
                          colour(canvas.palette()[0]));
}

}  // namespace tvx::cli
