#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace tvx::platform {

// The error numbers the program reacts to and shows, a failed file or
// printer told by the number a technician knows it by. A failure without a
// number of its own is shown by a number outside these
// (platform/devices/device_error_numbers.h).
enum DeviceErrorNumber : int {
  kDeviceTimeout = 24,
  kDeviceFault = 25,  // the printer is not ready
  kOutOfPaper = 27,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kPathFileAccessError = 75,  // a directory, a device or a pipe where a file is needed
  kPathNotFound = 76,
};

// A failed file or device operation, by the error number the program reacts
// to, and the system's own error (errno) behind it where there is one, for a
// message in the system's words.
struct DeviceError {
  int number;
  int systemError = 0;
  // A file that may be written but not replaced: the temporary its new
  // contents go to first needs its directory, which takes no new file.
  bool directoryRefused = false;
  // A link another user made in a shared folder, by the name it was reached
  // under: it was not followed and nothing was written.
  std::string untrustedLink = {};
  // The file being replaced is no longer the one the output began with
  // (someone else replaced or removed it meanwhile): nothing was written.
  bool replacedMeanwhile = false;
};

// A sequential output stream to a file or a printer. Bytes are code page 437
// and go out as given (the caller writes CR LF line ends).
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  // Throws DeviceError.
  virtual void write(std::string_view bytes) = 0;
  // Finishes the output (a printer job is submitted). Throws DeviceError.
  virtual void close() = 0;
  // Gives up an output that cannot be completed: a print job is cancelled,
  // a file's new contents are dropped. Never throws.
  virtual void abandon() noexcept = 0;
};

// Files and printers.
class Devices {
 public:
  virtual ~Devices() = default;
  // Opens the file for reading and closes it again: 0 when it exists,
  // otherwise the error number (kFileNotFound when it does not exist).
  virtual int probeFile(const std::string& path) = 0;
  // Opens the file for a new table. A file (or a name that has none yet)
  // is replaced only when the table is complete: close() puts it in place,
  // abandon() or a failure leaves the earlier file as it was. A device or
  // FIFO is written directly. Throws DeviceError.
  virtual std::unique_ptr<OutputChannel> createFile(const std::string& path) = 0;
  // Opens printer 1 (LPT1:) or 2 (LPT2:); a print queue shows the job under
  // `jobTitle`. Throws DeviceError.
  virtual std::unique_ptr<OutputChannel> openPrinter(int port, const std::string& jobTitle) = 0;
};

}  // namespace tvx::platform
