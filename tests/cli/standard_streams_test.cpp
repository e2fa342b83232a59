/*
 * Runs the program through runCli with - in place of file names and checks the exit status, the
 * output streams and the files made. Output to - must match what the same command writes to a
 * file, and input from - must give the same result as the file it replaces. Further tests fix when
 * --format is needed or clashes with a file name, and that JSON output begins with its version.
 * PlanFiles prepares the plan and a results file with one measured value that the tests share.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_run.h"
#include "plan/plan_text.h"
#include "support/temp_dir.h"

namespace tvx {
namespace {

using testing::readFile;
using testing::runCli;
using testing::TempDir;
using testing::writeFile;

const std::vector<std::string> kM1Table = {"table",      "M1", "--rated",   "5", "--reach", "5",
                                           "--theta-z1", "75", "--current", "5", "--step",  "15"};
const std::vector<std::string> kM1Plot = {"plot",       "M1", "--rated",   "5", "--reach", "5",
                                          "--theta-z1", "75", "--current", "5", "--step",  "15"};

// Takes the command by value and appends to that copy, so the shared constants above stay as they
// are for the next case.
std::vector<std::string> with(std::vector<std::string> command,
                              const std::vector<std::string>& more) {
  command.insert(command.end(), more.begin(), more.end());
  return command;
}

// A plan, its blank CSV sheet and results with one measured value, as files.
struct PlanFiles {
  // Has to come first: plan and results are built from it, and members are initialized in the
  // order they are declared.
  TempDir dir;
  std::string plan = dir / "plan.toml";
  std::string results = dir / "results.csv";
  std::string planText = testing::kPlanHead + testing::kM1Unit;
  std::string resultsText;

  // The program writes the sheet itself, so its rows fit the plan. One row then gets a measured
  // value, and the changed text replaces the blank sheet for the report command to read.
  PlanFiles() {
    writeFile(plan, planText);
    EXPECT_EQ(runCli({"sheet", plan, "-o", results}).status, 0);
    // The first testable row measured at its nominal voltage.
    std::istringstream sheet(readFile(results));
    bool measured = false;
    for (std::string line; std::getline(sheet, line);) {
      // getline takes away the LF and leaves the CR; both come back when the line is added to
      // resultsText.
      line.pop_back();  // CR
      // Starting with one empty field makes seven commas give eight fields, blank ones at the end
      // included.
      std::vector<std::string> fields(1);
      for (char ch : line) {
        if (ch == ',') {
          fields.emplace_back();
        } else {
          fields.back().push_back(ch);
        }
      }
      // unit,alpha,beta,nominal,low,high,measured,measured-at
      if (!measured && fields.size() == 8 && fields[3] != "nominal" && fields[3] != "0.00") {
        // The last two fields are blank, so the line ends in ",," and the value goes before the
        // final comma: "50.00,47.22,52.19,," becomes "50.00,47.22,52.19,50.00,".
        line.insert(line.size() - 1, fields[3]);
        measured = true;
      }
      resultsText += line + "\r\n";
    }
    // Fails when the sheet had no row with a nominal voltage other than 0.00, since the results
    // would then still be blank.
    EXPECT_TRUE(measured);
    writeFile(results, resultsText);
  }
};

TEST(StandardStreams, DashIsStandardOutputForEveryCommandThatWritesAFile) {
  PlanFiles f;
  // What -o - gives is what the same command writes to a file.
  const struct {
    std::vector<std::string> toFile;  // with -o FILE appended
    std::string file;
    // A file name can show the form by its ending, which - cannot, so --format takes its place. It
    // is empty for the plain table, which has a default form, and where toFile already holds the
    // option.
    std::vector<std::string> format;  // what -o - needs in place of the name
  } cases[] = {
      {kM1Table, "m1.txt", {}},
      {with(kM1Table, {"--format", "csv"}), "m1.csv", {}},
      {with(kM1Table, {"--format", "json"}), "m1.json", {}},
      {kM1Plot, "m1.png", {"--format", "png"}},
      {kM1Plot, "m1.svg", {"--format", "SVG"}},
      {{"sheet", f.plan}, "sheet.csv", {"--format", "csv"}},
      {{"sheet", f.plan, "--decimal-comma"}, "sheet-dc.csv", {"--format", "csv"}},
      {{"sheet", f.plan}, "sheet.pdf", {"--format", "pdf"}},
      {{"report", f.plan, "--results", f.results}, "report.json", {"--format", "json"}},
      {{"report", f.plan, "--results", f.results}, "report.pdf", {"--format", "pdf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = f.dir / c.file;
    const testing::CliResult toFile = runCli(with(c.toFile, {"-o", path}));
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    std::vector<std::string> toStandardOutput = with(c.toFile, {"-o", "-"});
    toStandardOutput = with(toStandardOutput, c.format);
    const testing::CliResult shown = runCli(toStandardOutput);
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    const std::string written = readFile(path);
    // An empty file would equal an empty output and prove nothing.
    ASSERT_FALSE(written.empty());
    if (c.file.ends_with(".pdf")) {
      // A PDF carries the time it was made; the pages are the same.
      EXPECT_EQ(shown.out.substr(0, 5), "%PDF-");
      EXPECT_EQ(shown.out.size(), written.size());
    } else {
      EXPECT_EQ(shown.out, written);
    }
    // Had - been taken for an ordinary name, the file would have appeared in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("-")) << "a file named - was made";
  }
}

TEST(StandardStreams, DashIsStandardInputForAPlanOrAResultsFile) {
  PlanFiles f;
  const struct {
    const char* what;
    std::vector<std::string> fromFiles;
    std::vector<std::string> fromInput;
    std::string input;
  } cases[] = {
      {"plan", {"plan", f.plan}, {"plan", "-"}, f.planText},
      {"sheet",
       {"sheet", f.plan, "-o", "-", "--format", "csv"},
       {"sheet", "-", "-o", "-", "--format", "csv"},
       f.planText},
      {"report's plan",
       {"report", f.plan, "--results", f.results, "-o", "-", "--format", "json"},
       {"report", "-", "--results", f.results, "-o", "-", "--format", "json"},
       f.planText},
      {"report's results",
       {"report", f.plan, "--results", f.results, "-o", "-", "--format", "json"},
       {"report", f.plan, "--results", "-", "-o", "-", "--format", "json"},
       f.resultsText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::CliResult fromFiles = runCli(c.fromFiles);
    // The second argument says that the output is not a UTF-8 terminal; the third is the text that
    // standard input holds.
    const testing::CliResult fromInput = runCli(c.fromInput, false, c.input);
    ASSERT_EQ(fromFiles.status, 0) << fromFiles.err;
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    // The same output, the input named as what it is.
    std::string expected = fromFiles.out;
    // The input's text tells which file it stands in for, and so which path the output made from
    // files may mention.
    const std::string& replaced = c.input == f.planText ? f.plan : f.results;
    // Replaces each mention of the path. The search begins again from the front each time and ends
    // because "standard input" does not contain the path.
    for (std::size_t at; (at = expected.find(replaced)) != std::string::npos;)
      expected.replace(at, replaced.size(), "standard input");
    EXPECT_EQ(fromInput.out, expected);
  }
  // A plan refused from standard input is named so.
  const testing::CliResult bad = runCli({"plan", "-"}, false, "[relay]\nstation = 4\n");
  EXPECT_EQ(bad.status, 2);
  // rfind with position 0 can match at the very start alone, so this tests for a prefix.
  EXPECT_EQ(bad.err.rfind("tvxtest: standard input:", 0), 0u) << bad.err;
}

// A known ending has to agree with --format, in capitals too, as .CSV shows. An unknown ending
// such as .dat, or none, leaves the choice to --format. With -o - the picture, the sheet and the
// report need --format, as there is no name to go by.
TEST(StandardStreams, FormatNamesTheFormOnlyWhereTheNameDoesNot) {
  PlanFiles f;
  const std::string out = f.dir / "out";
  const struct {
    std::vector<std::string> command;
    std::string says;  // empty: written
  } cases[] = {
      {with(kM1Table, {"-o", out + ".csv", "--format", "csv"}), ""},
      {with(kM1Table, {"-o", out + ".dat", "--format", "json"}), ""},
      {with(kM1Table, {"-o", out + ".CSV", "--format", "json"}),
       "--format json disagrees with -o " + out + ".CSV: give a name ending in .json"},
      {with(kM1Table, {"-o", out + ".txt", "--format", "csv"}),
       "--format csv disagrees with -o " + out + ".txt"},
      {with(kM1Table, {"-o", out + ".pdf", "--format", "text"}),
       "--format text disagrees with -o " + out + ".pdf: give a name ending in .txt"},
      {with(kM1Plot, {"-o", out + ".png", "--format", "svg"}),
       "--format svg disagrees with -o " + out + ".png"},
      {with(kM1Plot, {"-o", out, "--format", "png"}), ""},
      {with(kM1Plot, {"-o", "-"}),
       "-o - needs the form of the picture: add --format png or --format svg"},
      {with(kM1Plot, {"-o", out + ".png", "--format", "pdf"}),
       "--format pdf is not a form of the picture: use png or svg"},
      {{"sheet", f.plan, "-o", "-"},
       "-o - needs the form of the sheet: add --format pdf or --format csv"},
      {{"sheet", f.plan, "-o", out + ".pdf", "--format", "csv"},
       "--format csv disagrees with -o " + out + ".pdf"},
      {{"sheet", f.plan, "-o", "-", "--format", "pdf", "--decimal-comma"},
       "--decimal-comma does not apply to -: it is for the CSV sheet"},
      {{"sheet", f.plan, "-o", out + ".csv", "--format", "json"},
       "--format json is not a form of the sheet: use pdf or csv"},
      {{"report", f.plan, "--results", f.results, "-o", "-"},
       "-o - needs the form of the report: add --format pdf or --format json"},
      {{"report", f.plan, "--results", f.results, "-o", out + ".json", "--format", "pdf"},
       "--format pdf disagrees with -o " + out + ".json"},
      {{"report", "-", "--results", "-", "-o", out + ".json"},
       "the plan and --results cannot both be - (standard input)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command[0] + " " + c.command[c.command.size() - 1]);
    // The first case writes out.csv, which the check for left-over files below would blame on a
    // refused command. The other accepted cases write out.dat and out, which that check does not
    // look for.
    std::filesystem::remove_all(f.dir / "out.csv");
    const testing::CliResult r = runCli(c.command, false, f.planText);
    if (c.says.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 2);
    // The text in says is the beginning of the message, so what follows it is left open.
    EXPECT_EQ(r.err.rfind("tvxtest: " + c.says, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    // A refused command must not leave a file behind, whether under the name it was given or under
    // another ending used above.
    for (const char* ending : {".csv", ".pdf", ".png", ".txt", ".json", ".CSV"})
      EXPECT_FALSE(std::filesystem::exists(out + ending)) << ending;
  }
}

TEST(StandardStreams, EveryJsonOutputStartsWithItsFormatVersion) {
  PlanFiles f;
  const std::vector<std::vector<std::string>> commands = {
      with(kM1Table, {"--format", "json"}),
      {"report", f.plan, "--results", f.results, "-o", "-", "--format", "json"},
  };
  for (const auto& command : commands) {
    const testing::CliResult r = runCli(command);
    ASSERT_EQ(r.status, 0) << r.err;
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
    // name, and begin() would then not tell which key was written first.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(r.out);
    ASSERT_FALSE(json.empty()) << command[0];
    EXPECT_EQ(json.begin().key(), "format") << command[0];
    EXPECT_EQ(json.begin().value(), 1) << command[0];
  }
}

}  // namespace
}  // namespace tvx
