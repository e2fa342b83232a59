#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "platform/graphics.h"
#include "platform/terminal/probe_replies.h"
#include "platform/terminal/terminal_signals.h"

namespace tvx::platform {

struct GraphicsQueryResult {
  GraphicsSupport support;
  // What was typed while the terminal was asked (see ProbeReplies).
  std::string typed;
};

// What the start-up query asks the terminal, by the user's graphics setting
// (graphicsModeCap): with none, everything the terminal can say about
// pixels; with a graphics mode forced, only the sizes that place its
// picture; with graphics turned off (0), nothing at all.
enum class GraphicsQuery { Everything, SizesOnly, Nothing };
GraphicsQuery graphicsQueryFor(std::optional<int> cap);

// How long a terminal gets to answer before the program goes on without
// its answers: a terminal that answers does so within milliseconds, over a
// remote login within a round trip or a few.
inline constexpr std::chrono::steady_clock::duration kLocalGiveUp = std::chrono::milliseconds(250);
inline constexpr std::chrono::steady_clock::duration kRemoteGiveUp = std::chrono::seconds(1);
// The give-up time for this login: a login over ssh gets the remote one.
std::chrono::steady_clock::duration queryGiveUpForThisLogin();

// Asks the terminal on standard output what it can do with pixels and reads
// its answers from standard input, until the device attributes (the last
// answer) are in, for at most queryGiveUpForThisLogin(). Runs while the
// terminal session holds the terminal (no echo, no line editing) and before
// anything is painted, and only when both are terminals; stops early when an
// ending signal arrives. What the terminal sends that is not an answer is
// handed back as typed, to be read as keys; an answer that comes after the
// give-up reaches the keyboard, which drops it.
GraphicsQueryResult queryTerminalGraphics(const TerminalSignals& signals, GraphicsQuery query);

// The reading half of the query, on `fd`: answers and typed bytes as they
// have come when the device attributes are in, `giveUp` has passed, an
// ending signal has arrived or the input ends.
ProbeReplies readQueryReplies(int fd, const TerminalSignals& signals,
                              std::chrono::steady_clock::duration giveUp);

}  // namespace tvx::platform
