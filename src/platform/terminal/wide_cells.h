#pragma once
#include <cstdint>

#include "platform/text_screen.h"

namespace tvx::platform {

// What one cell of the 40-column screen shows in the two terminal columns it
// covers, one narrow character in each. A letter is followed by a blank:
// fonts with fullwidth letters are rare, and a letter in the left half reads
// the same in every terminal.
//
// Given the title box "┌──┐" / "│TV│" / "└──┘", the result is
// "┌──────┐" / "│ T V  │" / "└──────┘" with the vertical lines under the corners:
// a line character continues into the half on the side its arms point to,
// and a vertical line takes the side of the corner above or below it.
struct WideCell {
  char32_t first = U' ';
  char32_t second = U' ';
  friend bool operator==(const WideCell&, const WideCell&) = default;
};

// The cell at row, column (counted from 1) of a 40-column screen.
WideCell wideCell(const TextScreen& screen, int row, int column);

}  // namespace tvx::platform
