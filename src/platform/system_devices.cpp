/*
 * Opens files and printers as output channels. A port number selects the printer's settings, which
 * decide between a device file and a print job and which wrappers go around the channel.
 */
#include "platform/system_devices.h"

#include <csignal>
#include <utility>

#include "platform/cups_print_job.h"
#include "platform/file_access.h"
#include "platform/page_ejecting_channel.h"
#include "platform/utf8_text_channel.h"

namespace tvx::platform {

SystemDevices::SystemDevices(PrinterSettings printers) : printers_(std::move(printers)) {
  // A write to a pipe whose reader has gone then fails with an error instead of ending the
  // process; this holds process-wide.
  std::signal(SIGPIPE, SIG_IGN);
}

int SystemDevices::probeFile(const std::string& path) { return probeFileForReading(path); }

std::unique_ptr<OutputChannel> SystemDevices::createFile(const std::string& path) {
  return createFileChannel(path);
}

std::unique_ptr<OutputChannel> SystemDevices::openPrinter(int port, const std::string& jobTitle) {
  const PrinterPort* printer = nullptr;
  if (port == 1) printer = &printers_.lpt1;
  if (port == 2 && printers_.lpt2) printer = &*printers_.lpt2;
  // Reached for port 2 without lpt2 settings and for any port other than 1 or 2.
  if (!printer) throw DeviceError{68};

  std::unique_ptr<OutputChannel> channel =
      printer->isDeviceFile()
          ? openPrinterDevice(printer->destination, signals_)
          : startPrintJob(printer->destination, printer->encoding, jobTitle, signals_);
  // Each wrapper takes over the channel below it. For a UTF-8 queue the page ejector is outermost,
  // so it gets the caller's text before the UTF-8 channel does.
  if (printer->encoding == PrintEncoding::Utf8)
    channel = std::make_unique<Utf8TextChannel>(std::move(channel));
  // The queue's text filter ejects the last page; a device prints what it gets.
  if (printer->encoding == PrintEncoding::Utf8 && !printer->isDeviceFile())
    channel = std::make_unique<PageEjectingChannel>(std::move(channel));
  return channel;
}

}  // namespace tvx::platform
