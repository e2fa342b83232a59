// Tables through the system's own files and print service: a whole table
// printed by a private cupsd, on paper as many pages as the table has, the
// messages of a stopped, a missing and a silent print service, a file that
// fills up while the table is written, and the program's own terminal named
// as the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/devices/system_devices.h"
#include "support/memory_platform.h"
#include "support/print_service.h"
#include "support/scratch_files.h"
#include "support/screen_text.h"
#include "support/script_run.h"
#include "support/silent_listener.h"
#include "support/temp_dir.h"
#include "support/wait_clocks.h"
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
  // The printer settings are read from the environment here, so a test must set its ScopedEnv
  // variables before it makes a SystemRun. The terminal list comes by value and is moved on, which
  // leaves the caller's own list usable for another run.
  explicit SystemRun(const testing::TableCase& c = {}, platform::TerminalFiles terminal = {},
                     const platform::WaitClock& clock = platform::steadyClock())
      : devices{platform::PrinterSettings::fromEnvironment(), std::move(terminal), {}, clock} {
    session.settings = testing::settingsFor(c);
  }
  bool run(std::string_view keys) {
    return testing::runWithKeys(mp.console, keys, [this] { OutputMenu(session); });
  }
  // Runs until F1 is pressed at the given virtual time; true when it was.
  bool runUntilF1At(std::string_view keys, double time) {
    return testing::runUntilF1At(mp.console, keys, time, [this] { OutputMenu(session); });
  }
  // Members are built in the order declared: platform takes mp and devices, session takes
  // platform. Moving one above what it is built from would hand over an object that does not exist
  // yet.
  platform::MemoryPlatform mp;
  platform::SystemDevices devices;
  platform::Platform platform{mp.console, mp.graphics, devices, mp.system};
  Session session{platform};
};

class PrintServiceOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests below use the service
    // without asking again.
    if (!service.started()) GTEST_SKIP() << service.whyNot();
  }
  ScopedEnv lpt1{"TVXTEST_LPT1", "tvx_ready"};
  ScopedEnv lpt2{"TVXTEST_LPT2", "tvx_stopped"};
  ScopedEnv encoding{"TVXTEST_PRINTER_ENCODING", "cp437"};
  // A null value in place of a port's own encoding, so that one set in the surrounding environment
  // does not reach these tests.
  ScopedEnv lpt1Encoding{"TVXTEST_LPT1_ENCODING", nullptr};
  ScopedEnv lpt2Encoding{"TVXTEST_LPT2_ENCODING", nullptr};
  PrintService service;
};

TEST_F(PrintServiceOutput, TablePrintsByteForByteAsInAFile) {
  SystemRun run;
  // The first key picks the printer: C leads to the queue named in TVXTEST_LPT1, D in a later test
  // to the one in TVXTEST_LPT2.
  EXPECT_TRUE(
      run.run("C"
              "C"
              "E"));
  // An assertion that ends the test, because the output is worth comparing only once the job has
  // completed.
  ASSERT_EQ(service.finishedJobs("tvx_ready", 1), std::vector{IPP_JSTATE_COMPLETED});
  std::string expected = readFile(std::string(TVX_TEST_DATA_DIR) + "/tables/m1_phase_to_phase.txt");
  // The placeholder and the date are both 10 characters long. If the expected file had no
  // placeholder, find would give npos and replace would throw.
  expected.replace(expected.find("mm-dd-yyyy"), 10, run.mp.system.today);
  EXPECT_EQ(service.printed("tvx_ready"), expected);
  EXPECT_EQ(service.jobTitles("tvx_ready"),
            std::vector<std::string>{"TVX M1 phase units 12-22-2026"});
}

TEST_F(PrintServiceOutput, ATextJobOnAnOfficePrinterHasAsManyPagesAsTheTable) {
  if (!service.hasPdfQueue()) GTEST_SKIP() << "cups-filters' texttopdf is not installed";
  // These hide the fixture's values until the test ends, and must come before the SystemRun in the
  // loop, which reads them when it is made.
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
    // Jobs of an earlier round stay in the queue's list, so the number to expect is one more than
    // it holds now: on a queue that starts empty, 1 for the M1 table and 2 for the M4 table.
    const std::size_t jobs = service.jobStates("tvx_pdf").size() + 1;
    SystemRun run(c.table);
    EXPECT_TRUE(
        run.run("C"
                "C"
                "E"));
    ASSERT_EQ(service.finishedJobs("tvx_pdf", static_cast<int>(jobs)).size(), jobs);
    EXPECT_EQ(service.pdfPages("tvx_pdf"), c.pages) << unitTitle(c.table.unit);
  }
}

TEST_F(PrintServiceOutput, StoppedAndMissingQueuesAreReported) {
  SystemRun stopped;
  // False means the script ran out while the program waited for a key, so the message is still on
  // the screen to be read.
  EXPECT_FALSE(
      stopped.run("D"
                  "C"));
  EXPECT_EQ(textAt(stopped.mp.screen(), 3, 26, 27), " The printer is not ready! ");

  ScopedEnv missing{"TVXTEST_LPT2", "tvx_missing"};
  SystemRun unavailable;
  EXPECT_FALSE(
      unavailable.run("D"
                      "C"));
  EXPECT_EQ(textAt(unavailable.mp.screen(), 3, 30, 21), " Device unavailable! ");
  // The refused table must not stay behind as a job that would print once the queue is started
  // again.
  EXPECT_TRUE(service.jobStates("tvx_stopped").empty());
}

TEST(SilentPrintService, APrintServiceThatNeverAnswersIsUnavailableWithinFifteenSeconds) {
  testing::SilentListener listener;
  ScopedEnv server{"CUPS_SERVER", listener.server().c_str()};
  ScopedEnv lpt1{"TVXTEST_LPT1", "office"};
  // libcups remembers the server it has looked up; null makes it forget, so that it reads
  // CUPS_SERVER again and finds the listener.
  cupsSetServer(nullptr);
  // The seconds of patience in a fifth of the time.
  const testing::FastClock clock(5);
  SystemRun run({}, {}, clock);
  const auto start = clock.now();
  EXPECT_FALSE(
      run.run("C"
              "C"));
  const auto waited = clock.now() - start;
  // Forgets the listener too, so that a later test in this process looks up its own server.
  cupsSetServer(nullptr);
  EXPECT_EQ(textAt(run.mp.screen(), 3, 30, 21), " Device unavailable! ");
  // Measured on the hurried clock: 15 seconds here are 3 seconds of real time at factor 5.
  EXPECT_LT(waited, std::chrono::seconds(15));
  // Shows that the message came from a server that kept silent, not from one that was never
  // reached.
  EXPECT_GE(listener.connections(), 1);
}

TEST(SystemFileOutput, FullDeviceIsReportedAndLeftInPlace) {
  testing::TempDir dir;
  const std::string full = dir / "full";
  // On Linux this device is /dev/full, where every write fails with ENOSPC. Making the node takes
  // privileges, hence the skip.
  const std::string whyNot = testing::makeCharacterDevice(full, 1, 7);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  SystemRun run;
  // It exists, so it is overwritten; the overwrite question stays on row 15.
  EXPECT_FALSE(run.run("A" + full +
                       "\r"
                       "O"));
  EXPECT_EQ(textAt(run.mp.screen(), 17, 28, 24), " The error code is:  61 ");
  EXPECT_EQ(textAt(run.mp.screen(), 25, 34, 12), " <C>ontinue ");
  // Deleting the failed output, or renaming a new file over it, would have removed the node.
  EXPECT_TRUE(std::filesystem::is_character_file(full));
}

TEST(SystemFileOutput, OverwriteOnAFullDiskKeepsTheOldTableWhole) {
  testing::TempDir dir;
  testing::SmallFileSystem disk(dir / "disk", 16 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const std::string oldTable = "an older table, whole\r\n\f";
  // Written before the filler, while there is still room for it.
  testing::writeFile(disk / "m1.txt", oldTable);
  std::filesystem::create_symlink("m1.txt", disk / "link.txt");
  testing::writeFile(disk / "filler", std::string(64 * 1024, 'x'));  // as much as fits

  for (const char* name : {"m1.txt", "link.txt"}) {
    SCOPED_TRACE(name);
    SystemRun run;
    // The slash binds tighter than the plus, so this types A and then the whole path.
    EXPECT_FALSE(run.run("A" + disk / name +
                         "\r"
                         "O"
                         "C"));
    EXPECT_EQ(readFile(disk / "m1.txt"), oldTable);
    EXPECT_TRUE(std::filesystem::is_symlink(disk / "link.txt"));
    // Exactly m1.txt, link.txt and filler: a failed overwrite may leave no partial or temporary
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "disk"),
                            std::filesystem::directory_iterator()),
              3);
    // The failure was shown, and the output menu is back for the same settings.
    EXPECT_EQ(textAt(run.mp.screen(), 9, 32, 20), " Select Output Menu ");
  }
}

TEST(SystemFileOutput, TheProgramsOwnTerminalIsRefusedAndAskedAgain) {
  // Non-blocking, so that the read at the end returns at once when nothing has arrived instead of
  // hanging the test.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string name = ::ptsname(master);
  const int screen = ::open(name.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(screen, 0);
  platform::TerminalFiles terminal;
  terminal.add(screen);
  // A second name for the same open terminal, so comparing path names alone would not recognise
  // it.
  const std::string descriptor = "/dev/fd/" + std::to_string(screen);

  for (const std::string& path : {name, descriptor}) {
    SCOPED_TRACE(path);
    SystemRun shown({}, terminal);
    // F1 ends this run at 36004.9 virtual seconds, while the error message is still up. The run
    // after it has no F1 and goes on until the pathname is asked for again.
    EXPECT_TRUE(shown.runUntilF1At("A" + path + "\r", 10 * 3600.0 + 4.9));
    EXPECT_EQ(textAt(shown.mp.screen(), 16, 28, 24), " The Error Code is:  70 ");

    SystemRun asked({}, terminal);
    EXPECT_FALSE(asked.run("A" + path + "\r"));
    EXPECT_EQ(textAt(asked.mp.screen(), 11, 17, 51),
              "Enter a full DOS pathname for the test values file:");
    EXPECT_EQ(textAt(asked.mp.screen(), 13, 5, 3), "[..");
    EXPECT_EQ(asked.mp.screen().cursorRow(), 13);
  }
  char buffer[64];
  EXPECT_LT(::read(master, buffer, sizeof buffer), 1);  // nothing reached its screen
  ::close(screen);
  ::close(master);
}

TEST(SystemFileOutput, TableFileIsWrittenWhereTheUserSays) {
  testing::TempDir dir;
  const std::string path = dir / "m1.txt";
  SystemRun run;
  EXPECT_TRUE(run.run("A" + path +
                      "\r"
                      "E"));
  // The same expected file as for the printed table, so the file and the printer must get
  // identical bytes.
  std::string expected = readFile(std::string(TVX_TEST_DATA_DIR) + "/tables/m1_phase_to_phase.txt");
  expected.replace(expected.find("mm-dd-yyyy"), 10, run.mp.system.today);
  EXPECT_EQ(readFile(path), expected);
}

}  // namespace
}  // namespace tvx
