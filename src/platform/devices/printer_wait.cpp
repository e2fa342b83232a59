#include "platform/devices/printer_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <type_traits>

#include "platform/console.h"

namespace tvx::platform {

PrinterWait::PrinterWait(const Interruption* interruption, const WaitClock& clock,
                         std::chrono::milliseconds patience)
    : interruption_(interruption), clock_(clock), patience_(patience) {
  restart();
}

std::chrono::milliseconds PrinterWait::left() const {
  auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - clock_.now());
  return std::max(rest, std::chrono::milliseconds(0));
}

bool PrinterWait::ending() const { return interruption_ && interruption_->endingSignal() != 0; }

void PrinterWait::endIfSignalled() const {
  if (ending()) throw InputClosed{};
}

int* PrinterWait::endingFlag() const {
  static_assert(std::is_same_v<std::sig_atomic_t, int>);
  // The library only reads it; the handler's writes stay visible because
  // each look comes after a system call.
  return interruption_ ? const_cast<int*>(interruption_->endingFlag()) : nullptr;
}

bool PrinterWait::waitFor(int fd, short events) {
  for (;;) {
    endIfSignalled();
    std::chrono::milliseconds timeout = left();
    if (timeout.count() == 0) return false;
    if (pollOnce(fd, events, timeout) > 0) return true;
  }
}

void PrinterWait::pauseFor(std::chrono::milliseconds pause) {
  const Clock::time_point until = clock_.now() + std::min(pause, left());
  for (;;) {
    endIfSignalled();
    auto rest = std::chrono::ceil<std::chrono::milliseconds>(until - clock_.now());
    if (rest.count() <= 0) return;
    pollOnce(-1, 0, rest);
  }
}

// 1 when `fd` is ready, 0 otherwise (timeout, a signal, a window change).
int PrinterWait::pollOnce(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd fds[2] = {{fd, events, 0}, {interruption_ ? interruption_->wakeFd() : -1, POLLIN, 0}};
  int ready = clock_.poll(fds, 2, timeout);
  if (ready < 0) return 0;
  // The wake-up pipe is only a doorbell; the signals themselves are
  // remembered as flags, so emptying it here loses nothing for the screen.
  if (fds[1].revents & POLLIN) interruption_->drain();
  return fds[0].revents != 0 ? 1 : 0;
}

}  // namespace tvx::platform
