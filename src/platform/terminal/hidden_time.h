#pragma once
#include <chrono>

namespace tvx::platform {

// How long the text screen has been out of sight (behind the request for a
// larger window). The program's clock leaves that time out, so a timed
// screen lasts its full time once it can be seen.
class HiddenTime {
 public:
  using Clock = std::chrono::steady_clock;

  // Notes whether the screen can be seen from `now` on.
  void setHidden(bool hidden, Clock::time_point now);
  bool hidden() const { return hidden_; }
  // All the time spent hidden up to `now`, the current stretch included.
  Clock::duration total(Clock::time_point now) const;

 private:
  bool hidden_ = false;
  Clock::time_point since_{};
  Clock::duration before_{};
};

}  // namespace tvx::platform
