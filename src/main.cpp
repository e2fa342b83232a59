#include <csignal>

#include "cli/command_line.h"
#include "shell/app.h"
#include "shell/terminal_program.h"

namespace {

int interactiveProgram() {
  using namespace tvx;
  return runOnTerminal([](platform::TerminalPlatform& terminal) {
    App app(terminal.platform(), terminal.monochrome() ? DisplayProfile::kMonochrome : 3);
    return app.run();
  });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tvx;
  // Of the commands only `record` takes the terminal, as the interactive
  // program does.
  const int status =
      hasCommandLineArguments(argc) ? runCommandLine(argc, argv) : interactiveProgram();
  // A run that a signal ended ends by that signal once the terminal is back,
  // so a calling shell sees it as such (a loop around the program stops on
  // Ctrl-C); 128 + the signal is the status if it is caught after all.
  if (status > 128 && status < 128 + NSIG) {
    std::signal(status - 128, SIG_DFL);
    std::raise(status - 128);
  }
  return status;
}
