#pragma once
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_graphics.h"
#include "platform/terminal/terminal_graphics_query.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_system.h"

namespace tvx::platform {

// The program's platform on the terminal it was started in. Building it
// catches the ending signals, makes sure the terminal type can draw the
// screen, asks the terminal about graphics as far as the TVXTEST_GRAPHICS
// setting leaves anything to ask (once curses holds the terminal, before
// anything is painted), keeping what was typed meanwhile for the keyboard;
// destroying it gives the terminal back. The files and printers come
// from outside.
//
// A run that ends with InputClosed (terminal gone, Ctrl-C, SIGTERM, SIGHUP)
// should end the process with closedStatus() once this object is gone.
class TerminalPlatform {
 public:
  // Throws TerminalRefused when the terminal type cannot draw the screen
  // (before anything is sent to it), std::runtime_error when the terminal
  // cannot be used otherwise.
  explicit TerminalPlatform(Devices& devices);

  Platform& platform() { return platform_; }
  TerminalConsole& console() { return console_; }
  TerminalGraphics& graphics() { return graphics_; }
  bool monochrome() const { return terminalIsMonochrome(); }
  const TerminalSignals& signals() const { return signals_; }
  // 128 + the signal that ended the run, or 1 when the terminal went away.
  int closedStatus() const;

 private:
  TerminalSignals signals_;
  std::string terminalType_;
  std::optional<int> graphicsCap_;
  TerminalSession session_;
  GraphicsQueryResult asked_;
  TerminalConsole console_;
  TerminalGraphics graphics_;
  TerminalSystem system_;
  Platform platform_;
};

}  // namespace tvx::platform
