#pragma once
#include <poll.h>

#include <chrono>
#include <optional>

#include "platform/waiting.h"

namespace tvx::testing {

// Real time, except that a wait nothing ends is over at once, its whole
// timeout counted as passed; pass() lets time go by as a quiet terminal
// would. For code whose every wait is its own poll().
class LeapingClock : public platform::WaitClock {
 public:
  Clock::time_point now() const override { return Clock::now() + leapt_; }
  int poll(pollfd* fds, nfds_t count, std::optional<Clock::duration> timeout) const override {
    const int ready = ::poll(fds, count, timeout ? 0 : -1);
    if (ready == 0 && timeout) leapt_ += *timeout;
    return ready;
  }
  Clock::duration realTimeOf(Clock::duration span) const override { return span; }
  void pass(Clock::duration span) { leapt_ += span; }

 private:
  mutable Clock::duration leapt_{};
};

// Time that runs `factor` times as fast as real time, waits of this clock
// and of the libraries told of it included; hurry() changes the factor from
// now on. For waits on another process (a print service), which takes its
// real time to answer: hurried only once it has answered what it must.
class FastClock : public platform::WaitClock {
 public:
  explicit FastClock(int factor = 1) : factor_(factor) {}
  Clock::time_point now() const override {
    return virtualStart_ + (Clock::now() - realStart_) * factor_;
  }
  int poll(pollfd* fds, nfds_t count, std::optional<Clock::duration> timeout) const override {
    int milliseconds = -1;
    if (timeout) {
      auto real = std::chrono::ceil<std::chrono::milliseconds>(realTimeOf(*timeout));
      milliseconds = real.count() > 0 ? static_cast<int>(real.count()) : 0;
    }
    return ::poll(fds, count, milliseconds);
  }
  Clock::duration realTimeOf(Clock::duration span) const override { return span / factor_; }
  void hurry(int factor) {
    virtualStart_ = now();
    realStart_ = Clock::now();
    factor_ = factor;
  }

 private:
  Clock::time_point realStart_ = Clock::now();
  Clock::time_point virtualStart_ = realStart_;
  int factor_;
};

}  // namespace tvx::testing
