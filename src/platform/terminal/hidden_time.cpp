/*
 * Sums finished hidden stretches in before_ and times the open one from since_.
 */
#include "platform/terminal/hidden_time.h"

namespace tvx::platform {

void HiddenTime::setHidden(bool hidden, Clock::time_point now) {
  // A repeated hide must not move since_, or time already hidden would be lost.
  if (hidden == hidden_) return;
  if (hidden) {
    since_ = now;
  } else {
    before_ += now - since_;
  }
  hidden_ = hidden;
}

HiddenTime::Clock::duration HiddenTime::total(Clock::time_point now) const {
  return hidden_ ? before_ + (now - since_) : before_;
}

}  // namespace tvx::platform
