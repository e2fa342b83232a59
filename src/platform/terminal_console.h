#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal_input.h"
#include "platform/terminal_painter.h"
#include "platform/terminal_session.h"
#include "platform/terminal_signals.h"

namespace tvx::platform {

// The console on a real terminal: TerminalPainter shows the text screen,
// keys come straight from standard input. Waiting sleeps in poll() on the keyboard
// and the signal pipe. A window-size change redraws at once; an ending
// signal or a vanished terminal ends the run with InputClosed. Keys typed
// while the window is too small to show the text screen are dropped.
//
// REQUIRES: `session` and `signals` outlive the console.
class TerminalConsole : public Console {
 public:
  // `typedAhead`: keys read before the console existed (while the terminal
  // was asked about graphics).
  TerminalConsole(const TerminalSession& session, const TerminalSignals& signals,
                  std::string typedAhead);

  void present() override;

  // While graphics own the terminal the text screen is not drawn; when they
  // give it back the whole screen is redrawn.
  void suspendText(bool suspended);

  // Sends bytes to the terminal as they are (pictures), after everything
  // the text screen has sent.
  void writeRaw(std::string_view bytes);
  // Called after the window has changed size and the text screen has taken
  // it, so a picture can be drawn again to the new size.
  void setResizeHook(std::function<void()> hook) { resizeHook_ = std::move(hook); }

 protected:
  void pumpInput() override;
  bool sleepForInput(std::optional<double> timeoutSeconds) override;

 private:
  // Acts on signals that came in; throws InputClosed for an ending one.
  void answerSignals();
  void deliverIfSeen(Key key);

  const TerminalSignals& signals_;
  TerminalPainter painter_;
  TerminalInput input_;
  bool suspended_ = false;
  std::function<void()> resizeHook_;
};

}  // namespace tvx::platform
