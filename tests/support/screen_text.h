#pragma once
#include <string>

#include "platform/text_screen.h"

namespace tvx::testing {

// The characters of a row from a column, count characters long.
inline std::string textAt(const platform::TextScreen& s, int row, int column, int count) {
  return s.rowText(row).substr(column - 1, count);
}

// A row without its trailing blanks.
inline std::string trimmedRow(const platform::TextScreen& s, int row) {
  std::string t = s.rowText(row);
  auto end = t.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : t.substr(0, end + 1);
}

// Whether every cell of a row span has these colours.
inline bool coloursAre(const platform::TextScreen& s, int row, int first, int last, int fg,
                       int bg) {
  for (int c = first; c <= last; ++c) {
    const auto& cell = s.cell(row, c);
    if (cell.fg != fg || cell.bg != bg) return false;
  }
  return true;
}

}  // namespace tvx::testing
