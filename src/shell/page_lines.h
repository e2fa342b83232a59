#pragma once
#include <span>
#include <string_view>

#include "platform/text_screen.h"

namespace tvx {

// Writes each line on its own row from the cursor's row on, after blanks up
// to `column` (written in the current colours, so a coloured block has no
// gap at its left edge). An empty line leaves its row blank. The cursor ends
// at column 1 of the row after the last line; a line that ends in the last
// column is followed directly by the next row.
void writeLinesFrom(platform::TextScreen& screen, int column,
                    std::span<const std::string_view> lines);

}  // namespace tvx
