#pragma once
#include <chrono>

#include "platform/waiting.h"

namespace tvx::platform {

// How long a printer may keep the program waiting, and what cuts the wait
// short. A printer that takes nothing (or a print service that answers
// nothing) for the whole patience has timed out; an ending signal (Ctrl-C,
// SIGTERM, SIGHUP) ends the wait at once, so a stuck printer never keeps
// the program from ending.
class PrinterWait {
 public:
  using Clock = WaitClock::Clock;
  static constexpr std::chrono::milliseconds kPatience{10000};

  // `interruption` may be null: then only the patience ends a wait. The patience
  // runs on `clock`, which must outlive this.
  PrinterWait(const Interruption* interruption, const WaitClock& clock,
              std::chrono::milliseconds patience = kPatience);

  // The printer took something: the patience starts anew.
  void restart() { deadline_ = clock_.now() + patience_; }
  bool expired() const { return clock_.now() >= deadline_; }
  std::chrono::milliseconds left() const;

  // The clock the patience runs on.
  const WaitClock& clock() const { return clock_; }

  // Whether an ending signal has come in.
  bool ending() const;
  // Throws InputClosed when an ending signal has come in.
  void endIfSignalled() const;
  // Nonzero once an ending signal has come in, for a library that polls an
  // int while it waits (the print service's connect); null without an interruption.
  int* endingFlag() const;

  // Sleeps until `fd` is ready for `events` (true), or the patience has run
  // out (false). Throws InputClosed for an ending signal.
  bool waitFor(int fd, short events);
  // Sleeps for `pause` (never beyond the patience); throws InputClosed for
  // an ending signal.
  void pauseFor(std::chrono::milliseconds pause);

 private:
  int pollOnce(int fd, short events, std::chrono::milliseconds timeout);

  const Interruption* interruption_;
  const WaitClock& clock_;
  std::chrono::milliseconds patience_;
  Clock::time_point deadline_;
};

}  // namespace tvx::platform
