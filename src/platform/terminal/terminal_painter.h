#pragma once
#include <array>
#include <cstdint>

#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_row.h"
#include "platform/terminal/terminal_styles.h"
#include "platform/text_screen.h"

namespace tvx::platform {

// Draws the text screen centred in the terminal; the rest of the terminal
// shows the border colour. Each paint sends only the cells that changed
// since the previous one, with no more cursor moves and colour changes than
// they need (see TerminalOutput). A terminal smaller than 80 x 25 gets a
// request for a larger window instead, and the whole picture comes back once
// it is large enough.
//
// REQUIRES: a TerminalSession exists for the painter's whole life.
class TerminalPainter {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = TextScreen::kRows;

  explicit TerminalPainter(ColorDepth depth);
  ~TerminalPainter();
  TerminalPainter(const TerminalPainter&) = delete;
  TerminalPainter& operator=(const TerminalPainter&) = delete;

  void paint(const TextScreen& screen);
  // Whether the terminal is large enough to show the whole text screen.
  bool fits() const;
  // Takes the terminal's new size; the next paint redraws everything.
  void resize();
  // Something else wrote to the terminal: the next paint clears it and
  // redraws everything.
  void invalidate();
  // The terminal may show anything and be any size now (the process was
  // stopped, or the user asks): the next paint takes its size, clears it and
  // redraws everything, the cursor's look included.
  void repaintAll();
  // Clears the terminal and hides the cursor (graphics are shown instead).
  void blank();

 private:
  using Shown = TerminalCell;

  void showTooSmall(int rows, int columns);
  void fillSurroundings(int rows, int columns, int border);
  void paintRow(const TextScreen& screen, int row, bool everything, bool erasable);
  void put(int row, int column, char32_t ch, const TerminalStyle& style);
  void placeCursor(const TextScreen& screen);
  void showCursor(bool visible);
  Shown shownAt(const TextScreen& screen, int row, int column) const;

  ColorDepth depth_;
  TerminalSink terminal_;
  TerminalOutput out_{depth_, terminal_};
  std::array<std::array<Shown, kWidth>, kHeight> shown_{};
  bool valid_ = false;
  bool clearFirst_ = false;
  bool tooSmallShown_ = false;
  std::uint64_t version_ = 0;
  int border_ = -1;
  int columns_ = 0;
  int top_ = 0;
  int left_ = 0;
  // Shown (1), hidden (0), not set yet (-1), or unknown to curses too.
  static constexpr int kCursorUnknown = -2;
  int cursorState_ = -1;
};

}  // namespace tvx::platform
