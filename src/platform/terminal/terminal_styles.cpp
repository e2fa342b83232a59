#include "platform/terminal/terminal_styles.h"

#include "platform/display_modes.h"

namespace tvx::platform {
namespace {

// Perceived brightness, enough to tell which of two colours is the lighter.
int brightness(int cga) {
  std::uint32_t rgb = kCgaRgb[cga & 15];
  return 299 * static_cast<int>(rgb >> 16) + 587 * static_cast<int>((rgb >> 8) & 0xFF) +
         114 * static_cast<int>(rgb & 0xFF);
}

int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

int distanceSquared(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift : {16, 8, 0}) {
    int d = channel(a, shift) - channel(b, shift);
    sum += d * d;
  }
  return sum;
}

// The red, green and blue value of palette colour 16..255 as xterm defines it.
std::uint32_t fixedColourRgb(int index) {
  if (index >= 232) {
    auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  constexpr std::array<std::uint32_t, 6> kLevels = {0, 95, 135, 175, 215, 255};
  int cube = index - 16;
  return kLevels[cube / 36] << 16 | kLevels[cube / 6 % 6] << 8 | kLevels[cube % 6];
}

}  // namespace

int nearestFixedColour(std::uint32_t rgb) {
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    if (distanceSquared(fixedColourRgb(index), rgb) < distanceSquared(fixedColourRgb(best), rgb))
      best = index;
  }
  return best;
}

namespace {

// Each PC colour's nearest palette colour, worked out once: a repaint asks
// for two of them for every cell of the screen.
const std::array<int, 16>& paletteOfCga() {
  static const std::array<int, 16> palette = [] {
    std::array<int, 16> nearest{};
    for (int cga = 0; cga < 16; ++cga) nearest[cga] = nearestFixedColour(kCgaRgb[cga]);
    return nearest;
  }();
  return palette;
}

}  // namespace

TerminalStyle styleFor(int cgaForeground, int cgaBackground, ColorDepth depth) {
  int fg = cgaForeground & 15;
  int bg = cgaBackground & 15;
  switch (depth) {
    case ColorDepth::Direct:
      return {static_cast<int>(kCgaRgb[fg]), static_cast<int>(kCgaRgb[bg]), false, false};
    case ColorDepth::Palette256:
      return {paletteOfCga()[fg], paletteOfCga()[bg], false, false};
    case ColorDepth::Ansi16:
      return {ansiIndexOf(fg), ansiIndexOf(bg), false, false};
    case ColorDepth::Ansi8:
      return {ansiIndexOf(fg) & 7, ansiIndexOf(bg) & 7, fg >= 8, false};
    case ColorDepth::Monochrome:
      break;
  }
  // Dark text on a light ground (the panels) becomes reverse video.
  return {-1, -1, fg >= 8, brightness(bg) > brightness(fg)};
}

bool isMonochrome(int colours, const char* noColor) {
  return colours < 8 || (noColor != nullptr && noColor[0] != '\0');
}

ColorDepth colorDepthFor(int colours, const char* noColor) {
  if (isMonochrome(colours, noColor)) return ColorDepth::Monochrome;
  if (colours >= (1 << 24)) return ColorDepth::Direct;
  if (colours >= 256) return ColorDepth::Palette256;
  if (colours >= 16) return ColorDepth::Ansi16;
  return ColorDepth::Ansi8;
}

}  // namespace tvx::platform
