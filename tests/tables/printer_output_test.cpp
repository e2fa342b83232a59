// Tables on the two printers: the check page, the print job, and every
// failure from opening the printer to the end of the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/screen_text.h"
#include "tables/channel_failure.h"
#include "tables/table_run.h"

namespace tvx {
namespace {

using testing::coloursAre;
using testing::TableCase;
using testing::TableRun;
using testing::textAt;
using testing::trimmedRow;

// Choosing a printer with C or D leads to a page that waits for another C. The keys end there, so
// run reports false and the screen can be inspected before anything is printed.
TEST(PrinterOutput, CheckPageComesFirst) {
  for (const char* item : {"C", "D"}) {
    TableRun run{TableCase{}};
    EXPECT_FALSE(run.run(item));
    EXPECT_EQ(textAt(run.screen(), 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
    EXPECT_EQ(textAt(run.screen(), 12, 21, 41), "**  Check that the printer is ready !  **");
    EXPECT_EQ(textAt(run.screen(), 25, 34, 12), " <C>ontinue ");
    EXPECT_TRUE(run.mp.devices.printed.empty());
  }
}

// C and D pick printers 1 and 2, the C after each confirms the check page, and E leaves the menu.
// The changed clock date shows that the title takes its day from the system.
TEST(PrinterOutput, EachJobIsTitledWithTheUnitAndTheDay) {
  TableCase ground;
  ground.unit = MeasuringUnit::M1G;
  TableRun run{ground};
  run.mp.system.today = "01-02-2027";
  EXPECT_TRUE(
      run.run("C"
              "C"
              "D"
              "C"
              "E"));
  EXPECT_EQ(run.mp.devices.jobTitles[1],
            std::vector<std::string>{"TVX M1G ground units 01-02-2027"});
  EXPECT_EQ(run.mp.devices.jobTitles[2],
            std::vector<std::string>{"TVX M1G ground units 01-02-2027"});
}

// Printers whose opening and first write look at what the display shows at
// that moment.
struct WatchedPrinters : platform::MemoryDevices {
  explicit WatchedPrinters(const platform::MemoryConsole& console) : console(console) {}

  // Wraps the in-memory channel. The first write is observed, then bytes, close and abandon are
  // passed on, so the job is recorded as it would be without the wrapper.
  struct Channel : platform::OutputChannel {
    Channel(WatchedPrinters& owner, std::unique_ptr<platform::OutputChannel> inner)
        : owner(owner), inner(std::move(inner)) {}
    void write(std::string_view bytes) override {
      if (!written) owner.shownAtFirstWrite = owner.shown();
      written = true;
      inner->write(bytes);
    }
    void close() override { inner->close(); }
    void abandon() noexcept override { inner->abandon(); }
    WatchedPrinters& owner;
    std::unique_ptr<platform::OutputChannel> inner;
    bool written = false;
  };

  std::unique_ptr<platform::OutputChannel> openPrinter(int port,
                                                       const std::string& jobTitle) override {
    // Taken before the base class opens the printer, since the display has to be right while the
    // user waits for the device.
    shownAtOpen = shown();
    return std::make_unique<Channel>(*this, MemoryDevices::openPrinter(port, jobTitle));
  }
  // The screen as displayed, or "stale" when the display lags behind it.
  std::string shown() const {
    // A screen changed since it was last presented has a version the display has not reached, so
    // its text is not yet what the user sees.
    if (console.presentedVersion() != console.screen().version()) return "stale";
    return trimmedRow(console.screen(), 12);
  }

  const platform::MemoryConsole& console;
  std::string shownAtOpen;
  std::string shownAtFirstWrite;
};

// The menu runs with the watched printers in place of the memory devices. At opening, row 12 must
// be up to date and blank; at the first write it must show the printing message from column 26. An
// empty shownAtOpen is also the initial value, so the finished job is what proves that a printer
// was opened.
TEST(PrinterOutput, WhileAPrinterIsReachedAndWrittenTheDisplayIsUpToDate) {
  platform::MemoryPlatform mp;
  WatchedPrinters printers(mp.console);
  platform::Platform platform{mp.console, mp.graphics, printers, mp.system};
  Session session{platform};
  session.settings = testing::settingsFor(TableCase{});
  mp.console.type(
      "C"
      "C"
      "E");
  OutputMenu(session);
  EXPECT_EQ(printers.shownAtOpen, "");
  EXPECT_EQ(printers.shownAtFirstWrite, std::string(25, ' ') + "Printing Test Voltage Table");
  EXPECT_EQ(printers.printed[1].size(), 1u);
}

TEST(PrinterOutput, EachPrinterGetsTheSameTextAsAFile) {
  TableRun run{TableCase{}};
  EXPECT_TRUE(
      run.run("C"
              "C"
              "D"
              "C"
              "A"
              "t.txt\r"
              "E"));
  const std::string& file = run.mp.devices.files.at("t.txt");
  ASSERT_EQ(run.mp.devices.printed[1].size(), 1u);
  ASSERT_EQ(run.mp.devices.printed[2].size(), 1u);
  EXPECT_EQ(run.mp.devices.printed[1][0], file);
  EXPECT_EQ(run.mp.devices.printed[2][0], file);
  EXPECT_EQ(file.find("<C>ontinue"), std::string::npos);
}

// The message includes the blanks at both ends. The column goes with its length: 27 characters
// start at 26, 21 at 30 and 24 at 28, which keeps the text near the middle of the row.
struct FailureCase {
  int error;
  std::string message;
  int column;
};

// 25 and 68 have words of their own; 24 and 27 have none and are shown as a bare number.
const FailureCase kFailures[] = {
    {25, " The printer is not ready! ", 26},
    {68, " Device unavailable! ", 30},
    {24, " The error code is:  24 ", 28},
    {27, " The error code is:  27 ", 28},
};

TEST(PrinterOutput, FailureMessages) {
  for (const FailureCase& c : kFailures) EXPECT_EQ(channelFailureMessage(c.error), c.message);
}

TEST(PrinterOutput, PrinterThatCannotBeOpenedIsReportedOnRow3) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.error);
    TableRun run{TableCase{}};
    run.mp.devices.printerOpenErrors[2] = c.error;
    EXPECT_FALSE(
        run.run("D"
                "C"));
    const int length = static_cast<int>(c.message.size());
    EXPECT_EQ(textAt(run.screen(), 3, c.column, length), c.message);
    EXPECT_TRUE(coloursAre(run.screen(), 3, c.column, c.column + length - 1, 1, 7));
    // The printing message must not appear for a printer that was never opened.
    EXPECT_EQ(trimmedRow(run.screen(), 12), "");
    EXPECT_EQ(textAt(run.screen(), 25, 34, 12), " <C>ontinue ");
  }
  // C brings the output menu back; printer 1 was never involved.
  TableRun run{TableCase{}};
  run.mp.devices.printerOpenErrors[2] = 68;
  EXPECT_FALSE(
      run.run("D"
              "C"
              "C"));
  EXPECT_EQ(textAt(run.screen(), 9, 32, 20), " Select Output Menu ");
  EXPECT_TRUE(run.mp.devices.printed.empty());
}

TEST(PrinterOutput, FailureWhilePrintingAbandonsTheJob) {
  // 0 fails at the start of the output and 500 partway through the table; neither may leave a
  // printed job behind.
  for (long after : {0L, 500L}) {
    SCOPED_TRACE(after);
    TableRun run{TableCase{}};
    run.mp.devices.failAfterBytes = after;
    run.mp.devices.writeErrorNumber = 25;
    EXPECT_FALSE(
        run.run("C"
                "C"));
    EXPECT_EQ(textAt(run.screen(), 12, 26, 27), "Printing Test Voltage Table");
    EXPECT_EQ(textAt(run.screen(), 15, 26, 27), " The printer is not ready! ");
    EXPECT_EQ(run.mp.devices.abandonedJobs[1], 1);
    EXPECT_TRUE(run.mp.devices.printed[1].empty());
  }
  TableRun run{TableCase{}};
  // The third C leaves the failure message and E the menu. After a job broken off midway the
  // scroll band must start at row 1 again.
  run.mp.devices.failAfterBytes = 500;
  EXPECT_TRUE(
      run.run("C"
              "C"
              "C"
              "E"));
  EXPECT_EQ(run.session.screen().scrollBandTop(), 1);
}

}  // namespace
}  // namespace tvx
