#pragma once
#include <stdexcept>
#include <string>

#include "platform/terminal/terminal_styles.h"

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
//
// While the session lasts the terminal brackets pasted text (so a paste is
// read as text, not as keys).
class TerminalSession {
 public:
  // `type` as usableTerminalType() gave it. Throws std::runtime_error when
  // the terminal cannot be used.
  explicit TerminalSession(const std::string& type);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ColorDepth colorDepth() const { return depth_; }

  // Gives the terminal back for a stop (Ctrl-Z) as the destructor does: the
  // shell's modes, its screen, the cursor shown, pastes no longer bracketed.
  void release();
  // Takes the terminal again when the process goes on, whether or not it was
  // released: the program's modes, its screen, bracketed pastes. Whatever
  // the screen showed has to be painted again.
  void retake();

 private:
  ::screen* screen_ = nullptr;
  bool released_ = false;
  ColorDepth depth_ = ColorDepth::Monochrome;
};

// The terminal cannot show the program's screen: its type is unknown, or its
// description lacks cursor addressing (TERM=dumb, a printing terminal).
struct TerminalRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The terminal description to use for TERM (see TerminalSession). Throws
// TerminalRefused when there is none that can draw the screen. Writes
// nothing to the terminal.
std::string usableTerminalType();

// Whether the program should use its monochrome profile on this terminal:
// fewer than eight colours, or NO_COLOR set. Needs a TerminalSession.
bool terminalIsMonochrome();

}  // namespace tvx::platform
