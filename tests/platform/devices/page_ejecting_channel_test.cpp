/*
 * Checks a channel that holds back a form feed and the line ends after it until it is known
 * whether more text follows. Closing drops what is held, further text sends it on first, and
 * abandoning sends none of it. The channel wraps an in-memory printer whose queued jobs and byte
 * count can be inspected.
 */
#include "platform/devices/page_ejecting_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_platform.h"

namespace tvx::platform {
namespace {

// What reaches the queue when `pieces` are written one after another.
std::string printed(const std::vector<std::string>& pieces) {
  MemoryDevices devices;
  PageEjectingChannel channel(devices.openPrinter(1, "t"));
  for (const std::string& piece : pieces) channel.write(piece);
  channel.close();
  // A job is expected even when nothing was written, since at(0) throws on an empty list.
  return devices.printed[1].at(0);
}

TEST(PageEjectingChannel, OnlyAClosingFormFeedAndItsLineEndsAreDropped) {
  const struct {
    std::vector<std::string> pieces;
    std::string queued;
  } cases[] = {
      {{"row\r\n\f\r\n"}, "row\r\n"},
      {{"row\r\n\f"}, "row\r\n"},
      {{"row\r\n", "\f", "\r", "\n"}, "row\r\n"},
      {{"row\r\n\f\r\n\r\n"}, "row\r\n"},
      {{"one\f", "two\f\r\n"}, "one\ftwo"},
      {{"\f\r\n", "page two\r\n"}, "\f\r\npage two\r\n"},
      {{"row\r\n\f\r\n", "", "x"}, "row\r\n\f\r\nx"},
      {{"row\r\n"}, "row\r\n"},
      {{"\f"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& p : c.pieces) shown += "[" + p + "]";
    EXPECT_EQ(printed(c.pieces), c.queued) << shown;
  }
}

TEST(PageEjectingChannel, AbandoningPassesOnAndSendsNothingHeld) {
  MemoryDevices devices;
  {
    PageEjectingChannel channel(devices.openPrinter(1, "t"));
    channel.write("row\r\n\f\r\n");
    channel.abandon();
  }
  EXPECT_EQ(devices.abandonedJobs[1], 1);
  EXPECT_TRUE(devices.printed[1].empty());
  // Only "row\r\n" was passed on, 3 + 2 = 5 bytes; the held "\f\r\n" was not.
  EXPECT_EQ(devices.bytesWritten, 5);
}

}  // namespace
}  // namespace tvx::platform
