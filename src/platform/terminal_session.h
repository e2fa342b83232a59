#pragma once
#include "platform/cga_colors.h"

struct screen;

namespace tvx::platform {

// Owns curses on the controlling terminal: the alternate screen, no echo,
// cbreak (so Ctrl-C stays a signal), and colours as deep as the terminal
// goes. The destructor gives the terminal back as it was, cursor visible,
// whichever way the program ends. Curses sets the terminal up and describes
// it (terminfo); the painter writes the screen itself, and the console
// reads keys straight from standard input.
//
// When COLORTERM says the terminal takes 24-bit colour but TERM's
// description has no direct colour, the "-direct" description of the same
// family (xterm-direct, tmux-direct) is used where it is installed.
class TerminalSession {
 public:
  // Throws std::runtime_error when the terminal cannot be used.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ColorDepth colorDepth() const { return depth_; }

 private:
  ::screen* screen_ = nullptr;
  ColorDepth depth_ = ColorDepth::Monochrome;
};

// Whether the program should use its monochrome profile on this terminal:
// fewer than eight colours, or NO_COLOR set. Needs a TerminalSession.
bool terminalIsMonochrome();

}  // namespace tvx::platform
