/*
 * Checks that writeFileAtomically either puts complete new contents under a name or leaves what
 * was there, with no temporary left beside it. The tests write through the fixture into a scratch
 * directory, then read the file back and count the directory's entries. Failures arrive as
 * core::Failure, whose status and message are compared.
 */
#include "platform/devices/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/failure.h"
#include "platform/devices/inherited_descriptors.h"
#include "platform/devices/system_devices.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Counts direct children only, hidden ones included, so a forgotten temporary shows up as one
  // entry too many.
  std::size_t entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  void write(const std::string& path, std::string_view bytes) {
    writeFileAtomically(devices_, path, bytes);
  }

  const tvx::testing::TempDir temp_;
  // Initialized from temp_, so temp_ has to stay declared above it.
  const fs::path& dir_ = temp_.path();
  platform::SystemDevices devices_{
      platform::PrinterSettings{}, {}, platform::InheritedDescriptors::openNow()};
};

TEST_F(AtomicFile, WritesEveryByteAndLeavesNoTemporary) {
  const std::string bytes("line\r\n\x0C\r\n\0\xE0", 10);
  const fs::path target = dir_ / "table.txt";
  write(target.string(), bytes);
  EXPECT_EQ(contents(target), bytes);
  EXPECT_EQ(entries(), 1u);

  // The umask can only be read by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the mode expected below is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(AtomicFile, ReplacesAnExistingFileAndKeepsItsPermissions) {
  const fs::path target = dir_ / "table.txt";
  std::ofstream(target) << "an older and longer table";
  ::chmod(target.c_str(), 0640);
  // Shorter than the old contents, so any bytes left over from them would show.
  write(target.string(), "new");
  EXPECT_EQ(contents(target), "new");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFile, AFailedRenameRemovesTheTemporaryAndKeepsTheTarget) {
  // A directory in the way cannot be replaced by a file.
  const fs::path target = dir_ / "table.txt";
  fs::create_directory(target);
  std::ofstream(target / "inside") << "kept";
  try {
    write(target.string(), "new");
    FAIL() << "no failure reported";
  } catch (const core::Failure& failure) {
    EXPECT_EQ(failure.status, core::ExitStatus::Failed);
    EXPECT_EQ(failure.message, "cannot write " + target.string() + ": Is a directory");
  }
  // The one entry is the directory in the way; a leftover temporary would make two.
  EXPECT_EQ(entries(), 1u);
  EXPECT_EQ(contents(target / "inside"), "kept");
}

// The file may be written, but the new contents go to a temporary beside
// it first; the message says why that is refused.
TEST_F(AtomicFile, AWritableFileInAReadOnlyDirectoryIsRefusedForItsDirectory) {
  const fs::path target = dir_ / "table.txt";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0666);
  ::chmod(dir_.c_str(), 0555);
  const std::string expected =
      "cannot replace " + target.string() + " safely: its directory is not writable";
  // Run as an ordinary user because root passes the permission checks. The result is 0 for the
  // expected failure, 1 for a different one, 2 when the write went through and -1 when the user
  // could not be changed.
  const int result = tvx::testing::asOrdinaryUser([&] {
    try {
      write(target.string(), "new");
    } catch (const core::Failure& failure) {
      return failure.status == core::ExitStatus::Failed && failure.message == expected ? 0 : 1;
    }
    return 2;
  });
  ::chmod(dir_.c_str(), 0755);
  // Asserted only after the directory is writable again, because a failed ASSERT leaves the test
  // at once.
  ASSERT_NE(result, -1) << "cannot run as another user";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(contents(target), "old");
  EXPECT_EQ(entries(), 1u);
  // A new name there is refused with the system's own reason.
  ::chmod(dir_.c_str(), 0555);
  const int fresh = tvx::testing::asOrdinaryUser([&] {
    try {
      write((dir_ / "new.txt").string(), "new");
    } catch (const core::Failure& failure) {
      return failure.status == core::ExitStatus::Failed &&
                     failure.message ==
                         "cannot write " + (dir_ / "new.txt").string() + ": Permission denied"
                 ? 0
                 : 1;
    }
    return 2;
  });
  ::chmod(dir_.c_str(), 0755);
  EXPECT_EQ(fresh, 0);
}

TEST_F(AtomicFile, AMissingDirectoryIsReported) {
  const fs::path target = dir_ / "no" / "table.txt";
  try {
    write(target.string(), "x");
    // Unlike FAIL, this does not return, so the check that no directory was made still runs.
    ADD_FAILURE() << "no failure reported";
  } catch (const core::Failure& failure) {
    EXPECT_EQ(failure.status, core::ExitStatus::Failed);
  }
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(AtomicFile, APlainNameGoesToTheWorkingDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  write("plain.txt", "here");
  // The working directory belongs to the whole process, so it goes back before the result is read
  // by its full path.
  fs::current_path(before);
  EXPECT_EQ(contents(dir_ / "plain.txt"), "here");
}

}  // namespace
}  // namespace tvx::platform
