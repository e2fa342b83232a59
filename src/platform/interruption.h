#pragma once
#include <csignal>

namespace tvx::platform {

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
