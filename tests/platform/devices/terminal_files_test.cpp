/*
 * Checks the recognition of paths that lead to the terminal the program draws on, so that a table
 * is not written across the screen. Descriptors are registered with add(), and reachedBy() then
 * tells whether a path leads to one of those terminals. The fixture opens a pseudo-terminal: its
 * slave end is the screen, and its master end shows what reached it. SystemDevices, given the
 * registered terminal, refuses such paths with error 70.
 */
#include "platform/devices/terminal_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/devices/system_devices.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

using tvx::testing::TempDir;
using tvx::testing::writeFile;

// A pseudo-terminal of the test's own, standing for the one the program
// draws on.
class OwnTerminal : public ::testing::Test {
 protected:
  // The slave end can be opened only after grantpt and unlockpt. O_NOCTTY keeps it from becoming
  // the controlling terminal of the test process.
  void SetUp() override {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // Copied at once, because ptsname may return a static buffer that a later call overwrites.
    name = ::ptsname(master);
    screen = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(screen, 0);
    terminal.add(screen);
  }
  // Also runs when an assertion stopped SetUp halfway, hence the tests for descriptors still at
  // -1.
  void TearDown() override {
    if (screen >= 0) ::close(screen);
    if (master >= 0) ::close(master);
  }
  // Whatever reached the terminal's screen so far.
  std::string shown() const {
    char buffer[4096];
    // Reading takes the bytes away, so a second call shows only what came since. The master is
    // non-blocking: with nothing to read the result is -1, which becomes an empty string.
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }

  int master = -1;
  int screen = -1;
  std::string name;
  TerminalFiles terminal;
  TempDir dir;
};

TEST_F(OwnTerminal, EveryNameOfTheTerminalReachesIt) {
  const std::string descriptor = "/dev/fd/" + std::to_string(screen);
  EXPECT_TRUE(terminal.reachedBy(name));
  EXPECT_TRUE(terminal.reachedBy(descriptor));
  EXPECT_TRUE(terminal.reachedBy("/proc/self/fd/" + std::to_string(screen)));
  const std::string link = dir / "screen";
  ASSERT_EQ(::symlink(name.c_str(), link.c_str()), 0);
  EXPECT_TRUE(terminal.reachedBy(link));

  writeFile(dir / "t.txt", "");
  EXPECT_FALSE(terminal.reachedBy(dir / "t.txt"));
  EXPECT_FALSE(terminal.reachedBy(dir / "missing.txt"));
  EXPECT_FALSE(terminal.reachedBy(dir.path().string()));
  EXPECT_FALSE(TerminalFiles{}.reachedBy(name));
}

// The new node shares only the device number with the screen, so comparing path names would miss
// it. On Linux, 5:0 is the controlling terminal and 1:3 the null device.
TEST_F(OwnTerminal, AnotherNodeOfTheSameDeviceAndTheControllingTerminalReachIt) {
  struct stat info {};
  ASSERT_EQ(::fstat(screen, &info), 0);
  const std::string whyNot =
      testing::makeCharacterDevice(dir / "same_terminal", major(info.st_rdev), minor(info.st_rdev));
  // Making device nodes needs a privilege that an ordinary user lacks, so the test is skipped
  // without it.
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  ASSERT_TRUE(testing::makeCharacterDevice(dir / "tty", 5, 0).empty());
  ASSERT_TRUE(testing::makeCharacterDevice(dir / "null", 1, 3).empty());
  EXPECT_TRUE(terminal.reachedBy(dir / "same_terminal"));
  EXPECT_TRUE(terminal.reachedBy(dir / "tty"));
  EXPECT_FALSE(terminal.reachedBy(dir / "null"));
  // Without a terminal, the controlling terminal's name is no concern.
  EXPECT_FALSE(TerminalFiles{}.reachedBy(dir / "tty"));
}

TEST_F(OwnTerminal, ADescriptorThatIsNoTerminalAddsNothing) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  TerminalFiles pipes;
  pipes.add(pipeEnds[1]);
  pipes.add(-1);
  EXPECT_FALSE(pipes.reachedBy("/dev/fd/" + std::to_string(pipeEnds[1])));
  EXPECT_FALSE(pipes.reachedBy(name));
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

TEST_F(OwnTerminal, TheSystemsDevicesRefuseItAsPermissionDenied) {
  SystemDevices devices{PrinterSettings{}, terminal};
  const std::string descriptor = "/dev/fd/" + std::to_string(screen);
  for (const std::string& path : {name, descriptor}) {
    EXPECT_EQ(devices.probeFile(path), 70) << path;
    int number = 0;
    try {
      // The refusal may come from either call; the check of shown() below proves that nothing was
      // drawn before it.
      devices.createFile(path)->write("table");
    } catch (const DeviceError& e) {
      number = e.number;
    }
    EXPECT_EQ(number, 70) << path;
  }
  EXPECT_EQ(shown(), "");

  // The same names are an ordinary output where the program draws on no
  // terminal (the command line).
  SystemDevices batch{PrinterSettings{}};
  EXPECT_EQ(batch.probeFile(name), 0);
  auto channel = batch.createFile(name);
  channel->write("table");
  channel->close();
  EXPECT_EQ(shown(), "table");
}

}  // namespace
}  // namespace tvx::platform
