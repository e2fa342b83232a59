#pragma once
#include "platform/devices.h"

namespace tvx::platform {

// The error numbers the program reacts to (DeviceErrorNumber), from the operating system's and
// the print service's failures.
//
// A failure without a number of its own is still shown by number, in a
// range that cannot be mistaken for one the program acts on:
//   1000 + errno        a system error (EXDEV 18 is shown as 1018),
//   10000 + IPP status  a print-service refusal (0x0401 forbidden is 11025).

// A file that was opened, created, written or closed.
int fileErrorNumber(int error);

// A printer reached through a device file (a line-printer port): the
// device's own conditions (not there, out of paper, off line) come first.
int printerDeviceErrorNumber(int error);

// A print service's status for a queue or job.
int printServiceErrorNumber(int ippStatus);

}  // namespace tvx::platform
