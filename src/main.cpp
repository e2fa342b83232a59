#include <csignal>
#include <cstdio>
#include <exception>

#include "cli/command_line.h"
#include "platform/console.h"
#include "platform/printer_settings.h"
#include "platform/system_devices.h"
#include "platform/terminal_platform.h"
#include "record/record_command.h"
#include "shell/app.h"

namespace {

int interactiveProgram() {
  using namespace tvx;
  platform::SystemDevices devices{platform::PrinterSettings::fromEnvironment()};
  int status = 1;
  try {
    platform::TerminalPlatform terminal(devices);
    try {
      App app(terminal.platform(), terminal.monochrome() ? DisplayProfile::kMonochrome : 3);
      status = app.run();
    } catch (const platform::InputClosed&) {
      status = terminal.closedStatus();
    }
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
