// Tables through the system's own files and print service: a whole table
// printed by a private cupsd, on paper as many pages as the table has, the
// messages of a stopped, a missing and a silent print service, and a file
// that fills up while the table is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "platform/memory_platform.h"
#include "platform/system_devices.h"
#include "support/print_service.h"
#include "support/screen_text.h"
#include "support/silent_listener.h"
#include "support/temp_dir.h"
#include "tables/output_menu.h"
#include "tables/table_settings.h"

namespace tvx {
namespace {

using testing::PrintService;
using testing::readFile;
using testing::ScopedEnv;
using testing::textAt;

// The in-memory keyboard, screen and clock with the real devices.
struct SystemRun {
  explicit SystemRun(const testing::TableCase& c = {}) { session.settings = testing::settingsFor(c); }
  bool run(std::string_view keys) {
    mp.console.type(keys);
    try {
      OutputMenu(session);
      return true;
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
  }
  platform::MemoryPlatform mp;
  platform::SystemDevices devices{platform::PrinterSettings::fromEnvironment()};
  platform::Platform platform{mp.console, mp.graphics, devices, mp.system};
  Session session{platform};
};

class PrintServiceOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!service.started()) GTEST_SKIP() << service.whyNot();
  }
  ScopedEnv lpt1{"TVXTEST_LPT1", "tvx_ready"};
  ScopedEnv lpt2{"TVXTEST_LPT2", "tvx_stopped"};
  ScopedEnv encoding{"TVXTEST_PRINTER_ENCODING", "cp437"};
  ScopedEnv lpt1Encoding{"TVXTEST_LPT1_ENCODING", nullptr};
  ScopedEnv lpt2Encoding{"TVXTEST_LPT2_ENCODING", nullptr};
  PrintService service;
};

TEST_F(PrintServiceOutput, TablePrintsByteForByteAsInAFile) {
  SystemRun run;
  EXPECT_TRUE(run.run("C" "C" "E"));
  ASSERT_EQ(service.finishedJobs("tvx_ready", 1), std::vector{IPP_JSTATE_COMPLETED});
  std::string expected = readFile(std::string(TVX_TEST_DATA_DIR) + "/tables/m1_phase_to_phase.txt");
  expected.replace(expected.find("mm-dd-yyyy"), 10, run.mp.system.today);
  EXPECT_EQ(service.printed("tvx_ready"), expected);
  EXPECT_EQ(service.jobTitles("tvx_ready"), std::vector<std::string>{"TVX M1 phase units 12-22-2026"});
}

TEST_F(PrintServiceOutput, ATextJobOnAnOfficePrinterHasAsManyPagesAsTheTable) {
  if (!service.hasPdfQueue()) GTEST_SKIP() << "cups-filters' texttopdf is not installed";
  ScopedEnv office{"TVXTEST_LPT1", "tvx_pdf"};
  ScopedEnv text{"TVXTEST_PRINTER_ENCODING", "utf-8"};
  // An M1 table of 29 lines, and an M4 table of 97 lines: more than one
  // page holds, fewer than two.
  testing::TableCase m1;
  testing::TableCase m4;
  m4.unit = MeasuringUnit::M4;
  m4.offsetFraction = 0.2f;
  m4.step = 5;
  const struct {
    testing::TableCase table;
    int pages;
  } cases[] = {{m1, 1}, {m4, 2}};
  for (const auto& c : cases) {
    const std::size_t jobs = service.jobStates("tvx_pdf").size() + 1;
    SystemRun run(c.table);
    EXPECT_TRUE(run.run("C" "C" "E"));
    ASSERT_EQ(service.finishedJobs("tvx_pdf", static_cast<int>(jobs)).size(), jobs);
    EXPECT_EQ(service.pdfPages("tvx_pdf"), c.pages) << unitTitle(c.table.unit);
  }
}

TEST_F(PrintServiceOutput, StoppedAndMissingQueuesAreReported) {
  SystemRun stopped;
  EXPECT_FALSE(stopped.run("D" "C"));
  EXPECT_EQ(textAt(stopped.mp.screen(), 3, 26, 27), " The printer is not ready! ");

  ScopedEnv missing{"TVXTEST_LPT2", "tvx_missing"};
  SystemRun unavailable;
  EXPECT_FALSE(unavailable.run("D" "C"));
  EXPECT_EQ(textAt(unavailable.mp.screen(), 3, 30, 21), " Device unavailable! ");
  EXPECT_TRUE(service.jobStates("tvx_stopped").empty());
}

TEST(SilentPrintService, APrintServiceThatNeverAnswersIsUnavailableWithinFifteenSeconds) {
  testing::SilentListener listener;
  ScopedEnv server{"CUPS_SERVER", listener.server().c_str()};
  ScopedEnv lpt1{"TVXTEST_LPT1", "office"};
  cupsSetServer(nullptr);
  SystemRun run;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(run.run("C" "C"));
  const auto waited = std::chrono::steady_clock::now() - start;
  cupsSetServer(nullptr);
  EXPECT_EQ(textAt(run.mp.screen(), 3, 30, 21), " Device unavailable! ");
  EXPECT_LT(waited, std::chrono::seconds(15));
  EXPECT_GE(listener.connections(), 1);
}

TEST(SystemFileOutput, FullDeviceIsReportedAndLeftInPlace) {
  struct stat before {};
  if (::stat("/dev/full", &before) != 0) GTEST_SKIP() << "no /dev/full here";
  SystemRun run;
  // It exists, so it is overwritten; the overwrite question stays on row 15.
  EXPECT_FALSE(run.run("A" "/dev/full\r" "O"));
  EXPECT_EQ(textAt(run.mp.screen(), 17, 28, 24), " The error code is:  61 ");
  EXPECT_EQ(textAt(run.mp.screen(), 25, 34, 12), " <C>ontinue ");
  struct stat after {};
  ASSERT_EQ(::stat("/dev/full", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
}

TEST(SystemFileOutput, TableFileIsWrittenWhereTheUserSays) {
  testing::TempDir dir;
  const std::string path = dir / "m1.txt";
  SystemRun run;
  EXPECT_TRUE(run.run("A" + path + "\r" "E"));
  std::string expected = readFile(std::string(TVX_TEST_DATA_DIR) + "/tables/m1_phase_to_phase.txt");
  expected.replace(expected.find("mm-dd-yyyy"), 10, run.mp.system.today);
  EXPECT_EQ(readFile(path), expected);
}

}  // namespace
}  // namespace tvx
