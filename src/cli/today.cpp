/*
 * Formats the current local time as a date, using the reentrant localtime_r from POSIX.
 */
#include "cli/today.h"

#include <ctime>

namespace tvx::cli {

std::string todayMmDdYyyy() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace tvx::cli
