/*
 * Checks output files and printer devices on a real file system, and the error number each kind of
 * unusable path gets. probeFileForReading returns the number, while createFileChannel throws it in
 * a DeviceError. A channel is written and then closed, which keeps the file, or abandoned, which
 * removes it only if the name is still the regular file that was opened. Destroying an unfinished
 * channel also removes its new file.
 */
#include "platform/file_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

namespace fs = std::filesystem;
using tvx::testing::readFile;
using tvx::testing::TempDir;
using tvx::testing::writeFile;

// 0 means that the channel opened; the temporary is then destroyed unfinished.
int createErrorNumber(const std::string& path) {
  try {
    createFileChannel(path);
  } catch (const DeviceError& e) {
    return e.number;
  }
  return 0;
}

class FileAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(dir / "table.txt", "old table");
    fs::create_directory(dir / "sub");
  }
  TempDir dir;
};

TEST_F(FileAccess, ProbeTellsEveryUnusablePathApart) {
  // 300 bytes exceed the usual limit of 255 for one name. The long path is made of short names and
  // exceeds the 4096 bytes Linux allows for a whole path, so each limit is met on its own.
  const std::string longName(300, 'x');
  std::string longPath;
  while (longPath.size() < 5000) longPath += dir / "d/";
  // 53 is a missing name in an existing directory; 76 means that a directory on the way is missing
  // or is a file; 75 is a directory, or a name ending in a slash whose parent exists; 64 is a name
  // no file can have.
  const struct {
    std::string path;
    int number;
  } cases[] = {
      {dir / "table.txt", 0},
      {dir / "missing.txt", 53},
      {dir / "sub/missing.txt", 53},
      {dir / "nodir/missing.txt", 76},
      {dir / "nodir/deeper/missing.txt", 76},
      {dir / "table.txt/inside", 76},
      {dir / "sub", 75},
      {dir / "sub/", 75},
      {dir / "missing/", 75},
      {dir / "nodir/missing/", 76},
      {"", 64},
      {"   ", 64},
      {std::string("tab\0le.txt", 10), 64},
      {dir / longName, 64},
      {longPath + "t.txt", 64},
  };
  for (const auto& c : cases) EXPECT_EQ(probeFileForReading(c.path), c.number) << c.path;
}

TEST_F(FileAccess, CreateRefusesThePathsProbeRefuses) {
  EXPECT_EQ(createErrorNumber(dir / "nodir/new.txt"), 76);
  EXPECT_EQ(createErrorNumber(dir / "table.txt/new.txt"), 76);
  EXPECT_EQ(createErrorNumber(dir / "sub"), 75);
  EXPECT_EQ(createErrorNumber(dir / "new/"), 75);
  EXPECT_EQ(createErrorNumber(""), 64);
  EXPECT_EQ(createErrorNumber(dir / std::string(300, 'x')), 64);
  // Probing finds no target behind the link, hence 53. Creating would have to make that target in
  // a missing directory, hence 76.
  fs::create_symlink(dir / "nodir/target.txt", dir / "dangling");
  EXPECT_EQ(probeFileForReading(dir / "dangling"), 53);
  EXPECT_EQ(createErrorNumber(dir / "dangling"), 76);
  // The refused "new/" must not leave a plain file "new" behind.
  EXPECT_FALSE(fs::exists(dir / "new"));
}

TEST_F(FileAccess, CreatedFileHoldsExactlyTheBytesWritten) {
  const std::string path = dir / "new.txt";
  auto channel = createFileChannel(path);
  std::string big(20000, '\xC4');
  channel->write("  \xE9Z1 = 75\xF8\r\n");
  channel->write(big);
  channel->write("\x0C");
  channel->close();
  EXPECT_EQ(readFile(path), "  \xE9Z1 = 75\xF8\r\n" + big + "\x0C");
}

TEST_F(FileAccess, NewFileGetsReadWriteModeLessTheUmask) {
  // 0666 less 027 is 0640. The umask belongs to the whole process, so the old one is put back
  // before anything is checked.
  mode_t old = ::umask(027);
  createFileChannel(dir / "new.txt")->close();
  ::umask(old);
  EXPECT_EQ(fs::status(dir / "new.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileAccess, ExistingFileIsEmptiedAndRewritten) {
  const std::string path = dir / "table.txt";
  auto channel = createFileChannel(path);
  // The old contents are gone as soon as the channel opens, before the first write.
  EXPECT_EQ(readFile(path), "");
  channel->write("new");
  channel->close();
  EXPECT_EQ(readFile(path), "new");
}

// The existing table is removed too: it was emptied on opening, so only a partial table would be
// left.
TEST_F(FileAccess, AbandonRemovesAFileTheChannelCreatedOrEmptied) {
  for (const char* name : {"new.txt", "table.txt"}) {
    auto channel = createFileChannel(dir / name);
    channel->write("partial");
    channel->abandon();
    EXPECT_FALSE(fs::exists(dir / name)) << name;
  }
}

TEST_F(FileAccess, AnUnfinishedChannelLeavesNoFileBehind) {
  // The temporary channel is destroyed at the end of this statement, without a close().
  createFileChannel(dir / "new.txt")->write("partial");
  EXPECT_FALSE(fs::exists(dir / "new.txt"));
}

TEST_F(FileAccess, AbandonAfterAFinishedTableKeepsIt) {
  auto channel = createFileChannel(dir / "new.txt");
  channel->write("complete");
  channel->close();
  channel->abandon();
  EXPECT_EQ(readFile(dir / "new.txt"), "complete");
}

// The path alone is not enough to decide what to delete. Here the opened file is gone and its name
// belongs first to a link, then to a new file; both must survive, as must the link's target.
TEST_F(FileAccess, AbandonLeavesWhateverTheNameWasPointedAtSince) {
  const std::string path = dir / "new.txt";
  const std::string elsewhere = dir / "sub/elsewhere.txt";
  writeFile(elsewhere, "someone else's");

  auto replacedByLink = createFileChannel(path);
  fs::remove(path);
  fs::create_symlink(elsewhere, path);
  replacedByLink->abandon();
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(readFile(elsewhere), "someone else's");

  fs::remove(path);
  auto replacedByFile = createFileChannel(path);
  fs::remove(path);
  writeFile(path, "another file");
  replacedByFile->abandon();
  EXPECT_EQ(readFile(path), "another file");
}

TEST_F(FileAccess, AbandonNeverRemovesADeviceOrALinkedFile) {
  const std::string link = dir / "link.txt";
  fs::create_symlink(dir / "table.txt", link);
  auto throughLink = createFileChannel(link);
  throughLink->write("x");
  throughLink->abandon();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::exists(dir / "table.txt"));

  auto device = createFileChannel("/dev/null");
  device->write("x");
  device->abandon();
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(FileAccess, AFullDiskFailsTheTableAndTheDeviceSurvivesAbandon) {
  auto channel = createFileChannel("/dev/full");
  int number = 0;
  // /dev/full opens normally but fails writes with ENOSPC. A buffered write may report that only
  // on closing, so both calls are inside the try.
  try {
    channel->write(std::string(100, 'x'));
    channel->close();
  } catch (const DeviceError& e) {
    number = e.number;
  }
  EXPECT_EQ(number, 61);
  channel->abandon();
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Opening a FIFO for writing normally blocks until a reader comes, which would hang the program.
// Probing still gives 0, as the name exists.
TEST_F(FileAccess, AFifoNobodyReadsIsRefusedInsteadOfWaitedFor) {
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(probeFileForReading(fifo), 0);
  EXPECT_EQ(createErrorNumber(fifo), 1006);  // ENXIO: no reader
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// A regular file plays the device, so that the earlier job and the added one can be read back. A
// missing device gives 68 and no file is made under its name.
TEST_F(FileAccess, PrinterDeviceIsWrittenAtItsEndAndNeverCreatedOrRemoved) {
  const std::string device = dir / "lp0";
  writeFile(device, "earlier job\r\n");
  auto channel = openPrinterDevice(device, nullptr);
  channel->write("next job\r\n");
  channel->close();
  EXPECT_EQ(readFile(device), "earlier job\r\nnext job\r\n");

  auto abandoned = openPrinterDevice(device, nullptr);
  abandoned->abandon();
  EXPECT_TRUE(fs::exists(device));

  int number = 0;
  try {
    openPrinterDevice(dir / "lp1", nullptr);
  } catch (const DeviceError& e) {
    number = e.number;
  }
  EXPECT_EQ(number, 68);
  EXPECT_FALSE(fs::exists(dir / "lp1"));
}

}  // namespace
}  // namespace tvx::platform
