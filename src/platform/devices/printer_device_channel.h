#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/devices/printer_wait.h"

namespace tvx::platform {

// A printer written directly through its device file (a line-printer port,
// a USB printer, a serial line). The descriptor is non-blocking, so a
// printer that stops taking data never blocks the program: after `patience`
// without a byte taken the table ends with error 24 (device timeout), and an
// ending signal ends a wait at once (InputClosed).
class PrinterDeviceChannel : public OutputChannel {
 public:
  // Takes ownership of `fd`, which must be open with O_NONBLOCK. The
  // patience runs on `clock`, which must outlive this.
  PrinterDeviceChannel(int fd, const Interruption* interruption,
                       std::chrono::milliseconds patience = PrinterWait::kPatience,
                       const WaitClock& clock = steadyClock());
  ~PrinterDeviceChannel() override;
  PrinterDeviceChannel(const PrinterDeviceChannel&) = delete;
  PrinterDeviceChannel& operator=(const PrinterDeviceChannel&) = delete;

  // Throws DeviceError, or InputClosed for an ending signal.
  void write(std::string_view bytes) override;
  void close() override;
  // Closes the device; what it took stays printed.
  void abandon() noexcept override;

 private:
  void flush();

  int fd_;
  const Interruption* interruption_;
  const WaitClock& clock_;
  std::chrono::milliseconds patience_;
  std::string buffer_;
};

}  // namespace tvx::platform
