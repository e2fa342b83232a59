// Every -o file of table and plot goes through the devices the command line
// is given, so a fault at any step of the output fails the command and
// leaves the file that was there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli_run.h"
#include "support/memory_platform.h"

namespace tvx {
namespace {

using platform::FileStep;

// Settings that are valid for table and plot alike, so a failure below comes from the output and
// not from an option.
const std::vector<std::string> kUnit{"M1",         "--rated", "5",      "--reach", "1.5",
                                     "--theta-z1", "85",      "--step", "15"};

std::vector<std::string> command(const std::string& name, const std::string& output,
                                 std::vector<std::string> extra = {}) {
  std::vector<std::string> args{name};
  args.insert(args.end(), kUnit.begin(), kUnit.end());
  args.insert(args.end(), extra.begin(), extra.end());
  args.insert(args.end(), {"-o", output});
  return args;
}

// Sixteen runs: four outputs, each with a fault at one of four steps. The same form of message is
// expected whatever the format.
TEST(OutputFaults, AFailedStepFailsTheCommandAndKeepsTheOldFile) {
  const struct {
    std::vector<std::string> args;
    std::string file;
  } outputs[] = {
      {command("table", "m1.txt"), "m1.txt"},
      {command("table", "m1.csv", {"--format", "csv"}), "m1.csv"},
      {command("plot", "m1.png"), "m1.png"},
      {command("plot", "m1.svg"), "m1.svg"},
  };
  for (const auto& output : outputs) {
    for (FileStep step : {FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename}) {
      // New devices for each run, so a fault or a file of the run before cannot carry over.
      platform::MemoryDevices devices;
      devices.files[output.file] = "the old file";
      // The number set here has to come back in the message as "error 61".
      devices.fileFaults[step] = 61;
      std::ostringstream out;
      std::ostringstream err;
      const int status = cli::runCommandLine(output.args, {out, err, testing::kCliToday}, devices);
      const std::string what = output.file + " step " + std::to_string(static_cast<int>(step));
      EXPECT_EQ(status, 1) << what;
      EXPECT_EQ(err.str(), "tvxtest: cannot write " + output.file + ": error 61\n") << what;
      EXPECT_EQ(out.str(), "") << what;
      EXPECT_EQ(devices.files.at(output.file), "the old file") << what;
      // Still one file: nothing written under another name is left behind, even when the rename
      // itself fails.
      EXPECT_EQ(devices.files.size(), 1u) << what;
    }
  }
}

// The same command without a fault. It shows that the old file above was kept because of the
// fault, and not because these devices are passed by.
TEST(OutputFaults, WithoutAFaultTheFileIsReplacedThroughTheDevices) {
  platform::MemoryDevices devices;
  devices.files["m1.txt"] = "the old file";
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(
      cli::runCommandLine(command("table", "m1.txt"), {out, err, testing::kCliToday}, devices), 0)
      << err.str();
  EXPECT_NE(devices.files.at("m1.txt").find("TVX M1 phase units"), std::string::npos);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tvx
