#pragma once
#include <string>

namespace tvx::platform {

// Clock, calendar and sound.
class System {
 public:
  virtual ~System() = default;
  // Seconds since local midnight, single precision as the pauses expect.
  virtual float secondsSinceMidnight() = 0;
  // Today's date as "mm-dd-yyyy".
  virtual std::string date() = 0;
  virtual void beep() = 0;
};

}  // namespace tvx::platform
