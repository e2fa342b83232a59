/*
 * Answers what a graphics mode looks like from fixed values, with modeGeometry deciding which
 * modes exist and the default palette and foreground following its colour count.
 */
#include "platform/display_modes.h"

#include <algorithm>

namespace tvx::platform {

std::optional<ModeGeometry> modeGeometry(int mode) {
  switch (mode) {
    case 12:
      return ModeGeometry{640, 480, 16, 30, 16};
    case 11:
      return ModeGeometry{640, 480, 2, 30, 16};
    case 9:
      return ModeGeometry{640, 350, 16, 25, 14};
    case 2:
      return ModeGeometry{640, 200, 2, 25, 8};
    default:
      return std::nullopt;
  }
}

Rgb fromSixBit(int red, int green, int blue) {
  auto eight = [](int v) {
    v = std::clamp(v, 0, 63);
    // Adding 31, half the divisor rounded down, rounds to the nearest: 42 gives 10741 / 63 = 170
    // and 21 gives 85.
    return static_cast<std::uint8_t>((v * 255 + 31) / 63);
  };
  return Rgb{eight(red), eight(green), eight(blue)};
}

Rgb displayColour(int colour) {
  auto level = [colour](int strongBit, int weakBit) {
    // Each component adds up its two bits, so colour 20 (bits 2 and 4) has red 42 and green 21,
    // shown as 170, 85, 0.
    return ((colour >> strongBit) & 1) * 42 + ((colour >> weakBit) & 1) * 21;
  };
  return fromSixBit(level(2, 5), level(1, 4), level(0, 3));
}

std::array<Rgb, 16> defaultPalette(int mode) {
  std::array<Rgb, 16> palette{};
  auto geometry = modeGeometry(mode);
  if (!geometry) return palette;
  // Entry 0 and the unused entries 2 to 15 stay black.
  if (geometry->colours == 2) {
    palette[1] = fromSixBit(63, 63, 63);
    return palette;
  }
  // The sixteen text colours, as the attribute registers hold them after a
  // mode switch: pictures and text screens show the same ones.
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = kCgaRgb[i];
    palette[i] = Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb)};
  }
  return palette;
}

int defaultForeground(int mode) {
  auto geometry = modeGeometry(mode);
  return geometry && geometry->colours == 16 ? 15 : 1;
}

}  // namespace tvx::platform
