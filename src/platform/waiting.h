#pragma once
#include <poll.h>

#include <chrono>
#include <csignal>
#include <optional>

namespace tvx::platform {

// What a wait for the outside world (a keyboard, a printer) is measured on
// and what ends it early.

// The time the waits for a keyboard or a printer are measured on and slept
// in. The program waits on the steady clock (steadyClock()); a test hands
// in a clock of its own, so that a wait of seconds is tried without taking
// them.
class WaitClock {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~WaitClock() = default;

  virtual Clock::time_point now() const = 0;
  // poll(2) on `fds`, for at most `timeout` of this clock (no timeout:
  // until one is ready); the result is poll's.
  virtual int poll(pollfd* fds, nfds_t count, std::optional<Clock::duration> timeout) const = 0;
  // How long a library that waits on its own (in real time) has to wait
  // for `span` of this clock to pass.
  virtual Clock::duration realTimeOf(Clock::duration span) const = 0;
};

// The steady clock of the system, with real poll(2).
const WaitClock& steadyClock();

// What tells a wait that the program is to end (an ending signal: Ctrl-C,
// SIGTERM, SIGHUP). Whoever sleeps in poll() sleeps on wakeFd() as well and,
// woken, asks endingSignal(). The terminal's signals are one.
class Interruption {
 public:
  virtual ~Interruption() = default;

  // Readable after a signal; drain() empties it.
  virtual int wakeFd() const = 0;
  virtual void drain() const = 0;

  // The ending signal that arrived, 0 while none has.
  virtual int endingSignal() const = 0;
  // The same, where the handler notes it: for a library that polls an int
  // to learn that it should give up.
  virtual const volatile std::sig_atomic_t* endingFlag() const = 0;
};

}  // namespace tvx::platform
