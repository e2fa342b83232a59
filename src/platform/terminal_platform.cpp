/*
 * Passes the graphics query's findings on: typed-ahead keys to the console, pixel support to the
 * graphics.
 */
#include "platform/terminal_platform.h"

#include <cstdlib>

namespace tvx::platform {

TerminalPlatform::TerminalPlatform(Devices& devices)
    : query_(queryTerminalGraphics(signals_)),
      console_(session_, signals_, query_.typedAhead),
      graphics_(console_, query_.support, graphicsModeCap(std::getenv("TVXTEST_GRAPHICS"))),
      system_(&console_.hiddenTime()),
      platform_{console_, graphics_, devices, system_} {}

// Follows the shell convention, so SIGTERM (15) gives 143; with no signal the status is 1.
int TerminalPlatform::closedStatus() const {
  int signal = signals_.endingSignal();
  return signal != 0 ? 128 + signal : 1;
}

}  // namespace tvx::platform
