/*
 * Opens the program's files and printers and builds the chain of channels that printed output
 * passes through. A file name is checked against the terminal before the file functions see it; a
 * printer port is looked up in the settings and becomes a device or a print job, wrapped as its
 * encoding asks. The interruption is handed over when a printer is opened, so endWaitsOn() must be
 * called before openPrinter() to have an effect on that printer.
 */
#include "platform/devices/system_devices.h"

#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/devices/cups_print_job.h"
#include "platform/devices/file_access.h"
#include "platform/devices/page_ejecting_channel.h"
#include "platform/devices/utf8_text_channel.h"

namespace tvx::platform {

SystemDevices::SystemDevices(PrinterSettings printers, TerminalFiles terminal,
                             InheritedDescriptors inherited, const WaitClock& clock)
    : printers_(std::move(printers)),
      terminal_(std::move(terminal)),
      inherited_(std::move(inherited)),
      clock_(clock) {
  std::signal(SIGPIPE, SIG_IGN);
}

int SystemDevices::probeFile(const std::string& path) {
  if (terminal_.reachedBy(path)) return kPermissionDenied;
  return probeFileForReading(path);
}

std::unique_ptr<OutputChannel> SystemDevices::createFile(const std::string& path) {
  if (terminal_.reachedBy(path)) throw DeviceError{kPermissionDenied, EACCES};
  return openOutputFile(path, inherited_);
}

std::unique_ptr<OutputChannel> SystemDevices::openPrinter(int port, const std::string& jobTitle) {
  const PrinterPort* printer = nullptr;
  // LPT2: without a configuration, and a port other than 1 or 2, leave the pointer null and end as
  // unavailable.
  if (port == 1) printer = &printers_.lpt1;
  if (port == 2 && printers_.lpt2) printer = &*printers_.lpt2;
  if (!printer) throw DeviceError{kDeviceUnavailable};

  std::unique_ptr<OutputChannel> channel =
      printer->isDeviceFile()
          ? openPrinterDevice(printer->destination, interruption_, clock_)
          : startPrintJob(printer->destination, printer->encoding, jobTitle, interruption_, clock_);
  // The wrapper added last is written to first: for a UTF-8 queue the output meets
  // PageEjectingChannel, then Utf8TextChannel, then the job. Cp437 output goes to the printer's
  // channel unwrapped.
  if (printer->encoding == PrintEncoding::Utf8)
    channel = std::make_unique<Utf8TextChannel>(std::move(channel));
  // The queue's text filter ejects the last page; a device prints what it gets.
  if (printer->encoding == PrintEncoding::Utf8 && !printer->isDeviceFile())
    channel = std::make_unique<PageEjectingChannel>(std::move(channel));
  return channel;
}

}  // namespace tvx::platform
