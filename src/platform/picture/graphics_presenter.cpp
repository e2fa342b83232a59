#include "platform/picture/graphics_presenter.h"

#include <algorithm>
#include <string>

#include "platform/picture/kitty_encoder.h"
#include "platform/picture/sixel_encoder.h"

namespace tvx::platform {

namespace {
// A terminal that keeps its cell size to itself is taken to have cells as
// small as common fonts make them (xterm's default is 6 x 13): the picture
// may come out smaller than the window allows, but never larger, so it never
// scrolls the screen.
constexpr int kFallbackCellWidth = 6;
constexpr int kFallbackCellHeight = 12;
}  // namespace

PicturePlacement placePicture(const TerminalGeometry& t, PictureSize largest) {
  const int cellWidth = t.cellWidth > 0 ? t.cellWidth : kFallbackCellWidth;
  const int cellHeight = t.cellHeight > 0 ? t.cellHeight : kFallbackCellHeight;
  const int areaWidth = std::max(t.columns, 0) * cellWidth;
  const int areaHeight = std::max(t.rows - 1, 0) * cellHeight;
  PictureSize bound{std::min(largest.width, kLargestPictureSide),
                    std::min(largest.height, kLargestPictureSide)};
  PicturePlacement p;
  p.size = fitFourByThree(std::min(areaWidth, bound.width), std::min(areaHeight, bound.height));
  p.column = 1 + (areaWidth - p.size.width) / 2 / cellWidth;
  return p;
}

void GraphicsPresenter::show(const Framebuffer& canvas, const TerminalGeometry& terminal) {
  const PictureSize largest =
      protocol_ == PixelProtocol::Sixel ? kLargestSixelPicture : PictureSize{1 << 16, 1 << 16};
  const bool stated = statedLimit_.width > 0 && statedLimit_.height > 0;
  const PicturePlacement place = placePicture(terminal, stated ? statedLimit_ : largest);
  // A kitty picture replaces the one before it by its ids, wherever it
  // stands; a sixel picture only covers what lies under it.
  const bool nothingToShow = place.size.width <= 0 || canvas.width() == 0;
  const bool clearFirst =
      nothingToShow || (protocol_ == PixelProtocol::Sixel && !(place == placement_));
  if (showing_ && clearFirst) remove();
  placement_ = place;
  if (nothingToShow) return;
  const IndexedImage picture = scalePicture(IndexedImage::of(canvas), place.size);
  sink_.write("\x1b[1;" + std::to_string(place.column) + "H");
  const bool shown = protocol_ == PixelProtocol::Kitty ? KittyEncoder(sink_, kImageId).show(picture)
                                                       : SixelEncoder(sink_).encode(picture);
  // A picture that could not be encoded leaves the old one up.
  showing_ = showing_ || shown;
}

void GraphicsPresenter::remove() {
  if (!showing_) return;
  if (protocol_ == PixelProtocol::Kitty)
    KittyEncoder(sink_, kImageId).remove();
  else
    sink_.write("\x1b[H\x1b[2J");
  showing_ = false;
}

}  // namespace tvx::platform
