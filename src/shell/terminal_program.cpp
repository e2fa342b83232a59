/*
 * Checks that the standard streams are a usable terminal, runs a full-screen program on it, and
 * turns the ways it can end into an exit status. runOnTerminal makes the check before it builds
 * the devices and the terminal. Failures are reported by the outer handlers, after the terminal
 * object has been destroyed.
 */
#include "shell/terminal_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/console.h"
#include "platform/devices/printer_settings.h"
#include "platform/devices/system_devices.h"
#include "platform/terminal/terminal_session.h"

namespace tvx {

namespace {

constexpr char kNeedsATerminal[] =
    "tvxtest: needs a terminal of at least 80 x 25; for scripts use tvxtest "
    "table|range|plot|plan|sheet|report\n";

// The usage text begins with the 9 characters "tvxtest: ", which are skipped here so that the
// prefix appears once in the joined message. Changing that prefix means changing this literal too.
void sayRefused(const platform::TerminalRefused& e) {
  std::fprintf(stderr, "tvxtest: %s; %s", e.what(), kNeedsATerminal + std::strlen("tvxtest: "));
}

}  // namespace

bool terminalCanBeTaken() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs(kNeedsATerminal, stderr);
    return false;
  }
  try {
    // The result is not needed; what counts is whether the call throws.
    platform::usableTerminalType();
    return true;
  } catch (const platform::TerminalRefused& e) {
    sayRefused(e);
    return false;
  }
}

int runOnTerminal(const std::function<int(platform::TerminalPlatform&)>& program) {
  // Before the terminal's own descriptors (its signal wake-up pipe) exist.
  platform::InheritedDescriptors inherited = platform::InheritedDescriptors::openNow();
  if (!terminalCanBeTaken()) return kNoTerminalStatus;
  // Declared outside the try block so that it outlives the terminal built on it.
  platform::SystemDevices devices{platform::PrinterSettings::fromEnvironment(),
                                  platform::TerminalFiles::ofStandardStreams(),
                                  std::move(inherited)};
  try {
    platform::TerminalPlatform terminal(devices);
    devices.endWaitsOn(terminal.signals());
    try {
      return program(terminal);
    } catch (const platform::InputClosed&) {
      // Caught in an inner block because closedStatus() needs the terminal, which no longer exists
      // in the outer handlers.
      return terminal.closedStatus();
    }
  } catch (const platform::TerminalRefused& e) {
    // Building the terminal can still be refused after the earlier check has passed, and ends with
    // the same status.
    sayRefused(e);
    return kNoTerminalStatus;
  } catch (const std::exception& e) {
    // The terminal has been given back by now, so the report is readable.
    std::fprintf(stderr, "tvxtest: %s\n", e.what());
    return 1;
  } catch (const platform::DeviceError& e) {
    std::fprintf(stderr, "tvxtest: device error %d\n", e.number);
    return 1;
  } catch (...) {
    std::fprintf(stderr, "tvxtest: unexpected failure\n");
    return 1;
  }
}

}  // namespace tvx
