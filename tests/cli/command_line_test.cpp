#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli_run.h"

namespace tvx {
namespace {

using testing::runCli;
using Args = std::vector<std::string>;

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
  const auto version = runCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("tvxtest ") + TVX_VERSION + "\n");

  const auto help = runCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* example : {"tvxtest table M1 ", "tvxtest range M1G ", "tvxtest plot M4 "}) {
    EXPECT_NE(help.out.find(example), std::string::npos) << example;
  }
  // Each command's own help lists its options and shows its example.
  struct Case {
    const char* command;
    const char* option;
  };
  for (const Case c :
       {Case{"table", "--format"}, Case{"range", "--current"}, Case{"plot", "--mode"}}) {
    const auto own = runCli({c.command, "--help"});
    EXPECT_EQ(own.status, 0) << c.command;
    EXPECT_NE(own.out.find(c.option), std::string::npos) << c.command;
    EXPECT_NE(own.out.find(std::string("Example:\n  tvxtest ") + c.command), std::string::npos)
        << c.command;
  }
}

TEST(CommandLine, RangeOfTheWorkedExamples) {
  struct Case {
    Args args;
    std::string expected;
  };
  const Case cases[] = {
      {{"range", "M1", "--rated", "5", "--reach", "1.5", "--theta-z1", "85"},
       "Acceptable test current (IT) range: 4.9 to 10.0 amps\n"
       "Recommended test current: 10.0 amps\n"
       "Effective test reach: 3.00 ohms\n"
       "Peak impedance: 3.00 ohms\n"},
      {{"range", "m1", "--rated", "5", "--reach", "1.5", "--theta-z1", "85", "--current", "10"},
       "Acceptable test current (IT) range: 4.9 to 10.0 amps\n"
       "Recommended test current: 10.0 amps\n"
       "Effective test reach: 3.00 ohms\n"
       "Peak impedance: 3.00 ohms\n"
       "Test current: 10 amps, acceptable\n"
       "Reach pull-back: 0.98 %\n"},
      {{"range", "M1", "--rated", "5", "--reach", "1.5", "--theta-z1", "85", "--current", "4.8"},
       "Acceptable test current (IT) range: 4.9 to 10.0 amps\n"
       "Recommended test current: 10.0 amps\n"
       "Effective test reach: 3.00 ohms\n"
       "Peak impedance: 3.00 ohms\n"
       "Test current: 4.8 amps, not acceptable\n"
       "Reach pull-back: 2.04 %\n"},
      {{"range", "M1G", "--rated", "1", "--reach", "0.01", "--theta-z1", "45", "--theta-z0", "45",
        "--k0", "1"},
       "Acceptable test current (IT) range: 2.0 to 27.5 amps\n"
       "Recommended test current: 27.5 amps\n"
       "Effective test reach: 0.01 ohms\n"
       "Peak impedance: 0.01 ohms\n"},
      {{"range", "M1G", "--rated", "5", "--reach", "0.01", "--theta-z1", "45", "--theta-z0", "45",
        "--k0", "1"},
       "Acceptable test current (IT) range: 10.0 to 20.0 amps\n"
       "Recommended test current: 20.0 amps\n"
       "Effective test reach: 0.01 ohms\n"
       "Peak impedance: 0.01 ohms\n"},
      {{"range", "M1", "--rated", "5", "--reach", "0.2", "--theta-z1", "85"},
       "Acceptable test current (IT) range: 10.0 to 20.0 amps\n"
       "Recommended test current: 20.0 amps\n"
       "Effective test reach: 0.40 ohms\n"
       "Peak impedance: 0.40 ohms\n"},
      {{"range", "M4", "--rated", "5", "--direction", "forward", "--reach", "5", "--offset", "0.2",
        "--theta-z1", "85", "--tau", "90"},
       "Acceptable test current (IT) range: 1.5 to 10.0 amps\n"
       "Recommended test current: 10.0 amps\n"
       "Effective test reach: 10.00 ohms\n"
       "Peak impedance: 10.00 ohms\n"},
      {{"range", "M4", "--rated", "5", "--direction", "forward", "--reach", "5", "--offset", "0",
        "--theta-z1", "85", "--tau", "80"},
       "Acceptable test current (IT) range: 1.5 to 10.0 amps\n"
       "Recommended test current: 10.0 amps\n"
       "Effective test reach: 10.00 ohms\n"
       "Peak impedance: 10.15 ohms\n"},
  };
  for (const auto& c : cases) {
    const auto result = runCli(c.args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.expected) << c.args[1];
  }
}

const Args kM1{"--rated", "5", "--reach", "1.5", "--theta-z1", "85", "--step", "15"};
const Args kMt{"--rated", "5", "--reach", "5", "--theta-z1", "75", "--tau", "105", "--step", "10"};
const Args kM1g{"--rated",    "5",  "--reach", "2", "--theta-z1", "45",
                "--theta-z0", "45", "--k0",    "1", "--step",     "5"};
const Args kM4{"--rated", "5",          "--direction", "forward", "--reach", "5",      "--offset",
               "0.2",     "--theta-z1", "75",          "--tau",   "90",      "--step", "15"};

Args command(const std::string& name, const std::string& unit, Args settings, const Args& extra) {
  Args args{name, unit};
  args.insert(args.end(), settings.begin(), settings.end());
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Drops an option and its value.
Args without(Args args, const std::string& option) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it == option) {
      args.erase(it, it + 2);
      break;
    }
  }
  return args;
}

struct Refusal {
  Args args;
  std::string message;
};

std::vector<Refusal> refusals() {
  return {
      {command("table", "M1", without(kM1, "--rated"), {"--rated", "2"}),
       "--rated 2 is not allowed for M1: use 1 or 5"},
      {command("table", "MT/M3", without(kMt, "--tau"), {"--tau", "100"}),
       "--tau 100 is not allowed for MT/M3: use 90, 105 or 120"},
      {command("table", "MOB", without(kMt, "--tau"), {"--tau", "29.4"}),
       "--tau 29.4 is not allowed for MOB: use 30 to 130"},
      {command("table", "M4", without(kM4, "--tau"), {"--tau", "100"}),
       "--tau 100 is not allowed for M4: use 80, 90, 95, 105, 110 or 120"},
      {command("table", "M1", kM1, {"--tau", "105"}),
       "--tau 105 is not allowed for M1: its timer angle is fixed at 90"},
      {command("table", "M1", kM1, {"--k0", "2"}),
       "--k0 does not apply to M1: only the ground units M1G, MTG/M3G and M4G have the "
       "factor K0"},
      {command("table", "MT/M3", kMt, {"--theta-z0", "60"}),
       "--theta-z0 does not apply to MT/M3: only the ground units M1G, MTG/M3G and M4G have a "
       "zero-sequence reach angle"},
      {command("table", "M1", kM1, {"--direction", "forward"}),
       "--direction does not apply to M1: only M4 and M4G have a reach direction"},
      {command("table", "M1G", kM1g, {"--offset", "0.1"}),
       "--offset does not apply to M1G: only M4 has an offset reach"},
      {command("table", "M1G", kM1g, {"--reference", "phase-ground"}),
       "--reference does not apply to M1G: the readings of a ground unit are always referred "
       "to V[phi-G]"},
      {command("range", "M1", without(kM1, "--step"), {"--step", "15"}),
       "--step does not apply to range: the angle step is for table and plot"},
      {command("range", "M1", without(kM1, "--step"), {"--reference", "phase-ground"}),
       "--reference does not apply to range: the phase-angle reference is for table and plot"},
      {command("table", "M1", without(kM1, "--reach"), {"--reach", "60"}),
       "--reach 60 is not allowed for M1: use 0.01 to 50 on a 5 A relay"},
      {command("table", "M1", without(kM1, "--reach"), {"--reach", "5,5"}),
       "--reach 5,5 is not a number: use 0.01 to 50 on a 5 A relay"},
      {command("table", "M1", without(kM1, "--reach"), {}),
       "--reach is missing: M1 needs the reach in ohms (use 0.01 to 50 on a 5 A relay)"},
      {command("table", "M1", without(kM1, "--theta-z1"), {"--theta-z1", "44.6"}),
       "--theta-z1 44.6 is not allowed for M1: use 45 to 90"},
      {command("table", "M1", kM1, {"--current", "10.2"}),
       "--current 10.2 is not allowed for M1: use 4.9 to 10.0 (up to 1 % beyond either end is "
       "accepted)"},
      {command("range", "M1", without(kM1, "--step"), {"--current", "0"}),
       "--current 0 is not allowed for M1: use 4.9 to 10.0 (up to 1 % beyond either end is "
       "accepted)"},
      {command("table", "M1", without(kM1, "--step"), {"--step", "7.5"}),
       "--step 7.5 is not allowed for M1: use 5, 10 or 15"},
      {command("table", "M1", without(kM1, "--step"), {}),
       "--step is missing: M1 needs the angle step in degrees (use 5, 10 or 15)"},
      {command("table", "M1", kM1, {"--reference", "ground"}),
       "--reference ground is not a reference: use phase-ground or phase-phase"},
      {command("table", "M1G", without(kM1g, "--k0"), {"--k0", "7.01"}),
       "--k0 7.01 is not allowed for M1G: use 1 to 7"},
      {command("table", "M4", without(kM4, "--offset"), {"--offset", "0.41"}),
       "--offset 0.41 is not allowed for M4: use 0 to 0.4"},
      {command("table", "M4", without(kM4, "--direction"), {}),
       "--direction is missing: M4 needs the reach direction (use forward or reverse)"},
      {command("table", "M4", without(kM4, "--direction"), {"--direction", "sideways"}),
       "--direction sideways is not a direction: use forward or reverse"},
      {command("table", "M2", kM1, {}),
       "unit M2 is not known: use M1, MT/M3, M4, MOB, M1G, MTG/M3G or M4G"},
      {command("table", "M1", kM1, {"--format", "csv", "--encoding", "utf-8"}),
       "--encoding utf-8 does not apply to --format csv: csv and json are always ASCII"},
      {command("table", "M1", kM1, {"--format", "xml"}), "--format: xml not in {text,csv,json}"},
      {{"table"}, "unit is required"},
      {{"M1", "--rated", "5"}, "M1 is not a command: use table, range, plot, plan, sheet or report"},
      {{"--rated", "5"}, "a command is required: table, range, plot, plan, sheet or report"},
  };
}

TEST(CommandLine, RefusalsSayWhatIsAllowedOnOneLineAndWriteNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tvx_refusals_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path absent = dir / "absent.txt";
  const fs::path existing = dir / "existing.txt";
  std::ofstream(existing) << "old table";

  for (const auto& r : refusals()) {
    SCOPED_TRACE(r.message);
    const auto toStandardOutput = runCli(r.args);
    EXPECT_EQ(toStandardOutput.status, 2);
    EXPECT_EQ(toStandardOutput.err, "tvxtest: " + r.message + "\n");
    EXPECT_EQ(toStandardOutput.out, "");
    if (r.args.front() != "table" || r.args.size() < 2) continue;
    for (const fs::path& target : {absent, existing}) {
      Args args = r.args;
      args.insert(args.end(), {"-o", target.string()});
      const auto toFile = runCli(args);
      EXPECT_EQ(toFile.status, 2);
      EXPECT_EQ(toFile.err, "tvxtest: " + r.message + "\n");
    }
    EXPECT_FALSE(fs::exists(absent));
    std::ifstream in(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old table");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
  fs::remove_all(dir);
}

TEST(CommandLine, AnOutputThatCannotBeWrittenFailsWithStatusOne) {
  const auto result = runCli(command("table", "M1", kM1, {"-o", "/nonexistent-dir/sub/m1.txt"}));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "tvxtest: cannot write /nonexistent-dir/sub/m1.txt: No such file or directory\n");
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace tvx
