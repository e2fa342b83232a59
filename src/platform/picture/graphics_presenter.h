#pragma once
#include <cstdint>

#include "platform/byte_sink.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/picture/picture_scaling.h"

namespace tvx::platform {

// How a terminal takes pictures.
enum class PixelProtocol { Sixel, Kitty };

// The terminal's text grid and, when it told us, the size of one cell in
// pixels (0 when unknown).
struct TerminalGeometry {
  int columns = 80;
  int rows = 25;
  int cellWidth = 0;
  int cellHeight = 0;
  friend bool operator==(const TerminalGeometry&, const TerminalGeometry&) = default;
};

// Where the picture goes: the largest 4 : 3 picture that fits the window
// without its last row (so the cursor after the picture never scrolls the
// screen), centred across. A terminal that does not tell its cell size is
// taken to have small cells of 6 x 12 pixels. No larger than `largest`,
// and never larger than kLargestPictureSide on either side.
struct PicturePlacement {
  PictureSize size;
  int column = 1;  // of the picture's top-left cell
  friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;
};
PicturePlacement placePicture(const TerminalGeometry& terminal, PictureSize largest);

// xterm shows no sixel picture larger than its maxGraphicSize, 1000 x 1000
// unless configured otherwise; a larger one vanishes.
constexpr PictureSize kLargestSixelPicture{1000, 1000};

// Shows framebuffers in a terminal and takes them away again.
class GraphicsPresenter {
 public:
  static constexpr std::uint32_t kImageId = 4711;

  GraphicsPresenter(ByteSink& sink, PixelProtocol protocol) : sink_(sink), protocol_(protocol) {}

  // The largest picture the terminal says it shows; it replaces the
  // protocol's assumed limit.
  void setStatedLimit(PictureSize limit) { statedLimit_ = limit; }

  // Replaces whatever picture is shown by the canvas, scaled to the window.
  // A kitty picture takes the old one's place under the same ids; a sixel
  // picture of the same place and size is drawn over the old one. Either
  // way an animation does not flicker.
  void show(const Framebuffer& canvas, const TerminalGeometry& terminal);
  // Takes the picture away. A sixel picture lives in the text cells, which
  // are cleared: the caller repaints the whole text screen after this.
  void remove();
  bool showing() const { return showing_; }

 private:
  ByteSink& sink_;
  PixelProtocol protocol_;
  bool showing_ = false;
  PicturePlacement placement_;
  PictureSize statedLimit_;
};

}  // namespace tvx::platform
