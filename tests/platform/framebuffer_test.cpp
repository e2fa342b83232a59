/*
 * Checks the drawing surface that keeps a colour index for each pixel and a palette that turns
 * indices into colours. A test first calls reset with a mode number, which sets the size, palette
 * and text cells and clears the pixels. Viewport and window then decide where drawing lands and
 * how world coordinates become pixels. Results are read back as indices, through counts of one
 * colour or the box around it, so most checks do not depend on the palette.
 */
#include "platform/framebuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/bitmap_font.h"
#include "platform/display_modes.h"

namespace tvx::platform {
namespace {

using Area = Framebuffer::WindowArea;

int countIndex(const Framebuffer& fb, int index) {
  int n = 0;
  for (auto v : fb.indices()) n += v == index;
  return n;
}

struct ModeCase {
  int mode;
  int width, height, colours, rows, cell, foreground;
};

TEST(FramebufferModes, GeometryAndDefaults) {
  const ModeCase cases[] = {
      {12, 640, 480, 16, 30, 16, 15},
      {11, 640, 480, 2, 30, 16, 1},
      {9, 640, 350, 16, 25, 14, 15},
      {2, 640, 200, 2, 25, 8, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Framebuffer fb;
    fb.reset(c.mode);
    EXPECT_EQ(fb.width(), c.width);
    EXPECT_EQ(fb.height(), c.height);
    EXPECT_EQ(fb.colours(), c.colours);
    EXPECT_EQ(fb.textRows(), c.rows);
    EXPECT_EQ(fb.cellHeight(), c.cell);
    EXPECT_EQ(fb.foreground(), c.foreground);
    // The text rows fill the height exactly: 30 * 16 = 480, 25 * 14 = 350 and 25 * 8 = 200.
    EXPECT_EQ(fb.textRows() * fb.cellHeight(), fb.height());
    EXPECT_EQ(countIndex(fb, 0), c.width * c.height);
    EXPECT_EQ(fb.palette()[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(fb.palette()[c.foreground], (Rgb{255, 255, 255}));
  }
}

TEST(FramebufferModes, SixteenColourDefaultsAreTheTextColours) {
  Framebuffer fb;
  fb.reset(12);
  EXPECT_EQ(fb.palette()[1], (Rgb{0, 0, 170}));
  EXPECT_EQ(fb.palette()[6], (Rgb{170, 85, 0}));
  EXPECT_EQ(fb.palette()[7], (Rgb{170, 170, 170}));
  EXPECT_EQ(fb.palette()[14], (Rgb{255, 255, 85}));
}

// A picture's colours set from the 64-colour display set (the title's blue
// and grey backgrounds) are the text screen's colours: the attribute
// registers' values after a mode switch give the text table entry by entry.
TEST(FramebufferModes, DisplaySetHoldsEveryTextColour) {
  // Entry 6 is display colour 20 rather than 6, which gives the brown (170, 85, 0).
  constexpr int kAttributeColours[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  const std::array<Rgb, 16> palette = defaultPalette(12);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const std::uint32_t rgb = kCgaRgb[i];
    // The casts keep the low byte after each shift: 0xAA5500 gives 0xAA, then 0x55 out of 0xAA55,
    // then 0.
    const Rgb text{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb)};
    EXPECT_EQ(displayColour(kAttributeColours[i]), text);
    EXPECT_EQ(palette[i], text);
  }
  Framebuffer fb;
  fb.reset(9);
  fb.setBackground(1);
  EXPECT_EQ(fb.palette()[0], palette[1]);
}

TEST(FramebufferModes, UnknownModeDrawsNothing) {
  Framebuffer fb;
  fb.reset(13);
  EXPECT_EQ(fb.mode(), 0);
  // After an unknown mode there are no pixels, so each of these calls must return without touching
  // the empty buffer.
  fb.line(0, 0, 100, 100);
  fb.circle(10, 10, 5);
  fb.floodFill(1, 1, 1, 1);
  fb.text(1, 1, "A");
  EXPECT_TRUE(fb.indices().empty());
}

TEST(FramebufferPalette, ChangingAnEntryRecoloursWhatWasDrawn) {
  Framebuffer fb;
  fb.reset(9);
  fb.setBackground(7);
  fb.setPixel(5, 5, 4);
  EXPECT_EQ(fb.colourAt(0, 0), (Rgb{170, 170, 170}));
  // The background is palette entry 0, so changing it recolours pixels already on the screen while
  // their indices stay.
  fb.setBackground(1);
  EXPECT_EQ(fb.colourAt(0, 0), (Rgb{0, 0, 170}));
  EXPECT_EQ(fb.index(5, 5), 4);

  fb.reset(11);
  fb.setPixel(3, 3, 1);
  // Levels run from 0 to 63 and are stretched to 255: 30 * 255 / 63 = 121.4 gives 121, 40 gives
  // 162 and 60 gives 243.
  fb.setPaletteEntry(0, 0, 30, 40);
  fb.setPaletteEntry(1, 60, 60, 0);
  EXPECT_EQ(fb.colourAt(0, 0), (Rgb{0, 121, 162}));
  EXPECT_EQ(fb.colourAt(3, 3), (Rgb{243, 243, 0}));
}

TEST(FramebufferPalette, TwoColourModesKeepIndicesInRange) {
  Framebuffer fb;
  fb.reset(2);
  fb.setForeground(14);
  // With two colours an even number ends as 0 and an odd one as 1, so 14 gives 0 and 15 below
  // gives 1.
  EXPECT_EQ(fb.foreground(), 0);
  fb.setForeground(15);
  fb.setPixel(1, 1);
  EXPECT_EQ(fb.index(1, 1), 1);
}

struct MapCase {
  double x, y;
  long long column, row;
};

TEST(FramebufferWindow, WholeScreenMappingRoundsHalvesToEven) {
  Framebuffer fb;
  fb.reset(9);
  fb.setViewport(80, 30, 560, 320, 1);
  // Area::Screen ignores the viewport set above. Column 0 to 639 covers x from -10 to 10, so x = 0
  // lies at 10 / 20 * 639 = 319.5. World y grows upwards, so y = 0 lies at 5.8 / 11.6 * 349 =
  // 174.5. Halves go to the even neighbour: 320 and 174.
  fb.setWindow(-10, -5.8f, 10, 5.8f, Area::Screen);
  const MapCase cases[] = {
      {0, 0, 320, 174},  // 319.5 and 174.5 before rounding
      {-10, 5.8f, 0, 0},
      {10, -5.8f, 639, 349},
      {1, 1, 351, 144},  // 351.45, 144.41
  };
  for (const auto& c : cases) {
    auto p = fb.toPixel(c.x, c.y);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, c.column) << c.x;
    EXPECT_EQ(p->y, c.row) << c.y;
  }
  // 639 pixel steps over 20 world units.
  EXPECT_NEAR(fb.horizontalScale(), 31.95, 1e-9);
}

TEST(FramebufferWindow, ViewportMappingStartsAtTheViewportCorner) {
  Framebuffer fb;
  fb.reset(12);
  fb.setViewport(100, 50, 300, 250, 0);
  fb.setWindow(0, 0, 1, 1, Area::Viewport);
  EXPECT_EQ(fb.toPixel(0, 1)->x, 100);
  EXPECT_EQ(fb.toPixel(0, 1)->y, 50);
  EXPECT_EQ(fb.toPixel(1, 0)->x, 300);
  EXPECT_EQ(fb.toPixel(1, 0)->y, 250);
  // A coordinate that is not a number has no pixel, so the result is empty.
  EXPECT_FALSE(fb.toPixel(std::nan(""), 0));
}

TEST(FramebufferViewport, FillsItselfAndClipsDrawing) {
  Framebuffer fb;
  fb.reset(12);
  fb.setViewport(10, 20, 29, 39, 1);
  // Both corners belong to the viewport: columns 10 to 29 and rows 20 to 39 make 20 * 20 pixels.
  EXPECT_EQ(countIndex(fb, 1), 400);
  fb.line(0, 30, 639, 30, 15);
  EXPECT_EQ(countIndex(fb, 15), 20);
  EXPECT_EQ(fb.index(9, 30), 0);
  EXPECT_EQ(fb.index(10, 30), 15);
  EXPECT_EQ(fb.index(30, 30), 0);
}

TEST(FramebufferLine, BresenhamFromEndToEnd) {
  Framebuffer fb;
  fb.reset(12);
  fb.line(10, 10, 20, 14, 4);
  EXPECT_EQ(countIndex(fb, 4), 11);  // one pixel per column of the longer axis
  EXPECT_EQ(fb.index(10, 10), 4);
  EXPECT_EQ(fb.index(20, 14), 4);
  // The exact middle of the line: 5 columns on, at 4 rows per 10 columns, is 2 rows down.
  EXPECT_EQ(fb.index(15, 12), 4);
  fb.line(5, 100, 5, 90, 2);
  EXPECT_EQ(countIndex(fb, 2), 11);
}

TEST(FramebufferLine, FarEndpointsDrawOnlyTheVisiblePart) {
  Framebuffer fb;
  fb.reset(12);
  // These ends do not fit a 32-bit int, and walking to them pixel by pixel would hardly finish, so
  // the line has to be cut to the screen first.
  fb.line(-1e12, 240, 1e12, 240, 3);
  EXPECT_EQ(countIndex(fb, 3), 640);
  fb.line(1e15, 1e15, 2e15, 2e15, 5);
  EXPECT_EQ(countIndex(fb, 5), 0);
}

// Extent of the pixels of one colour.
struct Box {
  // The start values lie beyond any screen, so the first matching pixel replaces them all; without
  // a match, right stays less than left.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box boxOf(const Framebuffer& fb, int index) {
  Box b;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (fb.index(x, y) == index) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

TEST(FramebufferCircle, LooksCircularOnAFourByThreeDisplay) {
  struct Case {
    int mode;
    double radiusPixels;
  };
  for (auto c : {Case{12, 100}, Case{9, 100}, Case{2, 100}, Case{11, 40}}) {
    SCOPED_TRACE(c.mode);
    Framebuffer fb;
    fb.reset(c.mode);
    fb.circle(320, 100, c.radiusPixels, 1);
    Box b = boxOf(fb, 1);
    // Pixels are not square in every mode, so the vertical radius is scaled for a 4:3 display. A
    // radius of 100 gives 100 rows in mode 12, 72.9 (73) in mode 9 and 41.7 (42) in mode 2.
    const double ry = c.radiusPixels * 4.0 / 3.0 * fb.height() / fb.width();
    EXPECT_EQ(b.right - 320, 100 == c.radiusPixels ? 100 : 40);
    EXPECT_EQ(320 - b.left, b.right - 320);
    EXPECT_EQ(100 - b.top, std::lround(ry));
    EXPECT_EQ(b.bottom - 100, std::lround(ry));
  }
}

TEST(FramebufferCircle, RadiusInHorizontalWorldUnits) {
  Framebuffer fb;
  fb.reset(9);
  fb.setWindow(-10, -5.8f, 10, 5.8f, Area::Screen);
  fb.circle(0, 0, 2, 15);
  Box b = boxOf(fb, 15);
  // The radius follows the horizontal scale: 2 * 31.95 = 63.9 gives 64 columns, and the aspect
  // correction makes that 46.6, so 47 rows.
  EXPECT_EQ(b.right - 320, std::lround(2 * 31.95));
  EXPECT_EQ(174 - b.top, std::lround(2 * 31.95 * 4.0 / 3.0 * 350 / 640));
}

TEST(FramebufferCircle, OutlineIsClosedForAFourConnectedFill) {
  for (int mode : {12, 9, 2}) {
    for (double r : {3.0, 17.5, 60.0, 250.0}) {
      SCOPED_TRACE(::testing::Message() << mode << " r " << r);
      Framebuffer fb;
      fb.reset(mode);
      fb.circle(320, fb.height() / 2, r, 15);
      // A gap in the outline would let the fill out to the corners tested below. At radius 250 the
      // top and bottom edges cut the circle, yet its sides must still hold.
      fb.floodFill(320, fb.height() / 2, 7, 15);
      EXPECT_EQ(fb.index(0, 0), 0);
      EXPECT_EQ(fb.index(639, fb.height() - 1), 0);
    }
  }
}

TEST(FramebufferArc, RunsCounterclockwiseFromStartToEnd) {
  constexpr double kPi = std::numbers::pi;
  Framebuffer fb;
  fb.reset(12);
  // Angles start at the right and grow towards the top, where rows get smaller: 320 + 50 = 370 and
  // 240 - 50 = 190.
  fb.arc(320, 240, 50, 0, kPi / 2, 2);  // upper right quarter
  Box q = boxOf(fb, 2);
  EXPECT_GE(q.left, 319);
  EXPECT_LE(q.bottom, 241);
  EXPECT_EQ(q.right, 370);
  EXPECT_EQ(q.top, 190);

  fb.reset(12);
  // The start is greater than the end, so the arc has to pass through angle 0 instead of running
  // backwards.
  fb.arc(320, 240, 50, 3 * kPi / 2, kPi / 2, 2);  // through 0: the right half
  Box h = boxOf(fb, 2);
  EXPECT_GE(h.left, 319);
  EXPECT_EQ(h.top, 190);
  EXPECT_EQ(h.bottom, 290);
  EXPECT_EQ(h.right, 370);
}

TEST(FramebufferFill, StopsAtTheBorderColourOnly) {
  Framebuffer fb;
  fb.reset(12);
  fb.line(100, 100, 200, 100, 15);
  fb.line(200, 100, 200, 200, 15);
  fb.line(200, 200, 100, 200, 15);
  fb.line(100, 200, 100, 100, 15);
  fb.setPixel(150, 150, 4);  // another colour inside is painted over
  fb.floodFill(150, 120, 7, 15);
  // The inside runs from 101 to 199 both ways, since the border itself keeps colour 15.
  EXPECT_EQ(countIndex(fb, 7), 99 * 99);
  EXPECT_EQ(fb.index(150, 150), 7);
  EXPECT_EQ(fb.index(99, 150), 0);
}

TEST(FramebufferFill, RunsToTheScreenEdgesAndNoFurther) {
  Framebuffer fb;
  fb.reset(9);
  fb.line(0, 10, 639, 10, 14);
  // Fill and border share a colour, so the count takes in the line: rows 0 to 9 filled plus row 10
  // make 11.
  fb.floodFill(5, 0, 14, 14);
  EXPECT_EQ(countIndex(fb, 14), 640 * 11);
  fb.floodFill(700, 5, 3, 14);  // off screen: nothing
  EXPECT_EQ(countIndex(fb, 3), 0);
}

TEST(FramebufferFill, StaysInsideTheViewport) {
  Framebuffer fb;
  fb.reset(12);
  fb.setViewport(10, 10, 49, 49, 1);
  fb.floodFill(20, 20, 7, 15);
  // The viewport's own colour 1 is not the border colour, so its 40 * 40 pixels are painted over.
  EXPECT_EQ(countIndex(fb, 7), 1600);
}

TEST(FramebufferDisc, CoversTheCircleAndItsInsideEvenAtTheEdge) {
  Framebuffer fb;
  fb.reset(12);
  fb.circle(300, 200, 9, 14);
  fb.floodFill(300, 200, 14, 14);
  // A copy, because the reset below clears the pixels it is compared with.
  std::vector<std::uint8_t> filled = fb.indices();
  fb.reset(12);
  fb.fillDisc(300, 200, 9, 14);
  EXPECT_EQ(fb.indices(), filled);

  fb.reset(12);
  fb.fillDisc(0, 100, 9, 14);  // cut by the left edge: no run along it
  Box b = boxOf(fb, 14);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.top, 91);
  EXPECT_EQ(b.bottom, 109);
}

TEST(FramebufferText, GlyphsInTheCellsOfEachMode) {
  for (int mode : {12, 9, 2}) {
    SCOPED_TRACE(mode);
    Framebuffer fb;
    fb.reset(mode);
    // A ground other than 0 shows that text paints the whole cell, with index 0 where the glyph
    // has no ink.
    fb.setViewport(0, 0, 639, fb.height() - 1, 3);
    fb.setForeground(mode == 2 ? 1 : 14);
    fb.text(2, 3, "A");
    const int cell = fb.cellHeight();
    const std::uint8_t* glyph = glyphRows('A', cell);
    ASSERT_NE(glyph, nullptr);
    for (int r = 0; r < cell; ++r)
      for (int c = 0; c < 8; ++c) {
        const bool ink = glyph[r] & (0x80 >> c);
        // Row 2, column 3 count from 1, so the cell starts at x = 2 * 8 = 16 and y = one cell
        // height. The highest bit of a glyph row is its leftmost pixel.
        ASSERT_EQ(fb.index(16 + c, cell + r), ink ? fb.foreground() : 0) << r << "," << c;
      }
    EXPECT_EQ(fb.index(15, cell), mode == 2 ? 1 : 3);  // the cell to the left is untouched
  }
}

TEST(FramebufferText, NeverWrapsOrScrolls) {
  Framebuffer fb;
  fb.reset(9);
  fb.text(25, 79, "XYZ");  // Z would be column 81
  EXPECT_GT(countIndex(fb, 15), 0);
  Box b = boxOf(fb, 15);
  // X starts at column 79, which is x = 78 * 8 = 624; anything further left would mean that Z had
  // wrapped.
  EXPECT_GE(b.left, 78 * 8);
  EXPECT_GE(b.top, 24 * 14);
  fb.reset(9);
  fb.text(26, 1, "X");
  fb.text(1, 81, "X");
  fb.text(1, 1, "\x01\xE9\t");  // no glyphs outside printable ASCII
  EXPECT_EQ(countIndex(fb, 15), 0);
}

}  // namespace
}  // namespace tvx::platform
