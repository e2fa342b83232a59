#include "platform/devices/cups_library.h"

#include <gtest/gtest.h>

namespace tvx::platform {
namespace {

TEST(CupsLibrary, TheSystemsLibraryHasEveryFunctionPrintingUses) {
  const CupsLibrary* cups = cupsLibrary();
  ASSERT_NE(cups, nullptr);
  EXPECT_EQ(cupsLibrary(), cups);  // loaded once
  // The functions are the library's own: they answer as it does.
  EXPECT_EQ(cups->getOption("b", 0, nullptr), nullptr);
  EXPECT_GT(cups->port(), 0);
  EXPECT_NE(cups->server(), nullptr);
}

TEST(CupsLibrary, AMissingOrForeignLibraryIsNoLibrary) {
  EXPECT_EQ(loadCupsLibrary("libcups-not-installed.so.2"), nullptr);
  // A library that is there but is not the print service's client.
  EXPECT_EQ(loadCupsLibrary("libz.so.1"), nullptr);
}

}  // namespace
}  // namespace tvx::platform
