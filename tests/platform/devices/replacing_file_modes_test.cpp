// A file system that keeps no Unix modes or owners (a FAT stick mounted
// without "quiet") refuses fchmod and fchown; the table written there is
// whole all the same and must not be refused for it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/devices/file_access.h"
#include "support/refused_calls.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

using tvx::testing::readFile;
using tvx::testing::TempDir;
using tvx::testing::writeFile;

// Exit status: 0 when the output was written and has the new contents,
// otherwise 10 + its error number (its last two digits), 3 when the refusal could
// not be set up.
[[noreturn]] void writeWhileModesAreRefused(const std::string& path, int error) {
  if (!tvx::testing::refuseCalls({SYS_fchmod, SYS_fchown}, error)) std::_Exit(3);
  try {
    auto channel = openOutputFile(path);
    channel->write("new table");
    channel->close();
  } catch (const DeviceError& e) {
    std::_Exit(10 + e.number % 100);
  }
  std::_Exit(readFile(path) == "new table" ? 0 : 2);
}

TEST(ReplacingFileModesDeathTest, AFileSystemWithoutModesStillTakesTheTable) {
  for (int error : {EPERM, ENOTSUP, EOPNOTSUPP}) {
    TempDir dir;
    writeFile(dir / "table.txt", "old table");
    ::chmod((dir / "table.txt").c_str(), 0640);
    EXPECT_EXIT(writeWhileModesAreRefused(dir / "table.txt", error), ::testing::ExitedWithCode(0),
                "")
        << error;
    EXPECT_EXIT(writeWhileModesAreRefused(dir / "new.txt", error), ::testing::ExitedWithCode(0), "")
        << error;
  }
}

TEST(ReplacingFileModesDeathTest, OtherFailuresToSetTheModeStillRefuseTheOutput) {
  TempDir dir;
  writeFile(dir / "table.txt", "old table");
  // EIO is 57: the output fails and the old table stays.
  EXPECT_EXIT(writeWhileModesAreRefused(dir / "table.txt", EIO), ::testing::ExitedWithCode(67), "");
  EXPECT_EQ(readFile(dir / "table.txt"), "old table");
}

}  // namespace
}  // namespace tvx::platform
