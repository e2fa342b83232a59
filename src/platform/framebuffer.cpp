/*
 * Turns drawing calls into palette indices in one array of pixels, which the palette maps to
 * colours. reset comes first, since the canvas is empty until then. Calls in world coordinates map
 * their points with toPixel, reduce the colour with resolve and mostly write through plot, which
 * drops what lies outside the clip; text and the flood fill write to the array directly and check
 * their own bounds. Circles, arcs and discs share the boundary points that outline works out.
 * Viewport and window stay until they are replaced or reset.
 */
#include "platform/framebuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
  // An unknown mode keeps two colours so that the mask in resolve stays valid, and its zero size
  // makes the clip end at -1, so inClip refuses every pixel.
  geometry_ = geometry.value_or(ModeGeometry{0, 0, 2, 0, 0});
  pixels_.assign(static_cast<std::size_t>(geometry_.width) * geometry_.height, 0);
  palette_ = defaultPalette(mode_);
  foreground_ = defaultForeground(mode_);
  clip_ = Clip{0, 0, geometry_.width - 1, geometry_.height - 1};
  window_.reset();
}

int Framebuffer::resolve(int colour) const {
  if (colour == kForeground) colour = foreground_;
  // The mask works because the colour count is a power of two: with 16 colours 17 becomes 1, with
  // two colours 14 becomes 0. kForeground must be replaced before it, as -1 would turn into the
  // highest colour.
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
  // Cutting the clip to the screen lets plot index the array after inClip alone. A rectangle
  // wholly off the screen gives an empty clip, and nothing is drawn until it changes.
  clip_ =
      Clip{std::max(x1, 0), std::max(y1, 0), std::min(x2, width() - 1), std::min(y2, height() - 1)};
  std::uint8_t colour = static_cast<std::uint8_t>(resolve(fillColour));
  for (int y = clip_.top; y <= clip_.bottom; ++y)
    for (int x = clip_.left; x <= clip_.right; ++x) plot(x, y, colour);
}

void Framebuffer::setWindow(double x1, double y1, double x2, double y2, WindowArea area) {
  // Equal corners would make toPixel divide by zero; the window set before stays in force.
  if (x1 == x2 || y1 == y2) return;
  // The viewport's place and size are copied, so a later setViewport does not move a window
  // already set.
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
    // With a window 0 to 100 both ways on 640 x 480, the point (50, 25) gives column 319.5,
    // rounded to 320, and row 75 * 479 / 100 = 359.25, rounded to 359.
    const Window& w = *window_;
    column = w.left + (x - w.x1) * (w.width - 1) / (w.x2 - w.x1);
    row = w.top + (w.y2 - y) * (w.height - 1) / (w.y2 - w.y1);
  }
  // This has to come before the conversion to whole numbers, which is undefined for NaN; the clamp
  // below does the same service for infinities and huge values.
  if (std::isnan(column) || std::isnan(row)) return std::nullopt;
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
  // No resolve is needed, because reset and setForeground store a colour that already fits the
  // mode.
  const std::uint8_t ink = static_cast<std::uint8_t>(foreground_);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const int col = column + static_cast<int>(i);
    // Columns only grow, so the rest of the string is off the screen too; characters left of
    // column 1 are skipped instead, as later ones may still show.
    if (col > kTextColumns) return;
    if (col < 1) continue;
    const std::uint8_t* glyph = glyphRows(static_cast<std::uint8_t>(characters[i]), cell);
    const int left = (col - 1) * kCellWidth;
    const int top = (row - 1) * cell;
    for (int r = 0; r < cell; ++r) {
      const std::uint8_t bits = glyph ? glyph[r] : 0;
      std::uint8_t* out = &pixels_[static_cast<std::size_t>(top + r) * width() + left];
      // The top bit is the leftmost pixel. Clear bits write 0, so a character wipes what was in
      // its cell, even outside the viewport.
      for (int c = 0; c < kCellWidth; ++c) out[c] = (bits & (0x80 >> c)) ? ink : 0;
    }
  }
}

// Lines, circles, arcs, discs and the flood fill.

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The adapter's coordinates are 16-bit; a line reaching beyond them is cut to
// the screen first so its length in pixels stays small.
constexpr long long kShortLine = 32767;
// A circle wider than this is clipped to the screen anyway.
constexpr double kLargestRadius = 1e9;

bool isShort(const Framebuffer::Pixel& p) {
  return std::llabs(p.x) <= kShortLine && std::llabs(p.y) <= kShortLine;
}

// Cuts the segment to the box [left, right] x [top, bottom]; false when it
// misses the box.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                 double right, double bottom) {
  // The part inside the box is kept as a range t0 to t1 along the segment, 0 being its start and 1
  // its end. Each edge being entered raises t0 and each being left lowers t1; once they cross, the
  // segment misses the box.
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it is either wholly outside it or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

double angleOf(const Framebuffer::Pixel& p, long long cx, long long cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return 0;
  // Dividing by the radii undoes the flattening, and cy - p.y turns the downward rows into an
  // upward axis, so the topmost point is at a quarter turn in every mode.
  double a = std::atan2(static_cast<double>(cy - p.y) / ry, static_cast<double>(p.x - cx) / rx);
  return a < 0 ? a + kTwoPi : a;
}

double normalisedAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

void Framebuffer::rasterLine(Pixel a, Pixel b, std::uint8_t colour) {
  const long long dx = std::llabs(b.x - a.x), dy = -std::llabs(b.y - a.y);
  const long long sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  // The error term decides after each pixel whether to step across, down or both. From (0, 0) to
  // (3, 1) it starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
  long long error = dx + dy;
  for (;;) {
    plot(a.x, a.y, colour);
    if (a.x == b.x && a.y == b.y) return;
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      a.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      a.y += sy;
    }
  }
}

void Framebuffer::line(double x1, double y1, double x2, double y2, int colour) {
  auto a = toPixel(x1, y1), b = toPixel(x2, y2);
  if (!a || !b) return;
  // Without the cut, rasterLine could step through up to billions of pixels. The box reaches past
  // the screen on each side, so an end made by the cut is itself not visible.
  if (!isShort(*a) || !isShort(*b)) {
    double ax = static_cast<double>(a->x), ay = static_cast<double>(a->y);
    double bx = static_cast<double>(b->x), by = static_cast<double>(b->y);
    if (!clipSegment(ax, ay, bx, by, -2, -2, width() + 1, height() + 1)) return;
    a = Pixel{std::llround(ax), std::llround(ay)};
    b = Pixel{std::llround(bx), std::llround(by)};
  }
  rasterLine(*a, *b, static_cast<std::uint8_t>(resolve(colour)));
}

// The pixels of the circle's boundary: one per column across it and one per
// row up it, so the boundary is closed however flat the figure is. Only
// columns and rows inside the viewport are walked.
std::optional<Framebuffer::Outline> Framebuffer::outline(double x, double y, double radius) const {
  auto centre = toPixel(x, y);
  if (!centre || width() == 0) return std::nullopt;
  const double rx = std::min(std::abs(radius) * horizontalScale(), kLargestRadius);
  if (std::isnan(rx)) return std::nullopt;
  // In 640 x 200 a radius of 120 pixels across gives 120 * 4/3 * 200 / 640 = 50 rows; in 640 x 480
  // both radii are equal.
  const double ry = rx * 4.0 / 3.0 * height() / width();
  Outline o{centre->x, centre->y, rx, ry, {}};
  if (rx < 0.5 && ry < 0.5) {
    o.points.push_back(*centre);
    return o;
  }
  const double fx = std::floor(rx), fy = std::floor(ry);
  const long long firstColumn = static_cast<long long>(std::max(-fx, double(clip_.left - o.cx)));
  const long long lastColumn = static_cast<long long>(std::min(fx, double(clip_.right - o.cx)));
  for (long long dx = firstColumn; dx <= lastColumn; ++dx) {
    const double t = dx / rx;
    const long long dy = std::llround(ry * std::sqrt(std::max(0.0, 1 - t * t)));
    o.points.push_back({o.cx + dx, o.cy - dy});
    o.points.push_back({o.cx + dx, o.cy + dy});
  }
  const long long firstRow = static_cast<long long>(std::max(-fy, double(clip_.top - o.cy)));
  const long long lastRow = static_cast<long long>(std::min(fy, double(clip_.bottom - o.cy)));
  // These points may lie left or right of the viewport; fillDisc relies on them to know how far
  // each row reaches. Points found by both walks are simply plotted twice.
  for (long long dy = firstRow; dy <= lastRow && ry > 0; ++dy) {
    const double t = dy / ry;
    const long long dx = std::llround(rx * std::sqrt(std::max(0.0, 1 - t * t)));
    o.points.push_back({o.cx - dx, o.cy + dy});
    o.points.push_back({o.cx + dx, o.cy + dy});
  }
  return o;
}

void Framebuffer::circle(double x, double y, double radius, int colour) {
  auto o = outline(x, y, radius);
  if (!o) return;
  const auto ink = static_cast<std::uint8_t>(resolve(colour));
  for (const Pixel& p : o->points) plot(p.x, p.y, ink);
}

void Framebuffer::arc(double x, double y, double radius, double startRadians, double endRadians,
                      int colour) {
  auto o = outline(x, y, radius);
  if (!o) return;
  const double start = normalisedAngle(startRadians), end = normalisedAngle(endRadians);
  // Rounding a boundary point to its pixel turns it by up to about 0.7 / r;
  // the tolerance lets the arc reach the pixels at both of its ends.
  const double tolerance = 0.75 / std::max({o->rx, o->ry, 1.0});
  const auto ink = static_cast<std::uint8_t>(resolve(colour));
  for (const Pixel& p : o->points) {
    const double a = angleOf(p, o->cx, o->cy, o->rx, o->ry);
    // Adding the tolerance before normalising keeps a pixel just short of the start near 0 instead
    // of near a full turn. An arc from 270 to 90 degrees spans 180, so it passes through 0.
    const double fromStart = normalisedAngle(a - start + tolerance);
    if (fromStart <= normalisedAngle(end - start) + 2 * tolerance) plot(p.x, p.y, ink);
  }
}

void Framebuffer::fillDisc(double x, double y, double radius, int colour) {
  auto o = outline(x, y, radius);
  if (!o) return;
  const auto ink = static_cast<std::uint8_t>(resolve(colour));
  const int rows = clip_.bottom - clip_.top + 1;
  if (rows <= 0) return;
  // A first value above the second marks a row without boundary points, which the last loop then
  // leaves untouched.
  std::vector<std::pair<long long, long long>> spans(rows, {1, 0});
  for (const Pixel& p : o->points) {
    if (p.y < clip_.top || p.y > clip_.bottom) continue;
    auto& [low, high] = spans[p.y - clip_.top];
    if (low > high) {
      low = high = p.x;
    } else {
      low = std::min(low, p.x);
      high = std::max(high, p.x);
    }
  }
  for (int r = 0; r < rows; ++r) {
    // A span can be up to two billion pixels wide, so it is cut to the viewport before the loop
    // rather than left to plot.
    const long long from = std::max<long long>(spans[r].first, clip_.left);
    const long long to = std::min<long long>(spans[r].second, clip_.right);
    for (long long px = from; px <= to; ++px) plot(px, clip_.top + r, ink);
  }
}

void Framebuffer::floodFill(double x, double y, int paintColour, int borderColour) {
  auto start = toPixel(x, y);
  if (!start || !inClip(start->x, start->y)) return;
  const auto paint = static_cast<std::uint8_t>(resolve(paintColour));
  const auto border = static_cast<std::uint8_t>(resolve(borderColour));
  const int w = width();
  // Painted pixels need marking, since paint that differs from the border colour would look open
  // again and the fill would never end.
  std::vector<bool> done(pixels_.size(), false);
  auto open = [&](long long px, long long py) {
    const std::size_t i = static_cast<std::size_t>(py) * w + px;
    return !done[i] && pixels_[i] != border;
  };
  std::vector<Pixel> pending{*start};
  while (!pending.empty()) {
    const Pixel p = pending.back();
    pending.pop_back();
    // An earlier run may have filled this pixel after it was put on the list; a start on the
    // border colour also ends here.
    if (!open(p.x, p.y)) continue;
    long long left = p.x, right = p.x;
    while (left > clip_.left && open(left - 1, p.y)) --left;
    while (right < clip_.right && open(right + 1, p.y)) ++right;
    for (long long px = left; px <= right; ++px) {
      const std::size_t i = static_cast<std::size_t>(p.y) * w + px;
      pixels_[i] = paint;
      done[i] = true;
    }
    for (long long py : {p.y - 1, p.y + 1}) {
      if (py < clip_.top || py > clip_.bottom) continue;
      bool inRun = false;
      for (long long px = left; px <= right; ++px) {
        const bool o = open(px, py);
        // One entry for each open stretch is enough, as its run is widened when taken up: with
        // columns 3-5 and 8-9 open, only 3 and 8 are added.
        if (o && !inRun) pending.push_back({px, py});
        inRun = o;
      }
    }
  }
}

}  // namespace tvx::platform
