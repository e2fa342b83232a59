#pragma once
#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/devices/inherited_descriptors.h"
#include "platform/devices/printer_settings.h"
#include "platform/devices/terminal_files.h"
#include "platform/waiting.h"

namespace tvx::platform {

// The real files of this system and its printers: LPT1: and LPT2: are
// print-service queues or device files as `printers` says. A file name that
// reaches the `terminal` is refused as permission denied (70), when it is
// tested and when it is created; of the process's descriptors only the
// `inherited` ones may be named as a file (/dev/fd/N).
class SystemDevices : public Devices {
 public:
  // Makes writes to a pipe or connection whose reader is gone fail with an
  // error instead of ending the process (SIGPIPE is ignored from here on).
  // The printers' patience runs on `clock`, which must outlive them.
  explicit SystemDevices(PrinterSettings printers, TerminalFiles terminal = {},
                         InheritedDescriptors inherited = {},
                         const WaitClock& clock = steadyClock());

  int probeFile(const std::string& path) override;
  // See openOutputFile.
  std::unique_ptr<OutputChannel> createFile(const std::string& path) override;
  // Throws DeviceError 68 for a port that is not configured. A printer that
  // stops taking data or answering ends the table after 10 s (24 for a
  // device, 68 for a print queue).
  std::unique_ptr<OutputChannel> openPrinter(int port, const std::string& jobTitle) override;

  // From now on an ending signal noted in `interruption` cuts every wait for a
  // printer short with InputClosed; `interruption` must outlive the printers.
  void endWaitsOn(const Interruption& interruption) { interruption_ = &interruption; }

 private:
  PrinterSettings printers_;
  TerminalFiles terminal_;
  InheritedDescriptors inherited_;
  const WaitClock& clock_;
  const Interruption* interruption_ = nullptr;
};

}  // namespace tvx::platform
