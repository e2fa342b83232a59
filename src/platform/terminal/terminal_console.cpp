#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace tvx::platform {
namespace {

// How long a terminal asked to grow gets to do it before the first screen.
constexpr int kResizeWaitMilliseconds = 250;
// F1 and F10 presses kept while the screen is hidden; more add nothing.
constexpr std::size_t kHeldKeys = 4;
constexpr std::uint8_t kCtrlL = 0x0C;

bool isTrapKey(const Key& key) {
  return key.extended && (key.code == keys::kF1 || key.code == keys::kF10);
}

}  // namespace

TerminalConsole::TerminalConsole(TerminalSession& session, const TerminalSignals& signals)
    : session_(session),
      signals_(signals),
      painter_(session.colorDepth()),
      input_(STDIN_FILENO, signals.wakeFd(), TerminalInput::escapeWaitForThisLogin()) {
  askForLargerWindow();
}

// Most windows open at 80 x 24. xterm (with window operations allowed) and
// VTE grow on request; the window-size signal that follows is answered as
// any other. A terminal that ignores the request gets the message.
void TerminalConsole::askForLargerWindow() {
  if (painter_.fits()) return;
  int rows, columns;
  getmaxyx(stdscr, rows, columns);
  writeRaw("\x1b[8;" + std::to_string(std::max(rows, TerminalPainter::kHeight)) + ";" +
           std::to_string(std::max(columns, TerminalPainter::kWidth)) + "t");
  pollfd wake{signals_.wakeFd(), POLLIN, 0};
  poll(&wake, 1, kResizeWaitMilliseconds);
}

// A picture needs the same window as the text screen: while the window is
// too small the request for a larger one shows in its place too.
void TerminalConsole::present() {
  if (!suspended_ || !painter_.fits()) painter_.paint(screen());
  noteVisibility();
}

bool TerminalConsole::windowLargeEnough() const { return painter_.fits(); }

bool TerminalConsole::noteVisibility() {
  bool hidden = !painter_.fits();
  if (hidden == hiddenTime_.hidden()) return false;
  hiddenTime_.setHidden(hidden, TerminalInput::Clock::now());
  // The request for a larger window goes before the picture comes back.
  if (!hidden && suspended_) painter_.blank();
  if (hidden || heldKeys_.empty()) return false;
  for (const Key& key : heldKeys_) deliver(key);
  heldKeys_.clear();
  return true;
}

TerminalInput::Clock::time_point TerminalConsole::visibleNow() const {
  auto now = TerminalInput::Clock::now();
  return now - hiddenTime_.total(now);
}

void TerminalConsole::suspendText(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (suspended) {
    painter_.blank();
  } else {
    painter_.invalidate();
  }
  noteVisibility();
}

void TerminalConsole::writeRaw(std::string_view bytes) { TerminalSink().write(bytes); }

bool TerminalConsole::answerSignals() {
  signals_.drain();
  if (signals_.endingSignal() != 0) throw InputClosed{};
  if (signals_.takeStopRequest()) stopForTheShell();
  // A stop that did not come from Ctrl-Z (SIGSTOP) gave nothing back, but
  // the terminal may have been used meanwhile all the same.
  const bool continued = signals_.takeContinued();
  if (continued) session_.retake();
  const bool resized = signals_.takeResize();
  if (!resized && !continued) return false;
  return repaintEverything(continued);
}

void TerminalConsole::stopForTheShell() {
  // What the terminal shows last goes out before it is given back.
  present();
  session_.release();
  signals_.stopNow();
}

bool TerminalConsole::repaintEverything(bool fromScratch) {
  if (fromScratch) {
    painter_.repaintAll();
    if (suspended_) painter_.blank();
  } else {
    painter_.resize();
  }
  bool released = noteVisibility();
  present();
  if (repaintHook_) repaintHook_();
  return released;
}

bool TerminalConsole::pumpKeys() {
  const bool any = input_.pump([this](Key key) { deliverIfSeen(key); });
  if (repaintAsked_) {
    repaintAsked_ = false;
    repaintEverything(true);
  }
  return any;
}

void TerminalConsole::pumpInput() {
  answerSignals();
  pumpKeys();
}

// While the window is too small for the text screen it shows only the
// request for a larger one, so a key typed then would answer a screen the
// user cannot see: it is dropped. F1 and F10 leave the title screens, which
// wait behind the message; they are kept for when it has gone.
void TerminalConsole::deliverIfSeen(Key key) {
  if (!key.extended && key.code == kCtrlL) {
    repaintAsked_ = true;
  } else if (painter_.fits()) {
    deliver(key);
  } else if (isTrapKey(key) && heldKeys_.size() < kHeldKeys) {
    heldKeys_.push_back(key);
  }
}

// The deadline is kept in visible time, which stands still while the
// screen is hidden, so a wait does not run out unseen.
bool TerminalConsole::sleepForInput(std::optional<double> timeoutSeconds) {
  using Clock = TerminalInput::Clock;
  std::optional<Clock::time_point> until;
  if (timeoutSeconds) {
    until = visibleNow() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(*timeoutSeconds));
  }
  for (;;) {
    std::optional<Clock::duration> left;
    if (until && !hiddenTime_.hidden()) left = *until - visibleNow();
    switch (input_.wait(left)) {
      case TerminalInput::Wake::Input:
        return true;
      case TerminalInput::Wake::Signal: {
        bool released = answerSignals();
        present();
        if (released) return true;
        break;
      }
      case TerminalInput::Wake::Timeout: {
        // A lone ESC may have come due.
        bool released = answerSignals();
        if (pumpKeys() || released) return true;
        if (until && !hiddenTime_.hidden() && visibleNow() >= *until) return false;
        break;
      }
    }
  }
}

}  // namespace tvx::platform
