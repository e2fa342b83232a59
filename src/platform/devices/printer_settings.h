#pragma once
#include <optional>
#include <string>

namespace tvx::platform {

// How a printer takes text: UTF-8 (an office printer behind the print
// service converts it), or the program's code-page-437 bytes unchanged (a
// line printer with that character set).
enum class PrintEncoding { Utf8, Cp437 };

// Where one printer port prints.
struct PrinterPort {
  // A print-service queue ("office" or "office/instance"), empty for the
  // system's default destination, or a device file when it begins with "/".
  std::string destination;
  PrintEncoding encoding = PrintEncoding::Utf8;

  bool isDeviceFile() const { return !destination.empty() && destination.front() == '/'; }
};

// The printers behind LPT1: and LPT2:.
struct PrinterSettings {
  PrinterPort lpt1;
  // LPT2: exists only where it is configured.
  std::optional<PrinterPort> lpt2;

  // From the environment:
  //   TVXTEST_LPT1, TVXTEST_LPT2   queue name or device path (LPT1: falls
  //                                back to the default destination)
  //   TVXTEST_PRINTER_ENCODING     "cp437" for raw code-page-437 bytes,
  //                                "utf-8" (the default) for UTF-8 text
  //   TVXTEST_LPT1_ENCODING, TVXTEST_LPT2_ENCODING   the same, for one port
  // An empty value counts as unset.
  static PrinterSettings fromEnvironment();
};

}  // namespace tvx::platform
