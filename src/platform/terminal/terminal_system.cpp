/*
 * Answers each query afresh from the operating system and caches nothing. The three time methods
 * share one helper that reads the realtime clock and splits it into local fields. Only the seconds
 * count subtracts hidden time, which is measured on HiddenTime's own clock.
 */
#include "platform/terminal/terminal_system.h"

#include <curses.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace tvx::platform {
namespace {

constexpr double kSecondsPerDay = 86400;

std::tm localNow(timespec& now) {
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local;
}

}  // namespace

float TerminalSystem::secondsSinceMidnight() {
  timespec now;
  std::tm local = localNow(now);
  double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  if (hidden_ != nullptr) {
    seconds -= std::chrono::duration<double>(hidden_->total(HiddenTime::Clock::now())).count();
    // Hidden time can push the count below zero, and fmod keeps the sign: 10 s after midnight with
    // 30 s hidden gives -20, which becomes 86380.
    seconds = std::fmod(seconds, kSecondsPerDay);
    if (seconds < 0) seconds += kSecondsPerDay;
  }
  return static_cast<float>(seconds);
}

std::string TerminalSystem::date() {
  timespec now;
  std::tm local = localNow(now);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

std::string TerminalSystem::localDateTime() {
  timespec now;
  std::tm local = localNow(now);
  char clock[32];
  char zone[16];
  std::strftime(clock, sizeof clock, "%Y-%m-%dT%H:%M:%S", &local);
  std::strftime(zone, sizeof zone, "%z", &local);
  // +0100 as +01:00.
  const std::string offset = zone;
  return std::string(clock) + offset.substr(0, 3) + ":" + offset.substr(3);
}

void TerminalSystem::beep() { ::beep(); }

std::string TerminalSystem::homeDirectory() {
  // An empty HOME counts as unset, and the result is empty when the account gives no directory
  // either.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr)
    return account->pw_dir;
  return "";
}

}  // namespace tvx::platform
