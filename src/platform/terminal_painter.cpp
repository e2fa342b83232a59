/*
 * Draws the text screen centred in the window through curses, putting just the cells that differ
 * from their copies in shown_. valid_ says whether those copies and the stored position still
 * hold. resize(), invalidate(), blank() and the too-small notice clear it, and the next paint()
 * that fits then works out the position again and draws the whole screen.
 */
#include "platform/terminal_painter.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>
// curses defines border() as a macro; the text screen has a member of that name.
#undef border

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/wide_cells.h"

namespace tvx::platform {
namespace {

std::string tooSmallMessage(int rows, int columns) {
  return "Please make this window at least 80 columns by 25 rows (now " + std::to_string(columns) +
         "x" + std::to_string(rows) + ").";
}

}  // namespace

int TerminalPainter::pairFor(const TerminalStyle& style) {
  if (depth_ == ColorDepth::Monochrome) return 0;
  auto key = std::make_pair(style.foreground, style.background);
  if (auto found = pairs_.find(key); found != pairs_.end()) return found->second;
  // Pair 0 belongs to the terminal's own colours, so numbering starts at 1. With 64 pairs, the
  // 64th combination would get number 64 and falls back to 0.
  int pair = static_cast<int>(pairs_.size()) + 1;
  // With every pair in use (only an eight-colour terminal with few pairs
  // gets here) the cell falls back to the terminal's own colours.
  if (pair >= COLOR_PAIRS || init_extended_pair(pair, style.foreground, style.background) != OK)
    pair = 0;
  // A fallback to 0 is remembered too, so curses is not asked again for that combination.
  pairs_.emplace(key, pair);
  return pair;
}

void TerminalPainter::put(int row, int column, char32_t ch, const TerminalStyle& style) {
  wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
  attr_t attrs = (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
  int pair = pairFor(style);
  cchar_t cell;
  // The pair goes in through the last argument, where ncurses takes an int; the short argument
  // before it could not hold large pair numbers.
  setcchar(&cell, text, attrs, 0, &pair);
  // The bottom-right cell reports an error for the cursor it cannot
  // advance; the character is stored all the same.
  mvwadd_wch(stdscr, row, column, &cell);
}

TerminalPainter::Shown TerminalPainter::shownAt(const TextScreen& screen, int row,
                                                int column) const {
  const TextScreen::Cell& cell = screen.cell(row, column);
  TerminalStyle style = styleFor(cell.fg, cell.bg, depth_);
  // At full width one cell is one glyph, and a second glyph of 0 tells paint() to leave the next
  // column alone.
  if (screen.columns() == kWidth) return {cp437Glyph(cell.ch), 0, style};
  WideCell wide = wideCell(screen, row, column);
  return {wide.first, wide.second, style};
}

void TerminalPainter::fillSurroundings(int rows, int columns, int border) {
  TerminalStyle style = styleFor(border, border, depth_);
  for (int row = 0; row < rows; ++row) {
    bool inPicture = row >= top_ && row < top_ + kHeight;
    for (int column = 0; column < columns; ++column) {
      // Jumps over the picture to the right margin. In a window 100 wide with left_ at 10, columns
      // 0 to 9 and 90 to 99 are filled; in one exactly 80 wide the jump lands on 80, which the
      // next test keeps from being written.
      if (inPicture && column >= left_ && column < left_ + kWidth) column = left_ + kWidth;
      if (column < columns) put(row, column, U' ', style);
    }
  }
}

void TerminalPainter::showTooSmall(int rows, int columns) {
  valid_ = false;
  // Repeated paints leave the notice alone until resize() or a full paint resets the flag.
  if (tooSmallShown_) return;
  tooSmallShown_ = true;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  // Word-wrapped to the width there is, from the top-left corner.
  std::string message = tooSmallMessage(rows, columns);
  int row = 0;
  int column = 0;
  std::size_t pos = 0;
  while (pos < message.size() && row < rows) {
    std::size_t end = message.find(' ', pos);
    if (end == std::string::npos) end = message.size();
    int length = static_cast<int>(end - pos);
    // The 1 is the space before the word. At width 20, "Please make this" takes 16 columns and
    // "window" would end at 23, so it starts the next row. A word at column 0 is placed whatever
    // its length.
    if (column > 0 && column + 1 + length > columns) ++row, column = 0;
    if (column > 0) ++column;
    mvwaddnstr(stdscr, row, column, message.c_str() + pos, length);
    column += length;
    pos = end + 1;
  }
  curs_set(0);
  cursorState_ = 0;
  wrefresh(stdscr);
}

void TerminalPainter::placeCursor(const TextScreen& screen) {
  int visible = screen.cursorVisible() ? 1 : 0;
  if (visible != cursorState_) {
    curs_set(visible);
    cursorState_ = visible;
  }
  // A pending wrap leaves the cursor after the last column; it shows on it.
  int column = std::min(screen.cursorColumn(), screen.columns()) - 1;
  // With 40 columns a cell is two wide, so column 40 puts the cursor at offset 78 from left_.
  int cellWidth = kWidth / screen.columns();
  wmove(stdscr, top_ + screen.cursorRow() - 1, left_ + column * cellWidth);
}

bool TerminalPainter::fits() const {
  int rows, columns;
  getmaxyx(stdscr, rows, columns);
  return rows >= kHeight && columns >= kWidth;
}

void TerminalPainter::paint(const TextScreen& screen) {
  int rows, columns;
  getmaxyx(stdscr, rows, columns);
  if (rows < kHeight || columns < kWidth) return showTooSmall(rows, columns);
  // The border is compared by itself because setting it does not raise the screen's version.
  if (valid_ && version_ == screen.version() && border_ == screen.border()) return;
  // A new column count moves the cells about, so an equal entry in shown_ may stand for another
  // place in the window.
  bool everything = !valid_ || columns_ != screen.columns();
  if (!valid_) {
    // Makes the next wrefresh clear the terminal and send everything; curses would otherwise skip
    // cells it believes are still there, although something else may have drawn over them.
    if (clearFirst_) clearok(curscr, TRUE);
    clearFirst_ = false;
    tooSmallShown_ = false;
    top_ = (rows - kHeight) / 2;
    left_ = (columns - kWidth) / 2;
    // Makes the comparison below see a change, so the margins are filled for the new position.
    border_ = -1;
  }
  if (border_ != screen.border()) fillSurroundings(rows, columns, screen.border());
  int cellWidth = kWidth / screen.columns();
  for (int row = 1; row <= kHeight; ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      Shown now = shownAt(screen, row, column);
      Shown& before = shown_[row - 1][column - 1];
      if (!everything && now == before) continue;
      before = now;
      int x = left_ + (column - 1) * cellWidth;
      put(top_ + row - 1, x, now.first, now.style);
      if (now.second != 0) put(top_ + row - 1, x + 1, now.second, now.style);
    }
  }
  valid_ = true;
  version_ = screen.version();
  border_ = screen.border();
  columns_ = screen.columns();
  placeCursor(screen);
  wrefresh(stdscr);
}

void TerminalPainter::resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  // Done even when the size could not be read, so the next paint starts from a fresh layout either
  // way.
  valid_ = false;
  tooSmallShown_ = false;
}

void TerminalPainter::invalidate() {
  valid_ = false;
  clearFirst_ = true;
}

void TerminalPainter::blank() {
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  curs_set(0);
  cursorState_ = 0;
  wrefresh(stdscr);
  invalidate();
}

}  // namespace tvx::platform
