/*
 * Runs the path probe, the output channels and the printer device against real files, links,
 * pipes, sockets and device nodes. Output goes from opening a channel through its writes to close,
 * which puts the complete contents in place, or to abandon, which drops them. Errors come as
 * DeviceError, carrying a number and the system's errno, and small helpers turn them into values
 * to compare. Each fixture test starts with an old table.txt and an empty sub, so the directory's
 * list of names gives away any leftover.
 */
#include "platform/devices/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

namespace fs = std::filesystem;
using tvx::testing::readFile;
using tvx::testing::TempDir;
using tvx::testing::writeFile;

// Tests the open alone. When it succeeds, the returned channel is destroyed at the end of that
// statement without a close, so no finished file results, and 0 is returned.
int createErrorNumber(const std::string& path) {
  try {
    openOutputFile(path);
  } catch (const DeviceError& e) {
    return e.number;
  }
  return 0;
}

// Gives bare names of the direct children. Being a set, it compares equal whatever order the
// directory lists them in.
std::set<std::string> namesIn(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

// The number and the system's error of a failed output of `bytes`.
DeviceError outputError(const std::string& path, const std::string& bytes) {
  // Open, write and close share one try, because a channel may hold bytes back and meet the error
  // only at close.
  try {
    auto channel = openOutputFile(path);
    channel->write(bytes);
    channel->close();
  } catch (const DeviceError& e) {
    return e;
  }
  // Number 0 stands for an output that went through.
  return DeviceError{0};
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
  // A name of 300 characters is over the 255 bytes that Linux file systems usually allow, and
  // longPath, grown to at least 5000, is over the 4096 of PATH_MAX. Both limits must end in the
  // same number, 64.
  const std::string longName(300, 'x');
  std::string longPath;
  while (longPath.size() < 5000) longPath += dir / "d/";
  // The number depends on where the path breaks. 53 means only the last name is missing, 76 that
  // something before it is missing or no directory, 75 that the path is a directory or ends in a
  // slash, and 64 that the name is unusable. The parent is judged before the slash: "missing/"
  // gives 75 but "nodir/missing/" gives 76. The name with a NUL is built with its length of 10, as
  // it would otherwise end after "tab".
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
  fs::create_symlink(dir / "nodir/target.txt", dir / "dangling");
  // The link's target lies in a directory that does not exist. Reading reports just a missing
  // file, 53, while creating has to make the target and so reports the missing directory, 76.
  EXPECT_EQ(probeFileForReading(dir / "dangling"), 53);
  EXPECT_EQ(createErrorNumber(dir / "dangling"), 76);
  EXPECT_FALSE(fs::exists(dir / "new"));
}

TEST_F(FileAccess, CreatedFileHoldsExactlyTheBytesWritten) {
  const std::string path = dir / "new.txt";
  auto channel = openOutputFile(path);
  // A large piece between two short ones shows that the order holds across writes of very
  // different size, and 0xC4 that bytes are not translated.
  std::string big(20000, '\xC4');
  channel->write("  \xE9Z1 = 75\xF8\r\n");
  channel->write(big);
  channel->write("\x0C");
  channel->close();
  EXPECT_EQ(readFile(path), "  \xE9Z1 = 75\xF8\r\n" + big + "\x0C");
}

TEST_F(FileAccess, NewFileGetsReadWriteModeLessTheUmask) {
  // 0666 less 027 is 0640, the permissions expected below. The umask is process-wide and is
  // restored before the check.
  mode_t old = ::umask(027);
  openOutputFile(dir / "new.txt")->close();
  ::umask(old);
  EXPECT_EQ(fs::status(dir / "new.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileAccess, ExistingFileIsReplacedOnlyWhenCompleteAndKeepsItsMode) {
  const std::string path = dir / "table.txt";
  ::chmod(path.c_str(), 0640);
  // The old file's 0640 differs from the 0644 a new file would get under a umask of 022, so
  // finding it at the end shows the mode was carried over.
  auto channel = openOutputFile(path);
  channel->write(std::string(100000, 'n'));
  // Whoever reads it meanwhile still finds the whole old table.
  EXPECT_EQ(readFile(path), "old table");
  // The new contents have no name until they are complete.
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"sub", "table.txt"}));
  channel->close();
  EXPECT_EQ(readFile(path), std::string(100000, 'n'));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"sub", "table.txt"}));
}

TEST_F(FileAccess, AFailedRenameLeavesWhatIsThereAndNoTemporary) {
  // Something that cannot be replaced by a file took the name meanwhile.
  const std::string path = dir / "new.txt";
  // The name is still free here, so the open succeeds and the conflict can only come up at close.
  auto channel = openOutputFile(path);
  channel->write("complete");
  fs::create_directory(path);
  writeFile(dir / "new.txt/inside", "kept");
  int number = 0;
  try {
    channel->close();
  } catch (const DeviceError& e) {
    number = e.number;
  }
  // The same number the probe gives for a directory.
  EXPECT_EQ(number, 75);
  EXPECT_EQ(readFile(dir / "new.txt/inside"), "kept");
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"new.txt", "sub", "table.txt"}));
}

TEST_F(FileAccess, AReplacedFileKeepsItsOwnerWhereTheSystemAllows) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const std::string path = dir / "table.txt";
  // A file newly made by root would belong to user 0, so finding 65534 afterwards shows that the
  // owner was copied to the replacement.
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  auto channel = openOutputFile(path);
  channel->write("new");
  channel->close();
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(readFile(path), "new");
}

TEST_F(FileAccess, AbandonKeepsTheEarlierFileAndLeavesNoTemporary) {
  // One name is new and one already exists; abandon must leave no file for the first and the old
  // table for the second.
  for (const char* name : {"new.txt", "table.txt"}) {
    auto channel = openOutputFile(dir / name);
    channel->write("partial");
    channel->abandon();
    // An abandoned channel refuses further use, so a late close cannot bring the partial table
    // into place.
    EXPECT_THROW(channel->write("more"), DeviceError) << name;
    EXPECT_THROW(channel->close(), DeviceError) << name;
  }
  EXPECT_EQ(readFile(dir / "table.txt"), "old table");
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"sub", "table.txt"}));
}

TEST_F(FileAccess, AnUnfinishedChannelLeavesNoFileBehind) {
  // Neither channel is kept in a variable: each is destroyed at the end of its statement, without
  // close or abandon, and the destructor alone has to discard the output.
  openOutputFile(dir / "new.txt")->write("partial");
  openOutputFile(dir / "table.txt")->write("partial");
  EXPECT_EQ(readFile(dir / "table.txt"), "old table");
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"sub", "table.txt"}));
}

TEST_F(FileAccess, AbandonAfterAFinishedTableKeepsIt) {
  auto channel = openOutputFile(dir / "new.txt");
  channel->write("complete");
  channel->close();
  // close has already put the file under its name, so there is nothing left for abandon to take
  // back.
  channel->abandon();
  EXPECT_EQ(readFile(dir / "new.txt"), "complete");
}

TEST_F(FileAccess, AbandonLeavesWhateverTheNameWasPointedAtSince) {
  const std::string path = dir / "new.txt";
  const std::string elsewhere = dir / "sub/elsewhere.txt";
  writeFile(elsewhere, "someone else's");

  auto replacedByLink = openOutputFile(path);
  // fs::remove just returns false when nothing is there, so this works whether or not the open has
  // made the name yet.
  fs::remove(path);
  fs::create_symlink(elsewhere, path);
  replacedByLink->abandon();
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(readFile(elsewhere), "someone else's");

  fs::remove(path);
  // The same with a regular file in place of the link: the name alone does not show that the file
  // belongs to the channel.
  auto replacedByFile = openOutputFile(path);
  fs::remove(path);
  writeFile(path, "another file");
  replacedByFile->abandon();
  EXPECT_EQ(readFile(path), "another file");
}

TEST_F(FileAccess, ALinkIsFollowedToItsFileAndStaysALink) {
  // Relative targets count from the link's own directory, not the working directory:
  // "../table.txt" in sub is the fixture's table.txt. "chain" takes two steps to get there.
  fs::create_symlink("table.txt", dir / "relative");
  fs::create_symlink(dir / "relative", dir / "chain");
  fs::create_symlink("../table.txt", dir / "sub/up");
  const struct {
    std::string link;
    std::string table;
  } cases[] = {{"relative", "one"}, {"chain", "two"}, {"sub/up", "three"}};
  for (const auto& c : cases) {
    auto channel = openOutputFile(dir / c.link);
    channel->write(c.table);
    channel->close();
    // A rename onto the link's own name would replace the link, so the new contents have to go to
    // the name at the end of the chain.
    EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
    EXPECT_EQ(readFile(dir / "table.txt"), c.table) << c.link;
  }
  EXPECT_EQ(fs::read_symlink(dir / "relative"), "table.txt");
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"chain", "relative", "sub", "table.txt"}));

  // A link to a file not made yet makes that file, as the shell's ">" does.
  fs::create_symlink("sub/later.txt", dir / "ahead");
  auto ahead = openOutputFile(dir / "ahead");
  ahead->write("made");
  ahead->close();
  EXPECT_TRUE(fs::is_symlink(dir / "ahead"));
  EXPECT_EQ(readFile(dir / "sub/later.txt"), "made");

  // Abandoned through a link: the link and its file are as they were.
  auto abandoned = openOutputFile(dir / "chain");
  abandoned->write("x");
  abandoned->abandon();
  EXPECT_TRUE(fs::is_symlink(dir / "chain"));
  // "three" is what the last case of the loop above wrote.
  EXPECT_EQ(readFile(dir / "table.txt"), "three");

  fs::create_symlink("loop", dir / "loop");
  // A link to itself never reaches a file; the open must report that instead of following it
  // forever.
  EXPECT_EQ(createErrorNumber(dir / "loop"), 76);
}

TEST_F(FileAccess, AFileTheUserMayNotWriteIsRefusedWhateverTheDirectoryAllows) {
  // The directory lets anybody replace its files; the file itself is read-only.
  ::chmod(dir.path().c_str(), 0777);
  const std::string path = dir / "table.txt";
  ::chmod(path.c_str(), 0444);
  // Replacing a file by rename needs permission on the directory only, which is granted here, so
  // the file's own read-only mode has to be checked separately. Root would pass that check, hence
  // the ordinary user.
  const int number = testing::asOrdinaryUser([&path] {
    const DeviceError e = outputError(path, "new table");
    // Only an int comes back, so 200 marks a result whose system error is not EACCES.
    return e.systemError == EACCES ? e.number : 200;
  });
  ASSERT_NE(number, -1) << "cannot run as another user";
  EXPECT_EQ(number, 70);
  EXPECT_EQ(readFile(path), "old table");
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"sub", "table.txt"}));

  // A directory the user may not write cannot take the new file either.
  ::chmod((dir / "sub").c_str(), 0555);
  const std::string inside = dir / "sub/t.txt";
  // No separate check for -1 is needed, since anything but 70 fails here.
  EXPECT_EQ(testing::asOrdinaryUser([&inside] { return outputError(inside, "x").number; }), 70);
  EXPECT_TRUE(fs::is_empty(dir / "sub"));
}

TEST_F(FileAccess, ACharacterDeviceIsWrittenDirectlyAndStaysADevice) {
  const std::string node = dir / "null";
  // Device 1,3 is the null device on Linux. Making a node takes privileges, so the test is skipped
  // with the reason where that is refused.
  const std::string whyNot = testing::makeCharacterDevice(node, 1, 3);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  auto channel = openOutputFile(node);
  // Replacing by rename would leave a regular file of 100000 bytes here; the type and device
  // number checked below show that the node itself was written.
  channel->write(std::string(100000, 'x'));
  channel->close();
  struct stat info {};
  ASSERT_EQ(::stat(node.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(info.st_rdev, makedev(1, 3));

  auto abandoned = openOutputFile(node);
  abandoned->write("x");
  abandoned->abandon();
  EXPECT_TRUE(fs::is_character_file(node));
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"null", "sub", "table.txt"}));
}

TEST_F(FileAccess, AFullDeviceFailsTheOutputAndSurvivesAbandon) {
  const std::string node = dir / "full";
  // Device 1,7 is Linux's full device, where writes fail with ENOSPC.
  const std::string whyNot = testing::makeCharacterDevice(node, 1, 7);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  auto channel = openOutputFile(node);
  int number = 0;
  try {
    // 100 bytes may be held back until close, so either call may be the one that throws.
    channel->write(std::string(100, 'x'));
    channel->close();
  } catch (const DeviceError& e) {
    number = e.number;
  }
  EXPECT_EQ(number, 61);
  channel->abandon();
  EXPECT_TRUE(fs::is_character_file(node));
}

TEST_F(FileAccess, DirectoriesSocketsAndBlockDevicesAreRefused) {
  const std::string socketPath = dir / "socket";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // strcpy does not check the size of sun_path. Strictly less leaves room for the closing NUL.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  // Binding is enough to make the socket's file; nothing has to listen on it.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  EXPECT_EQ(outputError(dir / "sub", "x").number, 75);
  EXPECT_EQ(outputError(dir / "sub", "x").systemError, EISDIR);
  fs::create_symlink("sub", dir / "to_sub");
  EXPECT_EQ(outputError(dir / "to_sub", "x").number, 75);
  EXPECT_EQ(outputError(socketPath, "x").number, 75);
  // A block device number nothing is registered for.
  if (::mknod((dir / "block").c_str(), S_IFBLK | 0600, makedev(240, 0)) == 0) {
    // Making a block device takes privileges, so this part runs only where mknod succeeded.
    EXPECT_EQ(outputError(dir / "block", "x").number, 75);
    EXPECT_TRUE(fs::is_block_file(dir / "block"));
  }
  ::close(listener);
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
  EXPECT_TRUE(fs::is_empty(dir / "sub"));
  EXPECT_TRUE(fs::is_socket(socketPath));
}

TEST_F(FileAccess, ADescriptorsNameIsWrittenAtTheDescriptor) {
  int pipeEnds[2];
  // Nonblocking, so that a read from an empty pipe returns -1 instead of hanging the test.
  ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK), 0);
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    auto channel = openOutputFile(prefix + std::to_string(pipeEnds[1]));
    channel->write("through the pipe");
    // Closing the channel must leave the caller's descriptor open: the second prefix writes to the
    // same pipe end.
    channel->close();
    char got[64] = {};
    EXPECT_EQ(::read(pipeEnds[0], got, sizeof got), 16) << prefix;
    EXPECT_STREQ(got, "through the pipe");
  }
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);

  // A file the caller opened for appending (">>") is appended to, not
  // replaced: the earlier contents and the file itself stay.
  const std::string path = dir / "table.txt";
  const int appending = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(appending, 0);
  struct stat before {};
  ::stat(path.c_str(), &before);
  auto channel = openOutputFile("/dev/fd/" + std::to_string(appending));
  channel->write(" and more");
  channel->close();
  ::close(appending);
  struct stat after {};
  ::stat(path.c_str(), &after);
  // The same inode means the file was written in place; a rename would have brought in another
  // one.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(readFile(path), "old table and more");

  // One opened only for reading cannot take the output.
  const int reading = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(reading, 0);
  EXPECT_EQ(outputError("/dev/fd/" + std::to_string(reading), "x").systemError, EBADF);
  ::close(reading);
  EXPECT_EQ(readFile(path), "old table and more");
}

// The program's own descriptors (its signal wake-up pipe, say) are refused
// as a bad descriptor; those it was started with are written.
TEST_F(FileAccess, OnlyTheDescriptorsTheProgramWasGivenCanBeNamed) {
  int given[2];
  ASSERT_EQ(::pipe2(given, O_NONBLOCK), 0);
  // Records the descriptors open at this moment. The order matters: the pipe made before it counts
  // as given, the one made after it as the program's own.
  const InheritedDescriptors inherited = InheritedDescriptors::openNow();
  int own[2];
  ASSERT_EQ(::pipe2(own, O_NONBLOCK), 0);
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    try {
      openOutputFile(prefix + std::to_string(own[1]), inherited);
      ADD_FAILURE() << prefix << own[1] << " was opened";
    } catch (const DeviceError& e) {
      // 1009 is 1000 plus EBADF, which is 9 on Linux, just as the 1006 for a fifo without a reader
      // is 1000 plus ENXIO.
      EXPECT_EQ(e.number, 1009) << prefix;
      EXPECT_EQ(e.systemError, EBADF) << prefix;
    }
    auto channel = openOutputFile(prefix + std::to_string(given[1]), inherited);
    channel->write("given");
    channel->close();
  }
  char got[16] = {};
  // The pipe is empty and nonblocking, so -1 shows that no byte got into it.
  EXPECT_EQ(::read(own[0], got, sizeof got), -1);
  // "given" is 5 bytes and was written once for each prefix, which makes 10.
  EXPECT_EQ(::read(given[0], got, sizeof got), 10);
  for (int fd : {given[0], given[1], own[0], own[1]}) ::close(fd);

  // A file by its own name stays a file, whatever descriptors are open.
  openOutputFile(dir / "table.txt", inherited)->close();
  // Closed without a write, the channel still replaces the old table, with an empty file.
  EXPECT_EQ(readFile(dir / "table.txt"), "");
}

TEST_F(FileAccess, ADescriptorIsWrittenWhereItsFileCouldNotBeOpenedAnew) {
  // A pipe made by root, handed to a program run as another user, as in
  // "sudo -u nobody tvxtest ... -o /dev/stdout | less".
  int pipeEnds[2];
  ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK), 0);
  const std::string name = "/dev/fd/" + std::to_string(pipeEnds[1]);
  // Opening the name anew would check the permissions of root's pipe and fail for another user.
  // Writing to the descriptor already held needs no such check.
  const int number = testing::asOrdinaryUser([&name] { return outputError(name, "piped").number; });
  ASSERT_NE(number, -1) << "cannot run as another user";
  EXPECT_EQ(number, 0);
  char got[16] = {};
  EXPECT_EQ(::read(pipeEnds[0], got, sizeof got), 5);
  EXPECT_STREQ(got, "piped");
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

TEST_F(FileAccess, AFullFileSystemKeepsTheOldFileWholeAndLeavesNoTemporary) {
  testing::SmallFileSystem disk(dir / "disk", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  // The old table takes 40 of the 64 KiB. The new one of 60 KiB would fit alone but not beside it,
  // so the output must fail as long as the old file is kept until the new one is complete.
  const std::string oldTable(40 * 1024, 'o');
  writeFile(disk / "table.txt", oldTable);
  fs::create_symlink("table.txt", disk / "link.txt");
  for (const char* name : {"table.txt", "link.txt", "new.txt"}) {
    const DeviceError e = outputError(disk / name, std::string(60 * 1024, 'n'));
    EXPECT_EQ(e.number, 61) << name;
    EXPECT_EQ(e.systemError, ENOSPC) << name;
    // Checked after each name, so a failed output through the link or to the new name must spare
    // the old table too.
    EXPECT_EQ(readFile(disk / "table.txt"), oldTable) << name;
    EXPECT_EQ(namesIn(dir / "disk"), (std::set<std::string>{"link.txt", "table.txt"})) << name;
  }
  EXPECT_TRUE(fs::is_symlink(disk / "link.txt"));
  // Failing while it is written, long before the end.
  {
    auto channel = openOutputFile(disk / "table.txt");
    int number = 0;
    try {
      // Up to 400 KiB against at most 24 KiB free, so a write has to fail well before the loop
      // ends.
      for (int i = 0; i < 100; ++i) channel->write(std::string(4096, 'n'));
    } catch (const DeviceError& e) {
      number = e.number;
    }
    EXPECT_EQ(number, 61);
    // After a failed write, close must throw rather than put the partial table in place.
    EXPECT_THROW(channel->close(), DeviceError);
  }
  EXPECT_EQ(readFile(disk / "table.txt"), oldTable);
  EXPECT_EQ(namesIn(dir / "disk"), (std::set<std::string>{"link.txt", "table.txt"}));
  // What fits still replaces it.
  EXPECT_EQ(outputError(disk / "link.txt", "short").number, 0);
  // Written through the link, yet it is table.txt that holds the new contents.
  EXPECT_EQ(readFile(disk / "table.txt"), "short");
}

TEST_F(FileAccess, AFifoNobodyReadsIsRefusedInsteadOfWaitedFor) {
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The probe answers at once, although a plain open of a fifo for reading would wait for a
  // writer.
  EXPECT_EQ(probeFileForReading(fifo), 0);
  EXPECT_EQ(createErrorNumber(fifo), 1006);  // ENXIO: no reader
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(FileAccess, AFifoWithAReaderGetsTheBytesAndStaysAFifo) {
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // With O_NONBLOCK the reading end opens without waiting for a writer. It has to be open before
  // the channel, which would otherwise be refused as in the test above.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto channel = openOutputFile(fifo);
  channel->write("table\r\n");
  channel->close();
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 7);
  EXPECT_STREQ(got, "table\r\n");
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"fifo", "sub", "table.txt"}));
}

TEST_F(FileAccess, PrinterDeviceIsWrittenAtItsEndAndNeverCreatedOrRemoved) {
  const std::string device = dir / "lp0";
  // A regular file takes the device's place, so that what was written, and where, can be read
  // back.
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
  // A missing printer device is 68, not the 53 of a missing file, and opening it must not create
  // it.
  EXPECT_EQ(number, 68);
  EXPECT_FALSE(fs::exists(dir / "lp1"));
}

}  // namespace
}  // namespace tvx::platform
