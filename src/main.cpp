#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/command_line.h"
#include "platform/console.h"
#include "platform/printer_settings.h"
#include "platform/system_devices.h"
#include "platform/terminal_platform.h"
#include "record/record_command.h"
#include "shell/app.h"

namespace {

// Run without a usable terminal (from a script, a pipe, TERM=dumb) the
// program says what it needs in one line and does nothing else.
constexpr char kNeedsATerminal[] =
    "tvxtest: needs a terminal of at least 80 x 25; for scripts use tvxtest table|range|plot\n";
constexpr int kRefusedStatus = 2;

int interactiveProgram() {
  using namespace tvx;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs(kNeedsATerminal, stderr);
    return kRefusedStatus;
  }
  // The screen is drawn on the standard streams' terminal: no table may go
  // over it.
  platform::SystemDevices devices{platform::PrinterSettings::fromEnvironment(),
                                  platform::TerminalFiles::ofStandardStreams()};
  int status = 1;
  try {
    platform::TerminalPlatform terminal(devices);
    devices.endWaitsOn(terminal.signals());
    try {
      App app(terminal.platform(), terminal.monochrome() ? DisplayProfile::kMonochrome : 3);
      status = app.run();
    } catch (const platform::InputClosed&) {
      status = terminal.closedStatus();
    }
  } catch (const platform::TerminalRefused& e) {
    std::fprintf(stderr, "tvxtest: %s; %s", e.what(), kNeedsATerminal + std::strlen("tvxtest: "));
    return kRefusedStatus;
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
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tvx;
  // Recording at the bench is the one command that takes the terminal; with
  // any other arguments the program is a batch tool and never does.
  int status = 0;
  if (record::isRecordCommand(argc, argv)) {
    status = record::runRecordCommand(argc, argv);
  } else if (hasCommandLineArguments(argc)) {
    return runCommandLine(argc, argv);
  } else {
    status = interactiveProgram();
  }
  // A run that a signal ended ends by that signal once the terminal is back,
  // so a calling shell sees it as such (a loop around the program stops on
  // Ctrl-C); 128 + the signal is the status if it is caught after all.
  if (status > 128 && status < 128 + NSIG) {
    std::signal(status - 128, SIG_DFL);
    std::raise(status - 128);
  }
  return status;
}
