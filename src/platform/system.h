#pragma once
#include <string>

namespace tvx::platform {

// Clock, calendar, sound and the user's home directory.
class System {
 public:
  virtual ~System() = default;
  // Seconds since local midnight, single precision as the pauses expect.
  virtual float secondsSinceMidnight() = 0;
  // Today's date as "mm-dd-yyyy".
  virtual std::string date() = 0;
  // The local date and time to the second with the UTC offset, ISO 8601:
  // "2027-01-02T09:14:05+01:00".
  virtual std::string localDateTime() = 0;
  virtual void beep() = 0;
  // Where "~/" in a typed pathname leads; empty when there is none.
  virtual std::string homeDirectory() = 0;
};

}  // namespace tvx::platform
