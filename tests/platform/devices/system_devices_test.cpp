/*
 * Checks opening printers by port number and files by path name. A printer that cannot be opened
 * throws a DeviceError with number 68, while probeFile returns its number, 53 for a missing file.
 * Printer text goes out in the port's encoding; file contents stay byte for byte as written.
 */
#include "platform/devices/system_devices.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

using tvx::testing::readFile;
using tvx::testing::TempDir;
using tvx::testing::writeFile;

const std::string kJobTitle = "TVX M1 phase units 12-23-2026";

int openErrorNumber(Devices& devices, int port) {
  try {
    devices.openPrinter(port, kJobTitle);
  } catch (const DeviceError& e) {
    return e.number;
  }
  return 0;
}

// Default settings leave port 2 without a printer, and 0 and 3 lie outside the two ports the
// settings can describe.
TEST(SystemDevices, APrinterPortThatIsNotConfiguredIsUnavailable) {
  SystemDevices devices{PrinterSettings{}};
  EXPECT_EQ(openErrorNumber(devices, 2), 68);
  EXPECT_EQ(openErrorNumber(devices, 3), 68);
  EXPECT_EQ(openErrorNumber(devices, 0), 68);
}

TEST(SystemDevices, ADeviceFilePrinterGetsUtf8TextOrRawBytes) {
  TempDir dir;
  const std::string office = dir / "lp0";
  const std::string line = dir / "lp1";
  // Both files must exist first, because a missing device file is refused.
  writeFile(office, "");
  writeFile(line, "");
  PrinterSettings settings;
  settings.lpt1 = {office, PrintEncoding::Utf8};
  settings.lpt2 = PrinterPort{line, PrintEncoding::Cp437};
  SystemDevices devices{settings};
  // CP437 text: for the UTF-8 port the byte E9 becomes CE 98 and C4 becomes E2 94 80, while ASCII,
  // line ends and the form feed pass unchanged.
  const std::string text = "\xE9Z1 = 75.0\xF8 \xF1 5%\r\n\xC4\xC4\r\n\x0C";

  for (int port : {1, 2}) {
    auto channel = devices.openPrinter(port, kJobTitle);
    channel->write(text);
    channel->close();
  }
  EXPECT_EQ(readFile(office),
            "\xCE\x98Z1 = 75.0\xC2\xB0 \xC2\xB1 5%\r\n\xE2\x94\x80\xE2\x94\x80\r\n\x0C");
  EXPECT_EQ(readFile(line), text);
}

TEST(SystemDevices, AMissingDeviceFileIsUnavailable) {
  TempDir dir;
  PrinterSettings settings;
  settings.lpt1 = {dir / "unplugged", PrintEncoding::Utf8};
  SystemDevices devices{settings};
  EXPECT_EQ(openErrorNumber(devices, 1), 68);
}

TEST(SystemDevices, FilesAreProbedAndCreatedByPathname) {
  TempDir dir;
  SystemDevices devices{PrinterSettings{}};
  EXPECT_EQ(devices.probeFile(dir / "t.txt"), 53);
  auto channel = devices.createFile(dir / "t.txt");
  channel->write("\xE9\r\n");
  channel->close();
  EXPECT_EQ(devices.probeFile(dir / "t.txt"), 0);
  EXPECT_EQ(readFile(dir / "t.txt"), "\xE9\r\n");
}

}  // namespace
}  // namespace tvx::platform
