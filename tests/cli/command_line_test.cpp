/*
 * Runs whole command lines in-process and compares the exit status, standard output and standard
 * error with the texts a user would see. Complete settings for a unit are kept as shared argument
 * lists; small helpers put the command and unit in front, take an option out or append one, so
 * that a case differs from a valid line in what it tests. Status 0 is success, 2 a refusal with
 * nothing on standard output, and 1 a failure such as an output that cannot be written or a range
 * report whose current cannot be used.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "cli_run.h"
#include "support/temp_dir.h"

namespace tvx {
namespace {

using testing::runCli;
using Args = std::vector<std::string>;

// The version line is compared whole but the help by fragments, so its wording can change as long
// as the examples and the commands stay.
TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
  const auto version = runCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("tvxtest ") + TVX_VERSION + "\n");

  const auto help = runCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // The blank after the unit belongs to the search: it keeps "tvxtest table M1 " from being
  // satisfied by an example for M1G.
  for (const char* example : {"tvxtest table M1 ", "tvxtest range M1G ", "tvxtest plot M4 ",
                              "tvxtest record lakeport-4.toml --results "}) {
    EXPECT_NE(help.out.find(example), std::string::npos) << example;
  }
  // Every command is listed with what it does, the bench recorder too.
  for (const char* command : {"table", "range", "plot", "plan", "sheet", "report", "record"}) {
    // The line break and two blanks in front and the blank behind tie the match to the start of a
    // list entry; the same word elsewhere in the help does not count.
    EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  }
  // Each command's own help lists its options and shows its example.
  struct Case {
    const char* command;
    const char* option;
  };
  for (const Case c : {Case{"table", "--format"}, Case{"range", "--current"},
                       Case{"plot", "--mode"}, Case{"record", "--results RESULTS.csv"}}) {
    // No unit is given, so --help has to be handled before the unit is required.
    const auto own = runCli({c.command, "--help"});
    EXPECT_EQ(own.status, 0) << c.command;
    EXPECT_NE(own.out.find(c.option), std::string::npos) << c.command;
    EXPECT_NE(own.out.find(std::string("Example:\n  tvxtest ") + c.command), std::string::npos)
        << c.command;
  }
}

// A range run prints its report even when it fails: the cases with status 1 expect the full text
// on standard output and the reason on standard error.
TEST(CommandLine, RangeOfTheWorkedExamples) {
  struct Case {
    Args args;
    std::string expected;
    // Status 0 and an empty error text are the defaults, so a case that succeeds gives just its
    // arguments and its report.
    int status = 0;
    std::string err = "";  // after "tvxtest: "
  };
  // The figures can be followed by hand. A reach of 1.5 on M1 gives an effective reach of 3.00,
  // twice the setting, while 0.01 on M1G stays 0.01. The pull-back goes down as the current goes
  // up: 0.98 % at 10 A becomes 0.98 x 10 / 4.8 = 2.04 % at 4.8 A. In the last case a tau of 80
  // instead of 90 lifts the peak impedance above the effective reach: 10 / sin 80° = 10.15 ohms.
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
       "Reach pull-back: 2.04 %\n",
       1,
       "--current 4.8 is not allowed for M1: use 4.86 to 10.10"},
      {{"range", "M1G", "--rated", "1", "--reach", "0.01", "--theta-z1", "45", "--theta-z0", "45",
        "--k0", "1"},
       "Acceptable test current (IT) range: 2.0 to 27.5 amps\n"
       "Recommended test current: 27.5 amps\n"
       "Effective test reach: 0.01 ohms\n"
       "Peak impedance: 0.01 ohms\n"},
      {{"range", "M1G", "--rated", "5", "--reach", "0.01", "--theta-z1", "45", "--theta-z0", "45",
        "--k0", "1"},
       // Every current of the range pulls the reach back by 110 % or more.
       "Acceptable test current (IT) range: 10.0 to 20.0 amps\n"
       "Recommended test current: none\n"
       "Effective test reach: 0.01 ohms\n"
       "Peak impedance: 0.01 ohms\n",
       1,
       "M1G has no usable test current with these settings: no current from 10.0 to 20.0 pulls "
       "the reach back by less than 100 %"},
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
    EXPECT_EQ(result.status, c.status) << result.err;
    // The prefix and the line end are added here; a case without an error text must leave standard
    // error entirely empty.
    EXPECT_EQ(result.err, c.err.empty() ? "" : "tvxtest: " + c.err + "\n");
    EXPECT_EQ(result.out, c.expected) << c.args[1];
  }
}

// Settings that table accepts for M1 as they stand. They hold no current, so the recommended one
// is taken and a case can add its own. Range cases take --step out first, because range refuses
// it.
const Args kM1{"--rated", "5", "--reach", "1.5", "--theta-z1", "85", "--step", "15"};
// Used for MT/M3 and for MOB; the cases swap in a tau that the unit does not allow.
const Args kMt{"--rated", "5", "--reach", "5", "--theta-z1", "75", "--tau", "105", "--step", "10"};
const Args kM1g{"--rated",    "5",  "--reach", "2", "--theta-z1", "45",
                "--theta-z0", "45", "--k0",    "1", "--step",     "5"};
const Args kM4{"--rated", "5",          "--direction", "forward", "--reach", "5",      "--offset",
               "0.2",     "--theta-z1", "75",          "--tau",   "90",      "--step", "15"};

// Puts a line together in the order name, unit, settings, extra. Duplicates are not looked for: an
// option that is in both lists appears twice on the line, which has a refusal of its own. To
// change a value, pass the settings through without() first and give the new value in extra.
Args command(const std::string& name, const std::string& unit, Args settings, const Args& extra) {
  Args args{name, unit};
  args.insert(args.end(), settings.begin(), settings.end());
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Drops an option and its value.
Args without(Args args, const std::string& option) {
  // The erase takes two elements, the option and the one after it, so the option must have a value
  // in the list. The loop ends there because erasing invalidates the iterator. An option that is
  // not in the list changes nothing.
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it == option) {
      args.erase(it, it + 2);
      break;
    }
  }
  return args;
}

// The message is the text between the prefix "tvxtest: " and the closing line break, which the
// test adds.
struct Refusal {
  Args args;
  std::string message;
};

// One line with one thing wrong per entry: a value out of range, an option that does not apply to
// the unit or the command, a missing option, an unknown word or no valid command. The messages are
// compared whole, so a change of wording or of an allowed range in the program has to be made here
// too.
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
       "--current 10.2 is not allowed for M1: use 4.86 to 10.10"},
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
      {command("table", "M1", kM1, {"--format", "xml"}),
       "--format xml is not a format: use text, csv or json"},
      {{"table"},
       "the unit is missing: give the unit as the menu names it: M1, MT/M3, M4, MOB, M1G, "
       "MTG/M3G or M4G (any letter case, the slash optional)"},
      {{"M1", "--rated", "5"},
       "M1 is not a command: use table, range, plot, plan, sheet, report or record"},
      {{"--rated", "5"},
       "--rated is not an option of tvxtest: give a command (table, range, plot, plan, sheet, "
       "report or record), --help or --version"},
      {{"--bogus"},
       "--bogus is not an option of tvxtest: give a command (table, range, plot, plan, sheet, "
       "report or record), --help or --version"},
      {{"-v"},
       "-v is not an option of tvxtest: give a command (table, range, plot, plan, sheet, report "
       "or record), --help or --version"},
      {{"--version=2"},
       "--version=2 is not an option of tvxtest: give a command (table, range, plot, plan, "
       "sheet, report or record), --help or --version"},
      {{"--version", "extra"}, "extra is not expected here: --version takes nothing more"},
      {{"--version", "table", "M1"}, "table is not expected here: --version takes nothing more"},
      {{""}, "a command is required: table, range, plot, plan, sheet, report or record"},
      // The bench recorder is listed with the others but needs the terminal.
      {{"record", "plan.toml", "--results", "r.csv"},
       "record takes the terminal and is no batch command: start it as tvxtest record plan.toml "
       "--results r.csv on the terminal"},
  };
}

// Runs each refused line as it is and, for table lines with a unit, again with -o to a file that
// is absent and to one that exists. The refusal has to come before the output is touched, so the
// first must still be absent and the second unchanged.
TEST(CommandLine, RefusalsSayWhatIsAllowedOnOneLineAndWriteNothing) {
  namespace fs = std::filesystem;
  const tvx::testing::TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path absent = dir / "absent.txt";
  const fs::path existing = dir / "existing.txt";
  // The unnamed stream is destroyed at the end of the statement, which closes the file, so the
  // text is in place before the first run.
  std::ofstream(existing) << "old table";

  for (const auto& r : refusals()) {
    SCOPED_TRACE(r.message);
    const auto toStandardOutput = runCli(r.args);
    EXPECT_EQ(toStandardOutput.status, 2);
    EXPECT_EQ(toStandardOutput.err, "tvxtest: " + r.message + "\n");
    EXPECT_EQ(toStandardOutput.out, "");
    // The bare "table" line is left out by its size. front() is valid for each entry, since even
    // the empty command is a list with one element.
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
    // One entry, existing.txt, may remain: a temporary file left behind under another name would
    // make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
}

// The settings are good here, so the failure is status 1 and not the 2 of a refused line. The
// reason after the path is the system's text for a missing directory.
TEST(CommandLine, AnOutputThatCannotBeWrittenFailsWithStatusOne) {
  const auto result = runCli(command("table", "M1", kM1, {"-o", "/nonexistent-dir/sub/m1.txt"}));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "tvxtest: cannot write /nonexistent-dir/sub/m1.txt: No such file or directory\n");
  EXPECT_EQ(result.out, "");
}

// Settings with a range of 10.0 to 20.0 A in which only currents above
// 14.7 A pull the reach back by less than 100 %.
const Args kTinyReach{"--rated", "5", "--reach", "0.01", "--theta-z1", "90"};
// Settings without any such current.
const Args kNoCurrent{"--rated",    "5",  "--reach", "0.01", "--theta-z1", "45",
                      "--theta-z0", "45", "--k0",    "1",    "--step",     "5"};

// Covers how values are read: empty, absent, repeated and oddly written ones, and currents judged
// by their pull-back. The same bad current is status 2 for table, which prints nothing, and status
// 1 for range, which still gives its report.
TEST(CommandLine, EveryValueIsReadOneWayAndEveryRefusalSaysWhy) {
  // The parts are joined in the order of the fields. An empty string as the value is a different
  // case from an absent one: it is passed on as an empty argument. The spelling "--current="
  // reaches the same refusal with the empty value joined to the option.
  struct Case {
    std::string command;
    std::string unit;
    Args settings;
    std::string option;
    std::optional<std::string> value;  // absent: the option ends the line
    int status;
    std::string message;  // after "tvxtest: "
  };
  // Never written: every case is refused before.
  const Args kM4Plot = command("-o", "/nonexistent-dir/m4.png", kM4, {});
  // These limits go with kM1 and are a little wider than the range of 4.9 to 10.0 that its report
  // prints.
  const std::string currentChoices = "use 4.86 to 10.10";
  // With kTinyReach the lower limit comes from the pull-back and not from the range: 14.7 A is
  // still refused, so the choices start one hundredth higher.
  const std::string tinyChoices = "use 14.71 to 20.20";
  // The cases for kTinyReach show which reason wins. Both 9.9 and 20.3 lie outside 14.71 to 20.20,
  // but 9.9 is refused for its pull-back and 20.3 as not allowed for the unit.
  const Case cases[] = {
      // An empty value is a missing value, never 0.
      {"table", "M4", without(kM4, "--offset"), "--offset", "", 2,
       "--offset \"\" is empty: give the offset reach as a fraction of the reach (M4): 0 to 0.4"},
      {"table", "M1", kM1, "--current", " ", 2,
       "--current \" \" is empty: give the test current, amps (default: the recommended current)"},
      {"table", "M1", kM1, "--offset", "", 2,
       "--offset \"\" is empty: give the offset reach as a fraction of the reach (M4): 0 to 0.4"},
      {"range", "M1", without(kM1, "--step"), "--current=", std::nullopt, 2,
       "--current \"\" is empty: give the test current, amps, to see its pull-back and whether it "
       "is acceptable"},
      {"table", "M1", kM1, "-o", "", 2,
       "-o \"\" is empty: give the file to write (standard output when absent or -)"},
      {"table", "", kM1, "", std::nullopt, 2,
       "the unit is empty: give the unit as the menu names it: M1, MT/M3, M4, MOB, M1G, MTG/M3G or "
       "M4G (any letter case, the slash optional)"},
      {"table", "M1", without(kM1, "--rated"), "--rated", std::nullopt, 2,
       "--rated has no value: give the rated current of the relay, amps: 1 or 5"},
      // The dialog's number rule for every option.
      {"table", "M1", without(kM1, "--rated"), "--rated", "0x5", 2,
       "--rated 0x5 is not a number: use 1 or 5"},
      {"plot", "M4", kM4Plot, "--mode", "0xc", 2, "--mode 0xc is not a number: use 12, 11, 9 or 2"},
      {"plot", "M4", kM4Plot, "--mode", "7", 2,
       "--mode 7 is not a graphics mode: use 12, 11, 9 or 2"},
      {"table", "M1", kM1, "--current", "1e-45", 2,
       "--current 1e-45 is not allowed for M1: " + currentChoices},
      // A current that pulls the reach back by 100 % or more.
      {"table", "M1", kTinyReach, "--current", "9.9", 2,
       "--current 9.9 pulls the reach back by 100 % or more: " + tinyChoices},
      {"table", "M1", kTinyReach, "--current", "14.7", 2,
       "--current 14.7 pulls the reach back by 100 % or more: " + tinyChoices},
      {"table", "M1", kTinyReach, "--current", "20.3", 2,
       "--current 20.3 is not allowed for M1: " + tinyChoices},
      {"table", "M4", command("--reach", "0.2", without(without(kM4, "--offset"), "--reach"), {}),
       "--offset", "0.01", 2,
       "M4 has no usable test current with these settings: no current from 10.0 to 20.0 pulls the "
       "offset reach back by less than 100 %"},
      {"table", "M1G", kNoCurrent, "", std::nullopt, 2,
       "M1G has no usable test current with these settings: no current from 10.0 to 20.0 pulls "
       "the reach back by less than 100 %"},
      // `range` reports such a current, says why and fails.
      {"range", "M1", without(kM1, "--step"), "--current", "1e-45", 1,
       "--current 1e-45 is not allowed for M1: " + currentChoices},
      {"range", "M1", without(kM1, "--step"), "--current", "0", 1,
       "--current 0 is not allowed for M1: " + currentChoices},
      {"range", "M1", kTinyReach, "--current", "9.9", 1,
       "--current 9.9 pulls the reach back by 100 % or more: " + tinyChoices},
      {"range", "M1G", without(kNoCurrent, "--step"), "", std::nullopt, 1,
       "M1G has no usable test current with these settings: no current from 10.0 to 20.0 pulls "
       "the reach back by less than 100 %"},
      // What the argument library would have said in its own words.
      {"table", "M1", kM1, "--format", "xml", 2,
       "--format xml is not a format: use text, csv or json"},
      {"table", "M1", kM1, "--encoding", "latin1", 2,
       "--encoding latin1 is not an encoding: use cp437 or utf-8"},
      {"table", "M1", kM1, "--bogus", "1", 2,
       "--bogus is not an option of table: tvxtest table --help lists them"},
      {"range", "M1", without(kM1, "--step"), "-x", std::nullopt, 2,
       "-x is not an option of range: tvxtest range --help lists them"},
      {"table", "M1", kM1, "--reach", "2", 2, "--reach is given twice: give each option once"},
      {"table", "M1", kM1, "extra", std::nullopt, 2,
       "extra is not expected here: table takes one unit and options (tvxtest table --help lists "
       "them)"},
      {"table", "M1", kM1, "--", "range", 2,
       "range is not expected here: table takes one unit and options (tvxtest table --help lists "
       "them)"},
      {"plot", "M4", kM4, "", std::nullopt, 2,
       "--output is missing: give the picture to write: FILE.png or FILE.svg"},
  };
  for (const auto& c : cases) {
    Args args{c.command};
    // The unit is left out only when it is empty and an option is given. The case with neither is
    // the one that must pass an empty unit as an argument.
    if (!c.unit.empty() || c.option.empty()) args.push_back(c.unit);
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    if (!c.option.empty()) args.push_back(c.option);
    if (c.value) args.push_back(*c.value);
    SCOPED_TRACE(c.message);
    const auto result = runCli(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, "tvxtest: " + c.message + "\n");
    if (c.status == 2) {
      EXPECT_EQ(result.out, "");
    }
    // The range report never shows a figure that is not one.
    EXPECT_EQ(result.out.find("INF"), std::string::npos) << result.out;
    // A range line that fails still starts with its report. Searching backwards from position 0
    // can match only at the start, so rfind serves as a starts-with test.
    if (c.command == "range" && c.status == 1) {
      EXPECT_EQ(result.out.rfind("Acceptable test current (IT) range: ", 0), 0u) << result.out;
    }
  }
}

// The value 1e-45 is near the smallest positive float, where dividing by it overflows to infinity,
// so the report has to fall back on words there just as it does for zero.
TEST(CommandLine, RangeGivesNoPullBackFigureForACurrentOfZeroOrLess) {
  // The figure is shown for a usable current and for a positive one that is
  // refused; never a negative or infinite one.
  const struct {
    const char* current;
    const char* pullBack;
  } cases[] = {
      {"-0", "100 % or more"},    {"-5", "100 % or more"},     {"0", "100 % or more"},
      {"1e-45", "100 % or more"}, {"-1e-45", "100 % or more"}, {"4.8", "2.04 %"},
      {"10", "0.98 %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    const auto result =
        runCli(command("range", "M1", without(kM1, "--step"), {"--current", c.current}));
    // The line breaks on both sides make this a match of the whole line, so a longer figure that
    // merely contains the expected one does not pass.
    EXPECT_NE(result.out.find(std::string("\nReach pull-back: ") + c.pullBack + "\n"),
              std::string::npos)
        << result.out;
    // Only 10 A is a usable current here. 4.8 A gets its figure of 2.04 % and is refused all the
    // same, since the limits start at 4.86.
    if (std::string(c.current) == "10") {
      EXPECT_EQ(result.status, 0);
      continue;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind(
                  std::string("tvxtest: --current ") + c.current + " is not allowed for M1: ", 0),
              0u)
        << result.err;
  }
}

TEST(CommandLine, ValuesAreReadAsTheDialogReadsThem) {
  // Words in any letter case, numbers by the dialog's rule.
  const auto csv = runCli(command("table", "M1", kM1, {"--format", "CSV"}));
  EXPECT_EQ(csv.status, 0) << csv.err;
  // The start of the text shows that CSV in capitals was taken as the format csv and neither
  // refused nor ignored.
  EXPECT_EQ(csv.out.rfind("# unit,M1", 0), 0u) << csv.out.substr(0, 40);
  // The same five values in other spellings: 5.0 is 5, 15e-1 with its leading blank is 1.5, +85 is
  // 85, 1.5E1 is 15 and 1e1 is 10. They are given in place of kM1, which already holds the plain
  // spellings.
  const auto numbers = runCli(command("table", "M1",
                                      {"--rated", "5.0", "--reach", " 15e-1", "--theta-z1", "+85",
                                       "--step", "1.5E1", "--current", "1e1"},
                                      {}));
  const auto plain = runCli(command(
      "table", "M1",
      {"--rated", "5", "--reach", "1.5", "--theta-z1", "85", "--step", "15", "--current", "10"},
      {}));
  EXPECT_EQ(numbers.status, 0) << numbers.err;
  // Whole tables are compared, so a value read differently shows as soon as it changes one printed
  // figure.
  EXPECT_EQ(numbers.out, plain.out);
  // The recommended current is the default, and is the one the dialog shows.
  const auto mt = runCli({"range", "MT/M3", "--rated", "1", "--reach", "90", "--theta-z1", "75",
                          "--tau", "90", "--current", "0.6"});
  // 0.6 is the recommended current as it is printed, with one decimal. Typing that figure back has
  // to be accepted.
  EXPECT_EQ(mt.status, 0) << mt.err;
  EXPECT_NE(mt.out.find("Recommended test current: 0.6 amps\n"), std::string::npos) << mt.out;
  EXPECT_NE(mt.out.find("Test current: 0.6 amps, acceptable\n"), std::string::npos) << mt.out;
}

// A stream whose every write fails, as a full disk does.
struct FailingOutput : std::streambuf {
  // No buffer area is set up, so a single character written ends up here, and the end-of-file
  // result reports the failure.
  int overflow(int) override { return traits_type::eof(); }
  // Strings arrive here. Taking 0 of the characters makes the stream go bad, which is what the
  // command line has to notice.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLine, HelpThatCannotBeWrittenFailsAndHelpFitsEightyColumns) {
  for (const Args& args :
       {Args{"--help"}, Args{"--version"}, Args{"table", "--help"}, Args{"plot", "M1", "--help"}}) {
    // runCli cannot be used for this, as it collects the output in a string stream that takes
    // whatever is written.
    FailingOutput full;
    std::ostream out(&full);
    std::ostringstream err;
    platform::SystemDevices devices{platform::PrinterSettings{}};
    // Help and version have nothing to do but print, so the failed write itself has to become
    // status 1 instead of passing as success.
    EXPECT_EQ(cli::runCommandLine(args, {out, err, testing::kCliToday}, devices), 1) << args[0];
    EXPECT_EQ(err.str(), "tvxtest: cannot write the standard output\n") << args[0];
  }
  for (const Args& args :
       {Args{"--help"}, Args{"table", "--help"}, Args{"range", "--help"}, Args{"plot", "--help"}}) {
    const auto help = runCli(args);
    EXPECT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
      // The size counts bytes, so a character beyond ASCII would count as more than one column.
      // getline has taken the line break off, which leaves the full 80 for text.
      EXPECT_LE(line.size(), 80u) << line;
    }
  }
}

}  // namespace
}  // namespace tvx
