/*
 * Holds the canvas state and its basic drawing: mode change, palette, viewport, window mapping,
 * single pixels and text. World points become pixels in toPixel, colours are reduced by resolve,
 * and plot writes the result if it lies inside clip_. text is the exception: it writes into
 * pixels_ directly, so the viewport does not cut it. setWindow copies the viewport's rectangle at
 * the time of the call, so a later setViewport moves the clipping but not the mapping.
 */
#include "platform/framebuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/bitmap_font.h"

namespace tvx::platform {

namespace {
constexpr int kTextColumns = 80;
// Far enough outside any screen to stand for "off screen" without overflow.
constexpr double kPixelLimit = 1e9;
}  // namespace

void Framebuffer::reset(int mode) {
  auto geometry = modeGeometry(mode);
  mode_ = geometry ? mode : 0;
  // The fallback has 2 colours rather than 0, which keeps the mask in resolve at 1 instead of -1.
  // Its size of 0 x 0 makes clip_ end at -1, so plot rejects every pixel.
  geometry_ = geometry.value_or(ModeGeometry{0, 0, 2, 0, 0});
  pixels_.assign(static_cast<std::size_t>(geometry_.width) * geometry_.height, 0);
  palette_ = defaultPalette(mode_);
  foreground_ = defaultForeground(mode_);
  clip_ = Clip{0, 0, geometry_.width - 1, geometry_.height - 1};
  window_.reset();
}

int Framebuffer::resolve(int colour) const {
  if (colour == kForeground) colour = foreground_;
  // The mask acts as a remainder because the colour counts are powers of two: 17 becomes 1 with 16
  // colours, and 14 becomes 0 with 2.
  return colour & (geometry_.colours - 1);
}

void Framebuffer::setForeground(int attribute) { foreground_ = resolve(attribute); }

void Framebuffer::setBackground(int displayColourNumber) {
  palette_[0] = displayColour(displayColourNumber);
}

void Framebuffer::setPaletteEntry(int index, int red, int green, int blue) {
  if (index < 0 || index >= geometry_.colours) return;
  palette_[index] = fromSixBit(red, green, blue);
}

std::uint8_t Framebuffer::index(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return pixels_[static_cast<std::size_t>(y) * width() + x];
}

void Framebuffer::setViewport(int x1, int y1, int x2, int y2, int fillColour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Must be set before the fill, since plot tests against it. A rectangle wholly off the screen
  // leaves left > right or top > bottom, so nothing is filled or drawn afterwards.
  clip_ =
      Clip{std::max(x1, 0), std::max(y1, 0), std::min(x2, width() - 1), std::min(y2, height() - 1)};
  std::uint8_t colour = static_cast<std::uint8_t>(resolve(fillColour));
  for (int y = clip_.top; y <= clip_.bottom; ++y)
    for (int x = clip_.left; x <= clip_.right; ++x) plot(x, y, colour);
}

void Framebuffer::setWindow(double x1, double y1, double x2, double y2, WindowArea area) {
  // toPixel divides by both spans, so an empty one is refused and the previous window stays in
  // force.
  if (x1 == x2 || y1 == y2) return;
  if (area == WindowArea::Viewport)
    window_ = Window{x1,
                     y1,
                     x2,
                     y2,
                     clip_.left,
                     clip_.top,
                     clip_.right - clip_.left + 1,
                     clip_.bottom - clip_.top + 1};
  else
    window_ = Window{x1, y1, x2, y2, 0, 0, width(), height()};
}

std::optional<Framebuffer::Pixel> Framebuffer::toPixel(double x, double y) const {
  double column = x;
  double row = y;
  if (window_) {
    const Window& w = *window_;
    // With a window of 0 to 10 across 640 pixels, x = 5 gives 5 * 639 / 10 = 319.5, which rounds
    // to column 320.
    column = w.left + (x - w.x1) * (w.width - 1) / (w.x2 - w.x1);
    row = w.top + (w.y2 - y) * (w.height - 1) / (w.y2 - w.y1);
  }
  if (std::isnan(column) || std::isnan(row)) return std::nullopt;
  // The clamp comes before the cast because converting a double that is out of range for the
  // integer type is undefined.
  column = std::clamp(std::nearbyint(column), -kPixelLimit, kPixelLimit);
  row = std::clamp(std::nearbyint(row), -kPixelLimit, kPixelLimit);
  return Pixel{static_cast<long long>(column), static_cast<long long>(row)};
}

double Framebuffer::horizontalScale() const {
  if (!window_) return 1.0;
  return std::abs((window_->width - 1) / (window_->x2 - window_->x1));
}

bool Framebuffer::inClip(long long x, long long y) const {
  return x >= clip_.left && x <= clip_.right && y >= clip_.top && y <= clip_.bottom;
}

void Framebuffer::plot(long long x, long long y, std::uint8_t colour) {
  // The clip never reaches beyond the screen, so this one test also keeps the index within
  // pixels_.
  if (inClip(x, y)) pixels_[static_cast<std::size_t>(y) * width() + x] = colour;
}

void Framebuffer::setPixel(double x, double y, int colour) {
  if (auto p = toPixel(x, y)) plot(p->x, p->y, static_cast<std::uint8_t>(resolve(colour)));
}

void Framebuffer::setScreenPixel(int x, int y, int colour) {
  plot(x, y, static_cast<std::uint8_t>(resolve(colour)));
}

void Framebuffer::text(int row, int column, std::string_view characters) {
  if (row < 1 || row > textRows()) return;
  const int cell = cellHeight();
  const std::uint8_t ink = static_cast<std::uint8_t>(foreground_);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const int col = column + static_cast<int>(i);
    if (col > kTextColumns) return;
    // Characters left of the screen still use up their positions: "ABC" at column -1 shows only
    // the C, in column 1.
    if (col < 1) continue;
    const std::uint8_t* glyph = glyphRows(static_cast<std::uint8_t>(characters[i]), cell);
    const int left = (col - 1) * kCellWidth;
    const int top = (row - 1) * cell;
    for (int r = 0; r < cell; ++r) {
      const std::uint8_t bits = glyph ? glyph[r] : 0;
      // No bounds are tested here: the code relies on 80 cells across and textRows() cells down
      // fitting the canvas.
      std::uint8_t* out = &pixels_[static_cast<std::size_t>(top + r) * width() + left];
      for (int c = 0; c < kCellWidth; ++c) out[c] = (bits & (0x80 >> c)) ? ink : 0;
    }
  }
}

}  // namespace tvx::platform
