#pragma once
#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/terminal_signals.h"

namespace tvx::platform {

// Files and device files by pathname, used as given: no shell, no expansion.
// Opening never waits for a partner: a FIFO nobody reads is refused
// instead of hanging the program.

// Opens `path` for reading and closes it: 0 when it is a file that can be
// read, otherwise its error number (53 missing, 76 path not found, 64 bad
// file name, 75 a directory or a name ending in "/").
int probeFileForReading(const std::string& path);

// Creates the file or empties an existing one (mode 0666 less the umask).
// Abandoning the channel removes the file again. Throws DeviceError.
std::unique_ptr<OutputChannel> createFileChannel(const std::string& path);

// Opens an existing device (or file) for writing at its end, the way a
// line-printer port is written; it is never created, emptied or removed.
// A printer that takes nothing for 10 s fails with 24; an ending signal in
// `signals` (may be null) cuts a wait short. Throws DeviceError, 68 when
// the device is not there.
std::unique_ptr<OutputChannel> openPrinterDevice(const std::string& path,
                                                 const TerminalSignals* signals);

}  // namespace tvx::platform
