#pragma once
#include "platform/system.h"
#include "platform/terminal/hidden_time.h"

namespace tvx::platform {

// The real clock and calendar in local time; the beep is the terminal bell;
// the home directory is HOME, or the account's when HOME is unset. Given the
// time the text screen spent out of sight, the clock stands still while it is
// (the date does not).
class TerminalSystem : public System {
 public:
  // REQUIRES: `hidden`, when given, outlives this object.
  explicit TerminalSystem(const HiddenTime* hidden = nullptr) : hidden_(hidden) {}

  float secondsSinceMidnight() override;
  std::string date() override;
  // The calendar's time: it does not stand still while the screen is hidden.
  std::string localDateTime() override;
  // REQUIRES: a TerminalSession exists.
  void beep() override;
  std::string homeDirectory() override;

 private:
  const HiddenTime* hidden_;
};

}  // namespace tvx::platform
