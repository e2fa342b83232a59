#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/key.h"

namespace tvx::platform {

// The keyboard side of the terminal: raw bytes from a file descriptor,
// decoded into keys. An escape sequence that has only partly arrived is held
// back until the rest comes or the terminal stays quiet for kEscapeWait; then
// a lone ESC is the ESC key.
class TerminalInput {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kEscapeWait = std::chrono::milliseconds(50);

  enum class Wake { Input, Signal, Timeout };

  // `typedAhead` holds bytes read before this object existed; they come
  // first.
  TerminalInput(int fd, int wakeFd, std::string typedAhead);

  // Reads whatever the terminal has ready, without blocking, and hands every
  // complete key to `deliver`; returns whether there was any. Throws
  // InputClosed when the terminal is gone (end of file, read error, hang-up).
  bool pump(const std::function<void(Key)>& deliver);

  // Sleeps in poll() until the terminal has bytes, the wake descriptor is
  // readable, or `timeout` passes (forever when empty). Never waits past
  // the moment a held-back ESC is due.
  Wake wait(std::optional<Clock::duration> timeout);

 private:
  bool readReady();
  bool decode(const std::function<void(Key)>& deliver);

  int fd_;
  int wakeFd_;
  std::string pending_;
  Clock::time_point lastArrival_;
};

}  // namespace tvx::platform
