#include "platform/terminal/terminal_platform.h"

#include <cstdlib>

namespace tvx::platform {

namespace {

// With a graphics mode forced the terminal is not asked what it shows; a
// terminal that names itself kitty gets kitty's pictures, any other sixel.
GraphicsSupport askedSupport(const TerminalSignals& signals, std::optional<int> cap) {
  GraphicsSupport support = queryTerminalGraphics(signals, graphicsQueryFor(cap)).support;
  if (graphicsQueryFor(cap) == GraphicsQuery::SizesOnly)
    support.kitty = namesKitty(std::getenv("TERM"), std::getenv("KITTY_WINDOW_ID"));
  return support;
}

}  // namespace

TerminalPlatform::TerminalPlatform(Devices& devices)
    : terminalType_(usableTerminalType()),
      graphicsCap_(graphicsModeCap(std::getenv("TVXTEST_GRAPHICS"))),
      support_(askedSupport(signals_, graphicsCap_)),
      session_(terminalType_),
      console_(session_, signals_),
      graphics_(console_, support_, graphicsCap_),
      system_(&console_.hiddenTime()),
      platform_{console_, graphics_, devices, system_} {}

int TerminalPlatform::closedStatus() const {
  int signal = signals_.endingSignal();
  return signal != 0 ? 128 + signal : 1;
}

}  // namespace tvx::platform
