/*
 * Checks how two printer ports are read from environment variables. The first port exists even
 * when nothing is set, the second only when its variable has a non-empty value. Encodings come in
 * layers: a port's own setting goes over the common one, which goes over the UTF-8 default.
 */
#include "platform/devices/printer_settings.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

using tvx::testing::ScopedEnv;

// Gives the five variables a null value first, so that the developer's own environment cannot
// change the results. A test's own ScopedEnv objects are locals and are destroyed before these
// members.
class PrinterSettingsFromEnvironment : public ::testing::Test {
 protected:
  ScopedEnv lpt1{"TVXTEST_LPT1", nullptr};
  ScopedEnv lpt2{"TVXTEST_LPT2", nullptr};
  ScopedEnv encoding{"TVXTEST_PRINTER_ENCODING", nullptr};
  ScopedEnv lpt1Encoding{"TVXTEST_LPT1_ENCODING", nullptr};
  ScopedEnv lpt2Encoding{"TVXTEST_LPT2_ENCODING", nullptr};
};

TEST_F(PrinterSettingsFromEnvironment, NothingSetMeansTheDefaultQueueAndNoSecondPrinter) {
  PrinterSettings settings = PrinterSettings::fromEnvironment();
  EXPECT_EQ(settings.lpt1.destination, "");
  EXPECT_EQ(settings.lpt1.encoding, PrintEncoding::Utf8);
  EXPECT_FALSE(settings.lpt1.isDeviceFile());
  EXPECT_FALSE(settings.lpt2.has_value());
}

TEST_F(PrinterSettingsFromEnvironment, NamesQueuesAndDeviceFiles) {
  ScopedEnv one{"TVXTEST_LPT1", "office"};
  ScopedEnv two{"TVXTEST_LPT2", "/dev/usb/lp0"};
  PrinterSettings settings = PrinterSettings::fromEnvironment();
  EXPECT_EQ(settings.lpt1.destination, "office");
  EXPECT_FALSE(settings.lpt1.isDeviceFile());
  ASSERT_TRUE(settings.lpt2.has_value());
  EXPECT_EQ(settings.lpt2->destination, "/dev/usb/lp0");
  EXPECT_TRUE(settings.lpt2->isDeviceFile());
}

TEST_F(PrinterSettingsFromEnvironment, AnEmptySettingCountsAsUnset) {
  ScopedEnv one{"TVXTEST_LPT1", ""};
  ScopedEnv two{"TVXTEST_LPT2", ""};
  PrinterSettings settings = PrinterSettings::fromEnvironment();
  EXPECT_EQ(settings.lpt1.destination, "");
  EXPECT_FALSE(settings.lpt2.has_value());
}

TEST_F(PrinterSettingsFromEnvironment, EncodingForAllPortsWithAPerPortOverride) {
  // Without a destination the second port would be absent, and reading through lpt2 below would be
  // undefined.
  ScopedEnv two{"TVXTEST_LPT2", "lineprinter"};
  ScopedEnv common{"TVXTEST_PRINTER_ENCODING", "CP437"};
  ScopedEnv first{"TVXTEST_LPT1_ENCODING", "utf-8"};
  PrinterSettings settings = PrinterSettings::fromEnvironment();
  EXPECT_EQ(settings.lpt1.encoding, PrintEncoding::Utf8);
  EXPECT_EQ(settings.lpt2->encoding, PrintEncoding::Cp437);
}

// An unrecognised name is skipped, not replaced by the default: "latin1" over "cp437" leaves port
// 1 at Cp437, not Utf8. The lower-case name here is accepted just as "CP437" is in the test above.
TEST_F(PrinterSettingsFromEnvironment, AnUnknownEncodingKeepsTheOneBeneathIt) {
  ScopedEnv two{"TVXTEST_LPT2", "lineprinter"};
  ScopedEnv common{"TVXTEST_PRINTER_ENCODING", "cp437"};
  ScopedEnv second{"TVXTEST_LPT2_ENCODING", "ebcdic"};
  ScopedEnv first{"TVXTEST_LPT1_ENCODING", "latin1"};
  PrinterSettings settings = PrinterSettings::fromEnvironment();
  EXPECT_EQ(settings.lpt1.encoding, PrintEncoding::Cp437);
  EXPECT_EQ(settings.lpt2->encoding, PrintEncoding::Cp437);
}

}  // namespace
}  // namespace tvx::platform
