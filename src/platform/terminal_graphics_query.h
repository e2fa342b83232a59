#pragma once
#include <string>

#include "platform/graphics_support.h"
#include "platform/terminal_signals.h"

namespace tvx::platform {

struct GraphicsQueryResult {
  GraphicsSupport support;
  // Bytes the user typed while the answers were awaited, for the keyboard.
  std::string typedAhead;
};

// Asks the terminal on standard output what it can do with pixels and reads
// its answers from standard input, for at most a second. Runs before the
// text screen takes the terminal, and only when both are terminals; stops
// early when an ending signal arrives. The terminal modes are as before
// when it returns.
GraphicsQueryResult queryTerminalGraphics(const TerminalSignals& signals);

}  // namespace tvx::platform
