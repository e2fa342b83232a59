/*
 * Writes a block of lines at a common left margin, measuring the padding from the cursor's present
 * column.
 */
#include "shell/page_lines.h"

#include <string>

namespace tvx {

void writeLinesFrom(platform::TextScreen& screen, int column,
                    std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    int blanks = column - screen.cursorColumn();
    // The test also keeps a negative count from turning into a huge size_t when the cursor is
    // already past the column.
    if (blanks > 0) screen.write(std::string(static_cast<std::size_t>(blanks), ' '));
    screen.writeLine(line);
  }
}

}  // namespace tvx
