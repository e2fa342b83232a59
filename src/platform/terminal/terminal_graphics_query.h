#pragma once
#include <optional>

#include "platform/graphics_support.h"
#include "platform/terminal_signals.h"

namespace tvx::platform {

struct GraphicsQueryResult {
  GraphicsSupport support;
};

// What the start-up query asks the terminal, by the user's graphics setting
// (graphicsModeCap): with none, everything the terminal can say about
// pixels; with a graphics mode forced, only the sizes that place its
// picture; with graphics turned off (0), nothing at all.
enum class GraphicsQuery { Everything, SizesOnly, Nothing };
GraphicsQuery graphicsQueryFor(std::optional<int> cap);

// Asks the terminal on standard output what it can do with pixels and reads
// its answers from standard input, for at most a second. Runs before the
// text screen takes the terminal, and only when both are terminals; stops
// early when an ending signal arrives. Whatever the terminal sends back that
// is not an answer is dropped, also right after the last answer. The
// terminal modes are as before when it returns.
GraphicsQueryResult queryTerminalGraphics(const TerminalSignals& signals, GraphicsQuery query);

}  // namespace tvx::platform
