#pragma once
#include "platform/system.h"

namespace tvx::platform {

// The real clock and calendar in local time; the beep is the terminal bell;
// the home directory is HOME, or the account's when HOME is unset.
class TerminalSystem : public System {
 public:
  float secondsSinceMidnight() override;
  std::string date() override;
  // REQUIRES: a TerminalSession exists.
  void beep() override;
  std::string homeDirectory() override;
};

}  // namespace tvx::platform
