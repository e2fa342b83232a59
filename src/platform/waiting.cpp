/*
 * Implements the wait clock on the system's steady clock and poll(2), as one shared object without
 * state of its own.
 */
#include "platform/waiting.h"

namespace tvx::platform {

namespace {

class SteadyClock : public WaitClock {
 public:
  Clock::time_point now() const override { return Clock::now(); }
  int poll(pollfd* fds, nfds_t count, std::optional<Clock::duration> timeout) const override {
    int milliseconds = -1;
    if (timeout) {
      // Rounded up, so 0.2 ms sleeps 1 ms instead of spinning on 0; a negative span must become 0,
      // which poll would take as endless.
      auto rounded = std::chrono::ceil<std::chrono::milliseconds>(*timeout);
      milliseconds = rounded.count() > 0 ? static_cast<int>(rounded.count()) : 0;
    }
    return ::poll(fds, count, milliseconds);
  }
  Clock::duration realTimeOf(Clock::duration span) const override { return span; }
};

}  // namespace

const WaitClock& steadyClock() {
  static const SteadyClock clock;
  return clock;
}

}  // namespace tvx::platform
