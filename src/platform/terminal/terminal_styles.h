#pragma once
#include <array>
#include <cstdint>

namespace tvx::platform {

// How the sixteen PC text colours (kCgaRgb, platform/display_modes.h) are
// shown on a terminal of each colour depth.

// How many colours the terminal can show us.
enum class ColorDepth {
  Monochrome,  // no colour: reverse video and bold only
  Ansi8,       // eight colours; bright foregrounds by bold, no bright background
  Ansi16,      // the sixteen ANSI colours
  Palette256,  // the 256-colour palette: its 240 fixed colours stand in
  Direct,      // any RGB value
};

// The ANSI colour index that stands for a PC colour. The two orders differ in
// the red and blue bits: PC 1 blue is ANSI 4, PC 4 red is ANSI 1, PC 6 brown
// is ANSI 3 (dark yellow).
constexpr int ansiIndexOf(int cga) {
  constexpr std::array<int, 8> kDark = {0, 4, 2, 6, 1, 5, 3, 7};
  return kDark[cga & 7] | (cga & 8);
}

// The colour of the 256-colour palette nearest to 0xRRGGBB among its 240
// fixed ones (the 6 x 6 x 6 cube 16..231 and the grey ramp 232..255). The
// first sixteen are left out: each terminal sets those its own way, and
// pictures are drawn in the exact colours.
int nearestFixedColour(std::uint32_t rgb);

// What one cell looks like on the terminal. `foreground` and `background` are
// colour numbers for terminfo: ANSI or 256-colour palette indexes, or
// 0xRRGGBB on a direct-colour terminal; -1 on a monochrome one.
struct TerminalStyle {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

TerminalStyle styleFor(int cgaForeground, int cgaBackground, ColorDepth depth);

// The depth to use for a terminal with `colours` colours; `noColor` is the
// NO_COLOR environment variable (null when unset).
ColorDepth colorDepthFor(int colours, const char* noColor);

// True when the program should use its monochrome profile: fewer than eight
// colours, or NO_COLOR set to a non-empty value.
bool isMonochrome(int colours, const char* noColor);

}  // namespace tvx::platform
