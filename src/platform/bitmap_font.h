#pragma once
#include <cstdint>

namespace tvx::platform {

// The character cells of the graphics screens: 8 pixels wide, 16, 14 or 8
// high. Only printable ASCII has glyphs.
namespace font_data {
extern const std::uint8_t kGlyphs16[95][16];
extern const std::uint8_t kGlyphs14[95][14];
extern const std::uint8_t kGlyphs8[95][8];
}  // namespace font_data

constexpr int kCellWidth = 8;

// The rows of a glyph, most significant bit leftmost; nullptr for a byte
// outside printable ASCII or a cell height other than 16, 14 or 8.
inline const std::uint8_t* glyphRows(std::uint8_t ch, int cellHeight) {
  if (ch < 0x20 || ch > 0x7E) return nullptr;
  int i = ch - 0x20;
  switch (cellHeight) {
    case 16:
      return font_data::kGlyphs16[i];
    case 14:
      return font_data::kGlyphs14[i];
    case 8:
      return font_data::kGlyphs8[i];
    default:
      return nullptr;
  }
}

}  // namespace tvx::platform
