#pragma once
#include <string>

#include "platform/bitmap_font.h"
#include "platform/indexed_image.h"

namespace tvx::testing {

// Reads text back from the character cells of a picture: each cell's ink
// (pixels not of index 0) is matched against the glyphs; '?' where no glyph
// matches.
inline std::string canvasText(const platform::IndexedImage& picture, int cellHeight, int row,
                              int column, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int left = (column - 1 + i) * platform::kCellWidth;
    const int top = (row - 1) * cellHeight;
    char found = '?';
    for (int ch = 0x20; ch <= 0x7E && found == '?'; ++ch) {
      const std::uint8_t* glyph = platform::glyphRows(static_cast<std::uint8_t>(ch), cellHeight);
      bool same = true;
      for (int r = 0; r < cellHeight && same; ++r)
        for (int c = 0; c < platform::kCellWidth && same; ++c)
          same = ((glyph[r] & (0x80 >> c)) != 0) == (picture.at(left + c, top + r) != 0);
      if (same) found = static_cast<char>(ch);
    }
    text += found;
  }
  return text;
}

}  // namespace tvx::testing
