#pragma once
#include <span>

#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_styles.h"

namespace tvx::platform {

// What one cell of the text screen shows in the terminal: one character
// (`second` 0), or on the 40-column screen the two characters of its two
// terminal columns (see wideCell).
struct TerminalCell {
  char32_t first = 0;
  char32_t second = 0;
  TerminalStyle style;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// Sends what one row of the text screen needs so the terminal shows `now`;
// `changed` tells which cells the terminal does not show yet. Of two ways
// the shorter is taken: the changed cells alone, or the row erased in the
// colour it ends in from the first changed cell on and only the cells that
// are not blank in that colour written again. Either way a few unchanged
// cells between two changed ones are written again where that is shorter
// than moving over them, and a row that ends in blanks of one colour is
// erased to its end where that is shorter than writing them.
//
// `row` and `left` place the row in the terminal (from 0); a cell covers
// `cellWidth` terminal columns. `erasable`: the row reaches the terminal's
// right edge, so erasing to the end of the line touches nothing else.
void sendRow(TerminalOutput& out, int row, int left, int cellWidth,
             std::span<const TerminalCell> now, std::span<const bool> changed, bool erasable);

}  // namespace tvx::platform
