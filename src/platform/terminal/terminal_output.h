#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/byte_sink.h"
#include "platform/terminal/terminal_styles.h"

namespace tvx::platform {

// The bytes that bring the terminal from what it shows to what it should
// show, built from its terminfo description and sent in one write. It keeps
// track of where the terminal's cursor is and which colours and attributes
// it writes with, and sends a cursor move or a colour change only where the
// next character needs one: a character typed at the cursor in the colours
// already in use costs that character alone, and nothing resets the colours
// after an update.
//
// Rows and columns count from 0 on the whole terminal.
//
// REQUIRES: the terminfo description is loaded (a TerminalSession exists)
// and `sink` outlives this object.
class TerminalOutput {
 public:
  TerminalOutput(ColorDepth depth, ByteSink& sink) : depth_(depth), sink_(&sink) {}

  void setSize(int rows, int columns);
  void moveTo(int row, int column);
  // How many bytes moveTo would send (0 when the cursor is there).
  std::size_t moveCost(int row, int column) const;
  bool cursorAt(int row, int column) const;
  void setStyle(const TerminalStyle& style);
  // One character at the cursor: narrow, or a fullwidth one that covers the
  // cell after it too.
  void put(char32_t ch);
  // Whether eraseLine() leaves the cells in `style`: the terminal erases in
  // the colours in use, and the style has no attributes.
  bool canEraseLine(const TerminalStyle& style) const;
  std::size_t eraseLineCost() const;
  // Blanks the row from the cursor to the terminal's right edge.
  void eraseLine();
  // Back to the terminal's own colours, no attributes.
  void resetStyle();
  // Clears the whole terminal in its own colours; the cursor goes home.
  void clearScreen();
  // The terminal was written to by someone else: where its cursor stands
  // and how it writes are no longer known.
  void forget();
  // Sends what has been built up.
  void flush();
  // How many bytes are built up and not sent yet. A copy of this object
  // builds on from the same state, so two ways of updating can be weighed.
  std::size_t pending() const { return bytes_.size(); }

 private:
  std::string moveSequence(int row, int column) const;
  void append(const char* capability);
  void appendParameterised(const char* capability, int value);
  // A colour by setaf or setab; `rgbSelector` (38 or 48) picks the side.
  void appendColour(const char* capability, int rgbSelector, int colour);

  ColorDepth depth_;
  ByteSink* sink_;
  std::string bytes_;
  int rows_ = 0;
  int columns_ = 0;
  // Unknown until the first move (and after a write into the last column,
  // which leaves a terminal's cursor in a state of its own).
  std::optional<std::pair<int, int>> cursor_;
  std::optional<TerminalStyle> style_;
};

// Writes all the bytes to standard output, waiting where the terminal is
// slow to take them; stops early when it is gone (the keyboard side notices).
void writeToTerminal(std::string_view bytes);

// Standard output, after whatever the C library still holds for it.
class TerminalSink : public ByteSink {
 public:
  void write(std::string_view bytes) override;
};

}  // namespace tvx::platform
