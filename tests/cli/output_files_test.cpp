// Every command-line output (-o) through the one writer: whatever the name
// reaches, a complete output or none, the earlier file kept on a failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli_run.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::runCli;
using testing::TempDir;
using testing::writeFile;
using Args = std::vector<std::string>;

const Args kM1{"M1", "--rated", "5", "--reach", "1.5", "--theta-z1", "85"};

struct Output {
  const char* what;
  Args command;
  const char* name;  // of the file, for its kind
  // Another name for the same kind of output: a plot takes its kind from
  // the name's ending.
  std::string named(const std::string& stem) const {
    // Keeps the ending from the last dot: named("link") for m1.csv gives link.csv. A name without
    // a dot would make substr throw, so every entry in kOutputs needs one.
    const std::string file = name;
    return stem + file.substr(file.rfind('.'));
  }
  // A table's format comes from --format or is left as text, so it can go to a name without an
  // ending, such as /dev/fd/5.
  bool takesAnyName() const { return command.front() == "table"; }
};

const Output kOutputs[] = {
    {"text table", {"table", "--step", "15"}, "m1.txt"},
    {"csv table", {"table", "--step", "15", "--format", "csv"}, "m1.csv"},
    {"json table", {"table", "--step", "15", "--format", "json"}, "m1.json"},
    {"png plot", {"plot", "--step", "15"}, "m1.png"},
    {"svg plot", {"plot", "--step", "15"}, "m1.svg"},
};

// The unit and its settings go between the subcommand and its own options: table M1 --rated 5 ...
// --step 15 -o path.
Args to(const Output& output, const std::string& path) {
  Args args{output.command.front()};
  args.insert(args.end(), kM1.begin(), kM1.end());
  args.insert(args.end(), output.command.begin() + 1, output.command.end());
  args.insert(args.end(), {"-o", path});
  return args;
}

std::set<std::string> namesIn(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

// What the output holds when it is written to a new file.
std::string expectedBytes(const Output& output) {
  // The new directory makes this a plain first write, and the tests compare what reaches other
  // kinds of target with these bytes.
  TempDir dir;
  const testing::CliResult result = runCli(to(output, dir / output.name));
  EXPECT_EQ(result.status, 0) << result.err;
  return readFile(dir / output.name);
}

TEST(OutputFiles, ALinkStaysALinkAndItsFileGetsTheOutput) {
  for (const Output& output : kOutputs) {
    SCOPED_TRACE(output.what);
    TempDir dir;
    writeFile(dir / output.name, "earlier");
    ::chmod((dir / output.name).c_str(), 0604);
    const std::string link = output.named("link");
    // The target is the bare name, which resolves in the link's own directory.
    fs::create_symlink(output.name, dir / link);
    const testing::CliResult result = runCli(to(output, dir / link));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(dir / link));
    const std::string written = readFile(dir / output.name);
    EXPECT_EQ(written, expectedBytes(output));
    // Equal bytes could also mean two empty outputs; the size rules that out.
    EXPECT_GT(written.size(), 100u);
    // This is 0604 again: the earlier file's mode survives, rather than the one a new file would
    // get.
    EXPECT_EQ(fs::status(dir / output.name).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // Two names, the link and its file, with no temporary file left beside them.
    EXPECT_EQ(namesIn(dir.path().string()), (std::set<std::string>{link, output.name}));
  }
}

TEST(OutputFiles, AFullDiskFailsWithStatusOneAndKeepsTheEarlierFile) {
  TempDir dir;
  testing::SmallFileSystem disk(dir / "disk", 16 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  for (const Output& output : kOutputs) {
    SCOPED_TRACE(output.what);
    writeFile(disk / output.name, "earlier, whole");
    // 64 KiB cannot fit on a 16 KiB disk, so the filler is cut short and takes the space the
    // output would need. The earlier file is written first, while there is room.
    writeFile(disk / "filler", std::string(64 * 1024, 'x'));  // as much as fits
    const testing::CliResult result = runCli(to(output, disk / output.name));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "tvxtest: cannot write " + (disk / output.name) + ": No space left on device\n");
    EXPECT_EQ(readFile(disk / output.name), "earlier, whole");
    EXPECT_EQ(namesIn(dir / "disk"), (std::set<std::string>{"filler", output.name}));
    fs::remove(disk / "filler");
    fs::remove(disk / output.name);
  }
}

TEST(OutputFiles, DevicesFifosAndDescriptorsAreWrittenDirectly) {
  TempDir dir;
  for (const Output& output : kOutputs) {
    SCOPED_TRACE(output.what);
    const std::string expected = expectedBytes(output);
    const std::string fifo = dir / output.named("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Nobody reads the FIFO: refused at once, never waited for.
    const testing::CliResult unread = runCli(to(output, fifo));
    // Opening a FIFO for writing without blocking fails with ENXIO when it has no reader, and the
    // message expected here is the text of that error.
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "tvxtest: cannot write " + fifo + ": No such device or address\n");

    // O_NONBLOCK lets the read end open before there is a writer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The output is read only after runCli returns, so the pipe must hold all of it; in a smaller
    // one the write would block or fail. F_SETPIPE_SZ returns the size granted.
    ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 1 << 20), static_cast<int>(expected.size()));
    EXPECT_EQ(runCli(to(output, fifo)).status, 0);
    // The spare byte lets read return more than expected.size() if the output is too long.
    std::string got(expected.size() + 1, '\0');
    EXPECT_EQ(::read(reader, got.data(), got.size()), static_cast<ssize_t>(expected.size()));
    got.resize(expected.size());
    EXPECT_EQ(got, expected);

    // The same through the name of the descriptor that writes into it (as
    // -o /dev/stdout does), where the output's kind is not in the name.
    if (output.takesAnyName()) {
      const int writer = ::open(fifo.c_str(), O_WRONLY);
      ASSERT_GE(writer, 0);
      EXPECT_EQ(runCli(to(output, "/dev/fd/" + std::to_string(writer))).status, 0);
      got.assign(expected.size() + 1, '\0');
      EXPECT_EQ(::read(reader, got.data(), got.size()), static_cast<ssize_t>(expected.size()));
      got.resize(expected.size());
      EXPECT_EQ(got, expected);
      ::close(writer);
    }
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
  // One FIFO for each output and nothing else: a direct write leaves no temporary file.
  EXPECT_EQ(namesIn(dir.path().string()).size(), std::size(kOutputs));

  // The devices have a loop of their own after the FIFOs, because GTEST_SKIP leaves the whole
  // test.
  for (const Output& output : kOutputs) {
    const std::string null = dir / output.named("null");
    // Major 1, minor 3 is the null device on Linux.
    const std::string whyNot = testing::makeCharacterDevice(null, 1, 3);
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
    EXPECT_EQ(runCli(to(output, null)).status, 0) << output.what;
    EXPECT_TRUE(fs::is_character_file(null)) << output.what;
  }
}

TEST(OutputFiles, AFileTheUserMayNotWriteIsRefusedAndKept) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  // Any user may create and rename files in this directory, so the refusal has to come from the
  // file's own mode 0444 and not from the directory.
  for (const Output& output : kOutputs) {
    SCOPED_TRACE(output.what);
    const std::string path = dir / output.name;
    writeFile(path, "read-only");
    ::chmod(path.c_str(), 0444);
    // Only an int comes back, so a wrong message is turned into 100, and -1 is left for a failure
    // to change user. Running as root would not do, since root may write to a 0444 file.
    const int status = testing::asOrdinaryUser([&] {
      const testing::CliResult result = runCli(to(output, path));
      const bool told = result.err == "tvxtest: cannot write " + path + ": Permission denied\n";
      return told ? result.status : 100;
    });
    ASSERT_NE(status, -1) << "cannot run as another user";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readFile(path), "read-only");
  }
  EXPECT_EQ(namesIn(dir.path().string()).size(), std::size(kOutputs));
}

TEST(OutputFiles, ADirectoryIsRefused) {
  TempDir dir;
  for (const Output& output : kOutputs) {
    fs::create_directory(dir / output.name);
    const testing::CliResult result = runCli(to(output, dir / output.name));
    EXPECT_EQ(result.status, 1) << output.what;
    EXPECT_EQ(result.err, "tvxtest: cannot write " + (dir / output.name) + ": Is a directory\n");
    EXPECT_TRUE(fs::is_empty(dir / output.name));
  }
}

}  // namespace
}  // namespace tvx
