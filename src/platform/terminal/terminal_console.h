#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/terminal/hidden_time.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_painter.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_signals.h"

namespace tvx::platform {

// The console on a real terminal: TerminalPainter shows the text screen,
// keys come straight from standard input. Waiting sleeps in poll() on the keyboard
// and the signal pipe. A window-size change redraws at once; an ending
// signal or a vanished terminal ends the run with InputClosed.
//
// Ctrl-Z gives the terminal back and stops the process; when it goes on
// (after any stop) the console takes the terminal again and repaints the
// whole screen, the picture too. Ctrl-L repaints the whole screen wherever
// keys are read; it is never a key itself.
//
// A window too small for the text screen is first asked to grow. While it
// stays too small, only the request for a larger one shows, in place of the
// text screen and of a picture alike: time stands still for the screen
// behind it (waits do not run out, and hiddenTime() tells the clock), keys
// typed then are dropped, except F1 and F10, which are taken once the
// screen can be seen again.
//
// REQUIRES: `session` and `signals` outlive the console.
class TerminalConsole : public Console {
 public:
  TerminalConsole(TerminalSession& session, const TerminalSignals& signals);

  void present() override;
  void setEscapeKey(EscapeKey escape) override { input_.setEscapeKey(escape); }

  // Keys typed before the console was made (see TerminalInput::typeAhead).
  void typeAhead(std::string_view bytes) { input_.typeAhead(bytes); }

  // While graphics own the terminal the text screen is not drawn; when they
  // give it back the whole screen is redrawn.
  void suspendText(bool suspended);

  // Sends bytes to the terminal as they are (pictures), after everything
  // the text screen has sent.
  void writeRaw(std::string_view bytes);
  // Whether the window can show the text screen or a picture; while it
  // cannot, the request for a larger window stands in their place.
  bool windowLargeEnough() const;
  // Called after the window has changed size and the text screen has taken
  // it, or the whole screen was painted again, so that a picture can be
  // drawn again (to the new size).
  void setRepaintHook(std::function<void()> hook) { repaintHook_ = std::move(hook); }

  const HiddenTime& hiddenTime() const { return hiddenTime_; }

 protected:
  void pumpInput() override;
  bool sleepForInput(std::optional<double> timeoutSeconds) override;

 private:
  // Acts on signals that came in; throws InputClosed for an ending one.
  // Returns whether keys held back while the screen was hidden were
  // handed on.
  bool answerSignals();
  // Hands on the keys the terminal has ready; acts on Ctrl-L.
  bool pumpKeys();
  void deliverIfSeen(Key key);
  // Gives the terminal back and stops until the shell lets the process go on.
  void stopForTheShell();
  // Paints the screen again, the picture too, in a window of the size it
  // has now: from scratch (the terminal was cleared, or may show anything),
  // or as the new size needs. Returns whether held keys were handed on.
  bool repaintEverything(bool fromScratch);
  void askForLargerWindow();
  // Notes whether the text screen is out of sight; hands on the held keys
  // when it comes back, and says so.
  bool noteVisibility();
  TerminalInput::Clock::time_point visibleNow() const;

  TerminalSession& session_;
  const TerminalSignals& signals_;
  TerminalPainter painter_;
  TerminalInput input_;
  bool suspended_ = false;
  std::function<void()> repaintHook_;
  bool repaintAsked_ = false;
  HiddenTime hiddenTime_;
  std::vector<Key> heldKeys_;
};

}  // namespace tvx::platform
