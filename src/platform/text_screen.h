#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tvx::platform {

// The 80 x 25 (or 40 x 25) text screen as the program draws it: code-page-437
// characters with a foreground and background colour each, a cursor, and a
// scrolling band that ends at row 24. Rows and columns count from 1.
//
// Writing follows the console's PRINT rules: text wraps at the right edge, and
// after a write that fills the last column the cursor waits in a "pending
// wrap" state, so ending the line there moves to the next row only once and
// writing into the last cell of row 25 never scrolls.
class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kMaxColumns = 80;
  static constexpr int kBandBottom = 24;

  struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  TextScreen();

  // Called before every drawing step; the console hangs its trap check here.
  void setStepHook(std::function<void()> hook) { stepHook_ = std::move(hook); }

  // 40 or 80; clears the screen and gives scrolling back to rows 1..24.
  void setColumns(int columns);
  int columns() const { return columns_; }

  void setColors(int fg, int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  void setBorder(int colour) { border_ = colour; }
  int border() const { return border_; }

  void locate(int row, int column);
  void showCursor(bool visible);
  bool cursorVisible() const { return cursorVisible_; }
  int cursorRow() const { return row_; }
  // The column of the next character; columns() + 1 while a wrap is pending.
  int cursorColumn() const { return column_; }

  // Writes code-page-437 text at the cursor without ending the line.
  void write(std::string_view text);
  // Writes text, then ends the line.
  void writeLine(std::string_view text = {});
  // Moves the write position to a column of the current row (a pending wrap
  // is taken first, as the next character would).
  void moveToColumn(int column);
  void endLine();

  // Clears every cell to the current background and puts the cursor home.
  void clear();

  // Scrolling is restricted to rows top..24; reset gives back rows 1..24.
  void setScrollBand(int top);
  void resetScrollBand() { bandTop_ = 1; }
  int scrollBandTop() const { return bandTop_; }

  const Cell& cell(int row, int column) const;
  // The characters of a row (columns() of them), code page 437.
  std::string rowText(int row) const;
  // Incremented on every change a viewer must redraw.
  std::uint64_t version() const { return version_; }

 private:
  void step();
  void newLine();
  void putChar(std::uint8_t ch);
  void scrollBand();

  std::array<std::array<Cell, kMaxColumns>, kRows> cells_{};
  std::function<void()> stepHook_;
  int columns_ = kMaxColumns;
  int row_ = 1;
  int column_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  int bandTop_ = 1;
  bool cursorVisible_ = true;
  std::uint64_t version_ = 0;
};

}  // namespace tvx::platform
