#include "platform/terminal_console.h"

#include <curses.h>
#include <unistd.h>

#include <chrono>

namespace tvx::platform {

TerminalConsole::TerminalConsole(const TerminalSession& session, const TerminalSignals& signals,
                                 std::string typedAhead)
    : signals_(signals),
      painter_(session.colorDepth()),
      input_(STDIN_FILENO, signals.wakeFd(), std::move(typedAhead)) {}

void TerminalConsole::present() {
  if (!suspended_) painter_.paint(screen());
}

void TerminalConsole::suspendText(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (suspended) {
    painter_.blank();
  } else {
    painter_.invalidate();
  }
}

void TerminalConsole::writeRaw(std::string_view bytes) { TerminalSink().write(bytes); }

void TerminalConsole::answerSignals() {
  signals_.drain();
  if (signals_.endingSignal() != 0) throw InputClosed{};
  if (signals_.takeResize()) {
    painter_.resize();
    if (resizeHook_) resizeHook_();
  }
}

void TerminalConsole::pumpInput() {
  answerSignals();
  input_.pump([this](Key key) { deliverIfSeen(key); });
}

// While the window is too small for the text screen it shows only the
// request for a larger one, so a key typed then would answer a screen the
// user cannot see: it is dropped.
void TerminalConsole::deliverIfSeen(Key key) {
  if (suspended_ || painter_.fits()) deliver(key);
}

bool TerminalConsole::sleepForInput(std::optional<double> timeoutSeconds) {
  using Clock = TerminalInput::Clock;
  std::optional<Clock::time_point> until;
  if (timeoutSeconds) {
    until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(*timeoutSeconds));
  }
  for (;;) {
    std::optional<Clock::duration> left;
    if (until) left = *until - Clock::now();
    switch (input_.wait(left)) {
      case TerminalInput::Wake::Input:
        return true;
      case TerminalInput::Wake::Signal:
        answerSignals();
        present();
        break;
      case TerminalInput::Wake::Timeout: {
        // A lone ESC may have come due.
        answerSignals();
        if (input_.pump([this](Key key) { deliverIfSeen(key); })) return true;
        if (until && Clock::now() >= *until) return false;
        break;
      }
    }
  }
}

}  // namespace tvx::platform
