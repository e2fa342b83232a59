#pragma once
#include <csignal>

#include "platform/waiting.h"

namespace tvx::platform {

// Catches the signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT),
// the window-size change (SIGWINCH) and the job control of the shell (Ctrl-Z's
// SIGTSTP, SIGCONT), so the terminal can be put back in order before the
// process ends or stops, and taken again when it goes on. A handler only notes the signal and
// writes a byte to a pipe; whoever sleeps in poll() on wakeFd() wakes up and looks.
//
// A second ending signal while the first is still unanswered ends the
// process at once, with the terminal modes that were in force when this
// object was made put back (for a program stuck where it never looks).
//
// Exactly one instance may exist; make it before anything changes the
// terminal. The destructor restores the previous handlers.
class TerminalSignals : public Interruption {
 public:
  TerminalSignals();
  ~TerminalSignals() override;
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable after any of the signals; drain() empties it.
  int wakeFd() const override;
  void drain() const override;

  int endingSignal() const override;
  const volatile std::sig_atomic_t* endingFlag() const override;
  // Whether the window size changed since the last call.
  bool takeResize() const;
  // Whether the user asked the program to stop (Ctrl-Z) since the last call.
  bool takeStopRequest() const;
  // Whether the process went on after a stop since the last call.
  bool takeContinued() const;
  // Stops the process as Ctrl-Z would have without this catching, and
  // returns once it goes on (at once in a process group no shell looks after).
  void stopNow() const;

 private:
  static constexpr int kCaught = 7;
  struct sigaction previous_[kCaught];
};

}  // namespace tvx::platform
