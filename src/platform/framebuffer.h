#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/display_modes.h"

namespace tvx::platform {

// The picture of a graphics mode as the adapter holds it: one palette index
// per pixel, and a palette of 16 entries. Changing an entry recolours every
// pixel already drawn with it.
//
// Drawing takes world coordinates when a window is set, pixel coordinates
// otherwise, and is clipped to the viewport (the whole screen when none is
// set). Pixel (0, 0) is the top-left corner.
class Framebuffer {
 public:
  // The colour argument that means "the current foreground".
  static constexpr int kForeground = -1;

  enum class WindowArea { Viewport, Screen };

  struct Pixel {
    long long x;
    long long y;
  };

  // Switches to mode 12, 11, 9 or 2: every pixel index 0, the mode's default
  // palette and foreground, no viewport, no window. Any other number leaves
  // an empty canvas on which nothing is drawn.
  void reset(int mode);

  int mode() const { return mode_; }
  int width() const { return geometry_.width; }
  int height() const { return geometry_.height; }
  int colours() const { return geometry_.colours; }
  int textRows() const { return geometry_.textRows; }
  int cellHeight() const { return geometry_.cellHeight; }

  // The drawing colour (an attribute; reduced to the mode's colour count).
  void setForeground(int attribute);
  int foreground() const { return foreground_; }
  // Palette entry 0, the background, shows a colour of the 64-colour set.
  void setBackground(int displayColourNumber);
  // A palette entry from red, green and blue on the 0-63 scale.
  void setPaletteEntry(int index, int red, int green, int blue);
  const std::array<Rgb, 16>& palette() const { return palette_; }

  // Palette index of a pixel; 0 outside the screen.
  std::uint8_t index(int x, int y) const;
  Rgb colourAt(int x, int y) const { return palette_[index(x, y)]; }
  // Row by row, width() indices a row.
  const std::vector<std::uint8_t>& indices() const { return pixels_; }

  // Fills the pixel rectangle between the corners (absolute screen
  // coordinates, both included) with a colour and clips all later drawing to
  // it.
  void setViewport(int x1, int y1, int x2, int y2, int fillColour);
  // World coordinates with y pointing up: x1..x2 across, y1..y2 up, mapped
  // onto the viewport or onto the whole screen.
  void setWindow(double x1, double y1, double x2, double y2, WindowArea area);

  // The pixel a point lands on: column = (x - x1) * (W - 1) / (x2 - x1) and
  // row = (y2 - y) * (H - 1) / (y2 - y1) over the window's area of W x H
  // pixels, each rounded to the nearest whole number (halves to even).
  // Nothing for a point that is not a number.
  std::optional<Pixel> toPixel(double x, double y) const;
  // Pixels per horizontal world unit (1 without a window).
  double horizontalScale() const;

  void setPixel(double x, double y, int colour = kForeground);
  // The same at a pixel of the screen, whatever the window.
  void setScreenPixel(int x, int y, int colour = kForeground);
  void line(double x1, double y1, double x2, double y2, int colour = kForeground);
  // The radius is in horizontal world units; the figure looks circular on a
  // 4 : 3 display, so its height in pixels is 4/3 * H/W of its width.
  void circle(double x, double y, double radius, int colour = kForeground);
  // Counterclockwise on the screen from start to end (radians, 0 towards +x),
  // through 0 when the start is the larger.
  void arc(double x, double y, double radius, double startRadians, double endRadians,
           int colour = kForeground);
  // The circle with everything inside it.
  void fillDisc(double x, double y, double radius, int colour = kForeground);
  // Paints the region around the point up to pixels of the border colour
  // and the edges of the viewport.
  void floodFill(double x, double y, int paintColour, int borderColour);

  // Writes printable ASCII in the foreground colour on palette index 0, one
  // character cell each, from a text row and column (from 1) to the right;
  // what passes column 80 or the last row is dropped, the screen never
  // scrolls. Other bytes leave a blank cell.
  void text(int row, int column, std::string_view characters);

 private:
  struct Clip {
    int left, top, right, bottom;  // inclusive
  };
  struct Window {
    double x1, y1, x2, y2;
    int left, top, width, height;
  };
  struct Outline {
    long long cx, cy;
    double rx, ry;
    std::vector<Pixel> points;
  };

  int resolve(int colour) const;
  bool inClip(long long x, long long y) const;
  void plot(long long x, long long y, std::uint8_t colour);
  void rasterLine(Pixel a, Pixel b, std::uint8_t colour);
  std::optional<Outline> outline(double x, double y, double radius) const;

  int mode_ = 0;
  ModeGeometry geometry_{0, 0, 2, 0, 0};
  std::vector<std::uint8_t> pixels_;
  std::array<Rgb, 16> palette_{};
  int foreground_ = 0;
  Clip clip_{0, 0, -1, -1};
  std::optional<Window> window_;
};

}  // namespace tvx::platform
