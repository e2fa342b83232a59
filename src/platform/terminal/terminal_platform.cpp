#include "platform/terminal/terminal_platform.h"

#include <cstdlib>

namespace tvx::platform {

namespace {

// With a graphics mode forced the terminal is not asked what it shows; a
// terminal that names itself kitty gets kitty's pictures, any other sixel.
GraphicsQueryResult askTerminal(const TerminalSignals& signals, std::optional<int> cap) {
  GraphicsQueryResult asked = queryTerminalGraphics(signals, graphicsQueryFor(cap));
  if (graphicsQueryFor(cap) == GraphicsQuery::SizesOnly)
    asked.support.kitty = namesKitty(std::getenv("TERM"), std::getenv("KITTY_WINDOW_ID"));
  return asked;
}

}  // namespace

TerminalPlatform::TerminalPlatform(Devices& devices)
    : terminalType_(usableTerminalType()),
      graphicsCap_(graphicsModeCap(std::getenv("TVXTEST_GRAPHICS"))),
      session_(terminalType_),
      asked_(askTerminal(signals_, graphicsCap_)),
      console_(session_, signals_),
      graphics_(console_, asked_.support, graphicsCap_),
      system_(&console_.hiddenTime()),
      platform_{console_, graphics_, devices, system_} {
  console_.typeAhead(asked_.typed);
  asked_.typed.clear();
}

int TerminalPlatform::closedStatus() const {
  int signal = signals_.endingSignal();
  return signal != 0 ? 128 + signal : 1;
}

}  // namespace tvx::platform
