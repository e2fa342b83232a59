#pragma once
#include <chrono>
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
// is not an answer is dropped, also after the last answer until the line
// has been quiet for the keyboard's escape wait (within the same second).
// The terminal modes are as before when it returns.
GraphicsQueryResult queryTerminalGraphics(const TerminalSignals& signals, GraphicsQuery query);

// Reads and drops what `fd` sends until it has sent nothing for `quiet`,
// `deadline` passes or the input ends (false), or until `wakeFd` is
// readable (true: a signal for the caller to look at).
bool dropUntilQuiet(int fd, int wakeFd, std::chrono::steady_clock::duration quiet,
                    std::chrono::steady_clock::time_point deadline);

}  // namespace tvx::platform
