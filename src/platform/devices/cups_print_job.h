#pragma once
#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/devices/printer_settings.h"
#include "platform/waiting.h"

namespace tvx::platform {

// Starts a print job titled `title` on a queue of the print service (the one
// CUPS_SERVER names, else the local one); `queue` empty means the default
// destination. The job's document is streamed as it is written, finished by
// close() and cancelled by abandon(). Cp437 sends the bytes as a raw job,
// Utf8 as plain text (the caller supplies UTF-8).
//
// A queue that is stopped or refuses jobs is refused here (25) rather than
// left to hold the job; a missing queue, a missing client library or a
// print service that cannot be reached or leaves a request unanswered for
// 10 s (of `clock`, which must outlive the job) is 68. An ending signal in
// `interruption` (may be null) cuts any wait short with InputClosed. Throws
// DeviceError.
std::unique_ptr<OutputChannel> startPrintJob(const std::string& queue, PrintEncoding encoding,
                                             const std::string& title,
                                             const Interruption* interruption,
                                             const WaitClock& clock = steadyClock());

}  // namespace tvx::platform
