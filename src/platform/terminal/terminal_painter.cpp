#include "platform/terminal/terminal_painter.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>
// curses defines border() as a macro; the text screen has a member of that name.
#undef border

#include <algorithm>
#include <array>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/terminal_row.h"
#include "platform/terminal/wide_cells.h"

namespace tvx::platform {
namespace {

std::string tooSmallMessage(int rows, int columns) {
  return "Please make this window at least 80 columns by 25 rows (now " + std::to_string(columns) +
         "x" + std::to_string(rows) + ").";
}

}  // namespace

TerminalPainter::TerminalPainter(ColorDepth depth) : depth_(depth) {
  // Curses holds back its set-up of the terminal (the alternate screen among
  // it) until it next writes; the cursor change sends it now, before
  // anything is painted.
  showCursor(false);
}

TerminalPainter::~TerminalPainter() {
  // Whatever comes after the program writes in the terminal's own colours.
  out_.resetStyle();
  out_.flush();
}

void TerminalPainter::put(int row, int column, char32_t ch, const TerminalStyle& style) {
  out_.moveTo(row, column);
  out_.setStyle(style);
  out_.put(ch);
}

TerminalPainter::Shown TerminalPainter::shownAt(const TextScreen& screen, int row,
                                                int column) const {
  const TextScreen::Cell& cell = screen.cell(row, column);
  TerminalStyle style = styleFor(cell.fg, cell.bg, depth_);
  if (screen.columns() == kWidth) return {cp437Glyph(cell.ch), 0, style};
  WideCell wide = wideCell(screen, row, column);
  return {wide.first, wide.second, style};
}

void TerminalPainter::fillSurroundings(int rows, int columns, int border) {
  TerminalStyle style = styleFor(border, border, depth_);
  for (int row = 0; row < rows; ++row) {
    bool inPicture = row >= top_ && row < top_ + kHeight;
    for (int column = 0; column < columns; ++column) {
      if (inPicture && column >= left_ && column < left_ + kWidth) column = left_ + kWidth;
      if (column < columns) put(row, column, U' ', style);
    }
  }
}

void TerminalPainter::showTooSmall(int rows, int columns) {
  valid_ = false;
  if (tooSmallShown_) return;
  tooSmallShown_ = true;
  out_.setSize(rows, columns);
  out_.clearScreen();
  // Word-wrapped to the width there is, from the top-left corner.
  std::string message = tooSmallMessage(rows, columns);
  int row = 0;
  int column = 0;
  std::size_t pos = 0;
  while (pos < message.size() && row < rows) {
    std::size_t end = message.find(' ', pos);
    if (end == std::string::npos) end = message.size();
    int length = static_cast<int>(end - pos);
    if (column > 0 && column + 1 + length > columns) ++row, column = 0;
    if (column > 0) ++column;
    for (int k = 0; k < length && column + k < columns && row < rows; ++k)
      put(row, column + k, static_cast<unsigned char>(message[pos + k]), TerminalStyle{});
    column += length;
    pos = end + 1;
  }
  out_.flush();
  showCursor(false);
}

void TerminalPainter::showCursor(bool visible) {
  if ((visible ? 1 : 0) == cursorState_) return;
  // Curses sends nothing for the look it believes the cursor has; after a
  // stop or a reset of the terminal that belief is worth nothing.
  if (cursorState_ == kCursorUnknown) curs_set(visible ? 0 : 1);
  curs_set(visible ? 1 : 0);
  cursorState_ = visible ? 1 : 0;
}

void TerminalPainter::placeCursor(const TextScreen& screen) {
  // The cells go out before the cursor shows or hides.
  out_.flush();
  showCursor(screen.cursorVisible());
  // Even a hidden cursor goes to its place: the next character typed is
  // most likely written there, and then needs no move of its own.
  // A pending wrap leaves the cursor after the last column; it shows on it.
  int column = std::min(screen.cursorColumn(), screen.columns()) - 1;
  int cellWidth = kWidth / screen.columns();
  out_.moveTo(top_ + screen.cursorRow() - 1, left_ + column * cellWidth);
  out_.flush();
}

bool TerminalPainter::fits() const {
  int rows, columns;
  getmaxyx(stdscr, rows, columns);
  return rows >= kHeight && columns >= kWidth;
}

void TerminalPainter::paintRow(const TextScreen& screen, int row, bool everything, bool erasable) {
  const int count = screen.columns();
  std::array<Shown, kWidth> now;
  std::array<bool, kWidth> changed;
  auto& before = shown_[row - 1];
  for (int column = 0; column < count; ++column) {
    now[column] = shownAt(screen, row, column + 1);
    changed[column] = everything || !(now[column] == before[column]);
  }
  sendRow(out_, top_ + row - 1, left_, kWidth / count, std::span(now).first(count),
          std::span(changed).first(count), erasable);
  std::copy_n(now.begin(), count, before.begin());
}

void TerminalPainter::paint(const TextScreen& screen) {
  int rows, columns;
  getmaxyx(stdscr, rows, columns);
  if (rows < kHeight || columns < kWidth) return showTooSmall(rows, columns);
  if (valid_ && version_ == screen.version() && border_ == screen.border()) return;
  bool everything = !valid_ || columns_ != screen.columns();
  out_.setSize(rows, columns);
  if (!valid_) {
    if (clearFirst_) out_.clearScreen();
    clearFirst_ = false;
    tooSmallShown_ = false;
    top_ = (rows - kHeight) / 2;
    left_ = (columns - kWidth) / 2;
    border_ = -1;
  }
  if (border_ != screen.border()) fillSurroundings(rows, columns, screen.border());
  // The line can be erased to its end only where the picture reaches the
  // terminal's right edge (no border there).
  const bool erasable = left_ + kWidth == columns;
  for (int row = 1; row <= kHeight; ++row) paintRow(screen, row, everything, erasable);
  valid_ = true;
  version_ = screen.version();
  border_ = screen.border();
  columns_ = screen.columns();
  placeCursor(screen);
}

void TerminalPainter::resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  valid_ = false;
  tooSmallShown_ = false;
}

void TerminalPainter::invalidate() {
  valid_ = false;
  clearFirst_ = true;
  // Someone else wrote to the terminal, perhaps over the request for a
  // larger window too.
  tooSmallShown_ = false;
  out_.forget();
}

void TerminalPainter::repaintAll() {
  resize();
  invalidate();
  cursorState_ = kCursorUnknown;
}

void TerminalPainter::blank() {
  out_.clearScreen();
  out_.flush();
  showCursor(false);
  invalidate();
}

}  // namespace tvx::platform
