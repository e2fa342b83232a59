#include "platform/terminal/terminal_styles.h"

#include <gtest/gtest.h>

#include "platform/display_modes.h"

namespace tvx::platform {
namespace {

TEST(CgaColors, PcColoursTakeTheirAnsiCounterparts) {
  // black blue green cyan red magenta brown grey, then the bright ones.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int cga = 0; cga < 16; ++cga) EXPECT_EQ(ansiIndexOf(cga), ansi[cga]) << "colour " << cga;
}

TEST(CgaColors, PcColoursTakeTheNearestFixedPaletteColour) {
  // Cube levels 0 95 135 175 215 255; grey ramp 8, 18, ... 238. The PC's
  // 0xAA is nearest to 175, 0x55 to 95, except for the greys, where the
  // ramp's 168 and 88 come closer than the cube's 175 and 95.
  const int palette[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int cga = 0; cga < 16; ++cga) {
    EXPECT_EQ(nearestFixedColour(kCgaRgb[cga]), palette[cga]) << "colour " << cga;
  }
}

TEST(CgaColors, NearestFixedColourNeverTakesTheTerminalsOwnSixteen) {
  struct Case {
    std::uint32_t rgb;
    int expected;
  };
  const Case cases[] = {
      {0x000000, 16},                    // cube black, not ANSI 0
      {0xFFFFFF, 231},                   // cube white, not ANSI 15
      {0x080808, 232},                   // first grey of the ramp
      {0x0C0C0C, 232}, {0xEEEEEE, 255},  // last grey of the ramp
      {0x5F87AF, 67},                    // exactly on the cube
      {0x010203, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestFixedColour(c.rgb), c.expected) << std::hex << c.rgb;
  }
}

TEST(CgaColors, EachDepthShowsTheColoursItCan) {
  struct Case {
    int fg, bg;
    ColorDepth depth;
    TerminalStyle expected;
  };
  const Case cases[] = {
      // Direct colour: the PC's own values.
      {14, 1, ColorDepth::Direct, {0xFFFF55, 0x0000AA, false, false}},
      {1, 7, ColorDepth::Direct, {0x0000AA, 0xAAAAAA, false, false}},
      {6, 8, ColorDepth::Direct, {0xAA5500, 0x555555, false, false}},
      {15, 4, ColorDepth::Direct, {0xFFFFFF, 0xAA0000, false, false}},
      // 256 colours: the fixed palette colours nearest to the PC's.
      {14, 1, ColorDepth::Palette256, {227, 19, false, false}},
      {1, 7, ColorDepth::Palette256, {19, 248, false, false}},
      {4, 7, ColorDepth::Palette256, {124, 248, false, false}},
      // Sixteen colours.
      {14, 1, ColorDepth::Ansi16, {11, 4, false, false}},
      {4, 7, ColorDepth::Ansi16, {1, 7, false, false}},
      {9, 12, ColorDepth::Ansi16, {12, 9, false, false}},
      // Eight colours: a bright foreground is bold, a bright background dark.
      {14, 1, ColorDepth::Ansi8, {3, 4, true, false}},
      {15, 0, ColorDepth::Ansi8, {7, 0, true, false}},
      {1, 7, ColorDepth::Ansi8, {4, 7, false, false}},
      {0, 9, ColorDepth::Ansi8, {0, 4, false, false}},
      // No colour: dark on light is reverse video, bright text bold.
      {0, 7, ColorDepth::Monochrome, {-1, -1, false, true}},
      {7, 0, ColorDepth::Monochrome, {-1, -1, false, false}},
      {2, 0, ColorDepth::Monochrome, {-1, -1, false, false}},
      {15, 0, ColorDepth::Monochrome, {-1, -1, true, false}},
      {1, 7, ColorDepth::Monochrome, {-1, -1, false, true}},
  };
  for (const Case& c : cases) {
    TerminalStyle s = styleFor(c.fg, c.bg, c.depth);
    EXPECT_EQ(s, c.expected) << c.fg << " on " << c.bg << " at depth " << static_cast<int>(c.depth)
                             << ": got " << std::hex << s.foreground << "/" << s.background
                             << " bold " << s.bold << " reverse " << s.reverse;
  }
}

TEST(CgaColors, DepthAndMonochromeFollowColourCountAndNoColor) {
  struct Case {
    int colours;
    const char* noColor;
    ColorDepth depth;
  };
  const Case cases[] = {
      {1 << 24, nullptr, ColorDepth::Direct},
      {256, nullptr, ColorDepth::Palette256},
      {88, nullptr, ColorDepth::Ansi16},
      {16, nullptr, ColorDepth::Ansi16},
      {8, nullptr, ColorDepth::Ansi8},
      {2, nullptr, ColorDepth::Monochrome},
      {0, nullptr, ColorDepth::Monochrome},
      {256, "1", ColorDepth::Monochrome},
      {1 << 24, "yes", ColorDepth::Monochrome},
      // An empty NO_COLOR does not count.
      {256, "", ColorDepth::Palette256},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colorDepthFor(c.colours, c.noColor), c.depth)
        << c.colours << " colours, NO_COLOR " << (c.noColor ? c.noColor : "(unset)");
    EXPECT_EQ(isMonochrome(c.colours, c.noColor), c.depth == ColorDepth::Monochrome)
        << c.colours << " colours, NO_COLOR " << (c.noColor ? c.noColor : "(unset)");
  }
}

}  // namespace
}  // namespace tvx::platform
