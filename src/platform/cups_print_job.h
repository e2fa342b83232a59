#pragma once
#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/printer_settings.h"

namespace tvx::platform {

// Starts a print job on a queue of the print service (the one CUPS_SERVER
// names, else the local one); `queue` empty means the default destination.
// The job's document is streamed as it is written, finished by close() and
// cancelled by abandon(). Cp437 sends the bytes as a raw job, Utf8 as plain
// text (the caller supplies UTF-8).
//
// A queue that is stopped or refuses jobs is refused here (25) rather than
// left to hold the job; a missing queue or print service is 68. Throws
// DeviceError.
std::unique_ptr<OutputChannel> startPrintJob(const std::string& queue, PrintEncoding encoding);

}  // namespace tvx::platform
