#include "cli/plot_picture.h"

#include "cli/atomic_file.h"
#include "cli/usage_error.h"
#include "platform/indexed_image.h"
#include "platform/picture/png_file.h"
#include "plot/plot_drawing.h"
#include "tables/table_rows.h"

namespace tvx::cli {

PlotPicture drawPlot(const UnitSettings& settings, int mode) {
  const TestTable table{buildTableRows(settings)};
  PlotPicture picture{planCharacteristic(settings, table), {}};
  picture.canvas.reset(mode);
  drawCharacteristic(picture.canvas, picture.plan, settings.tau);
  return picture;
}

void writePlotPng(const std::string& path, const PlotPicture& picture) {
  const std::string bytes = platform::encodePng(platform::IndexedImage::of(picture.canvas));
  if (bytes.empty())
    throw OutputFailure{"cannot write " + path + ": the picture cannot be encoded"};
  writeFileAtomically(path, bytes);
}

}  // namespace tvx::cli
