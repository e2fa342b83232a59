#pragma once
#include <functional>

#include "platform/terminal/terminal_platform.h"

namespace tvx {

// The full-screen runs start alike: without a terminal they can draw on
// they say so in one line on standard error, write nothing to standard
// output and end with this status.
inline constexpr int kNoTerminalStatus = 2;

// False, having said so, when standard input or output is no terminal (a
// script, a pipe, a file) or the terminal's type cannot draw the screen.
// Writes nothing to the terminal.
bool terminalCanBeTaken();

// Runs `program` on the terminal of the standard streams, with the files
// and printers told that it is there (no table may go over the screen) and
// that an ending signal cuts their waits short. Returns the program's
// status; 128 + the signal, or 1, when the terminal went away; kNoTerminalStatus
// when there is no terminal or its type cannot draw the screen; 1 when the
// terminal could not be used otherwise, said once the terminal is given back.
int runOnTerminal(const std::function<int(platform::TerminalPlatform&)>& program);

}  // namespace tvx
