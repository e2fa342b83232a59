#include "platform/cga_colors.h"

namespace tvx::platform {
namespace {

// Perceived brightness, enough to tell which of two colours is the lighter.
int brightness(int cga) {
  std::uint32_t rgb = kCgaRgb[cga & 15];
  // The weights add up to 1000, so white gives 255000, well within an int.
  return 299 * static_cast<int>(rgb >> 16) + 587 * static_cast<int>((rgb >> 8) & 0xFF) +
         114 * static_cast<int>(rgb & 0xFF);
}

}  // namespace

TerminalStyle styleFor(int cgaForeground, int cgaBackground, ColorDepth depth) {
  int fg = cgaForeground & 15;
  int bg = cgaBackground & 15;
  switch (depth) {
    case ColorDepth::Direct:
      return {static_cast<int>(kCgaRgb[fg]), static_cast<int>(kCgaRgb[bg]), false, false};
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
  if (colours >= 16) return ColorDepth::Ansi16;
  return ColorDepth::Ansi8;
}

}  // namespace tvx::platform
