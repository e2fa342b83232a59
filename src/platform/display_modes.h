#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace tvx::platform {

// The sixteen text colours as the PC shows them, 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kCgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A colour as the display shows it, 8 bits a component.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The size and text grid of a graphics mode.
struct ModeGeometry {
  int width;
  int height;
  int colours;     // 16 or 2
  int textRows;    // 80 columns in every mode
  int cellHeight;  // pixels of one text row
};

// Modes 12 (640 x 480, 16 colours), 11 (640 x 480, 2), 9 (640 x 350, 16) and
// 2 (640 x 200, 2); nothing for any other number.
std::optional<ModeGeometry> modeGeometry(int mode);

// The palette of a mode straight after the switch, and its drawing colour.
std::array<Rgb, 16> defaultPalette(int mode);
int defaultForeground(int mode);

// A red, green, blue triple on the adapter's 0-63 scale.
Rgb fromSixBit(int red, int green, int blue);
// Colour 0-63 of the 64-colour display set: bits 0, 1, 2 are blue, green and
// red at two thirds, bits 3, 4, 5 the same at one third (1 is blue, 7 light
// grey, 63 white).
Rgb displayColour(int colour);

}  // namespace tvx::platform
