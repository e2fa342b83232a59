#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_run.h"
#include "plan/bad_plans.h"
#include "plan/plan_text.h"
#include "support/temp_dir.h"

namespace tvx {
namespace {

using testing::readFile;
using testing::runCli;
using testing::TempDir;
using testing::writeFile;

// The row lines of a table file: after the column rule, up to the form feed.
std::vector<std::vector<std::string>> tableRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  bool inRows = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "\f") break;
    if (inRows) {
      std::istringstream fields(line);
      std::vector<std::string> row;
      for (std::string f; fields >> f;)
        if (f != "-") row.push_back(f);
      rows.push_back(row);
    }
    if (line.find("\xC4\xC4\xC4\xC4\xC4\xC4") != std::string::npos) inRows = true;
  }
  return rows;
}

std::vector<std::string> csvFields(const std::string& line, char separator) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
    } else if (ch == separator && !quoted) {
      out.emplace_back();
    } else if (ch != '\r') {
      out.back() += ch;
    }
  }
  return out;
}

TEST(PlanCommands, ABadPlanIsRefusedAtItsLineWithStatus2AndNothingWritten) {
  TempDir dir;
  const std::string plan = dir / "plan.toml";
  writeFile(dir / "results.csv", "unit,alpha,beta,nominal,low,high,measured\n");
  for (const testing::BadPlan& c : testing::badPlans()) {
    SCOPED_TRACE(c.what);
    writeFile(plan, c.text);
    // The message names the file as it was given.
    const std::string start = "tvxtest: " + plan + c.start.substr(std::string("plan.toml").size());
    const std::vector<std::vector<std::string>> commands = {
        {"plan", plan},
        {"sheet", plan, "-o", dir / "sheet.csv"},
        {"sheet", plan, "-o", dir / "sheet.pdf"},
        {"report", plan, "--results", dir / "results.csv", "-o", dir / "report.pdf"}};
    for (const auto& command : commands) {
      const testing::CliResult r = runCli(command);
      EXPECT_EQ(r.status, 2) << command[0];
      EXPECT_EQ(r.err.substr(0, start.size()), start) << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
      EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "sheet.csv"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sheet.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "report.pdf"));
  }
}

TEST(PlanCommands, TheSheetOfEveryUnitHoldsExactlyTheRowsOfItsTable) {
  TempDir dir;
  const std::vector<testing::UnitSpec> units = testing::sevenUnits();
  writeFile(dir / "plan.toml", testing::planText(units));
  for (const bool decimalComma : {false, true}) {
    std::vector<std::string> command = {"sheet", dir / "plan.toml", "-o", dir / "sheet.csv"};
    if (decimalComma) command.push_back("--decimal-comma");
    ASSERT_EQ(runCli(command).status, 0);
    const char separator = decimalComma ? ';' : ',';
    std::istringstream sheet(readFile(dir / "sheet.csv"));
    std::string line;
    std::getline(sheet, line);
    EXPECT_EQ(csvFields(line, separator),
              (std::vector<std::string>{"unit", "alpha", "beta", "nominal", "low", "high",
                                        "measured", "measured-at"}));
    for (const testing::UnitSpec& unit : units) {
      SCOPED_TRACE(unit.name);
      const testing::CliResult table = runCli(testing::tableArguments(unit));
      ASSERT_EQ(table.status, 0) << table.err;
      const auto rows = tableRows(table.out);
      ASSERT_GT(rows.size(), 6u);
      for (const std::vector<std::string>& row : rows) {
        ASSERT_TRUE(std::getline(sheet, line));
        std::vector<std::string> f = csvFields(line, separator);
        ASSERT_EQ(f.size(), 8u) << line;
        EXPECT_EQ(f[0], unit.name);
        EXPECT_EQ(f[6], "");
        EXPECT_EQ(f[7], "");
        if (decimalComma)
          for (std::string& field : f) std::replace(field.begin(), field.end(), ',', '.');
        // alpha, nominal, low, high and, with the phase-ground reference, beta.
        std::vector<std::string> printed = {f[1], f[3], f[4], f[5]};
        if (!f[2].empty()) printed.push_back(f[2]);
        EXPECT_EQ(printed, row) << line;
      }
    }
    EXPECT_FALSE(std::getline(sheet, line)) << line;
  }
}

TEST(PlanCommands, TheReportJsonHoldsEveryVerdictAndNamesItsSources) {
  TempDir dir;
  const std::vector<testing::UnitSpec> units = testing::sevenUnits();
  writeFile(dir / "plan.toml", testing::planText({units[0], units[4]}));
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", dir / "sheet.csv"}).status, 0);
  // Fill in the measured column: the low end on one row, just above the
  // high end on the next, nothing on the third.
  std::istringstream sheet(readFile(dir / "sheet.csv"));
  std::string results, line;
  std::vector<std::string> expected;
  int n = 0;
  while (std::getline(sheet, line)) {
    line.pop_back();  // CR
    if (n++ == 0) {
      results += line + "\n";
      continue;
    }
    const std::vector<std::string> f = csvFields(line, ',');
    std::string measured;
    std::string verdict = "not tested";
    if (f[3] == "0.00") {
      verdict = "not testable";
    } else if (n % 3 == 0) {
      measured = f[4];
      verdict = "PASS";
    } else if (n % 3 == 1) {
      measured = std::to_string(std::stod(f[5]) + 0.01).substr(0, f[5].size());
      verdict = "FAIL";
    }
    expected.push_back(verdict);
    // Before the empty measured-at.
    results += line.substr(0, line.size() - 1) + measured + ",\n";
  }
  writeFile(dir / "results.csv", results);
  const testing::CliResult r = runCli(
      {"report", dir / "plan.toml", "--results", dir / "results.csv", "-o", dir / "report.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json report = nlohmann::json::parse(readFile(dir / "report.json"));
  EXPECT_EQ(report["program"]["name"], "tvxtest");
  EXPECT_EQ(report["program"]["version"], TVX_VERSION);
  EXPECT_EQ(report["files"]["plan"]["name"], dir / "plan.toml");
  EXPECT_EQ(report["relay"]["serial"], "TVX-0425-1187");
  EXPECT_EQ(report["test"]["tester"], "R. Okafor");
  std::vector<std::string> verdicts;
  int passed = 0, failed = 0;
  for (const auto& unit : report["units"]) {
    for (const auto& row : unit["rows"]) {
      verdicts.push_back(row["verdict"]);
      passed += row["verdict"] == "PASS";
      failed += row["verdict"] == "FAIL";
      if (row["verdict"] == "PASS" || row["verdict"] == "FAIL") {
        EXPECT_EQ(row["measured"].get<double>(), std::stod(row["measuredText"].get<std::string>()));
        EXPECT_TRUE(row["deviationPercent"].is_number());
      }
    }
    EXPECT_EQ(unit["verdict"], "FAIL");
  }
  EXPECT_EQ(verdicts, expected);
  EXPECT_EQ(report["summary"]["verdict"], "FAIL");
  EXPECT_EQ(report["summary"]["counts"]["passed"], passed);
  EXPECT_EQ(report["summary"]["counts"]["failed"], failed);
  EXPECT_EQ(report["units"][1]["settings"]["k0"], 3.2);
  // The digests are those of the files as read.
  for (const char* which : {"plan", "results"}) {
    const std::string path = report["files"][which]["name"];
    FILE* sum = ::popen(("sha256sum '" + path + "'").c_str(), "r");
    char digest[65] = {};
    ASSERT_EQ(std::fread(digest, 1, 64, sum), 64u);
    ::pclose(sum);
    EXPECT_EQ(report["files"][which]["sha256"], digest) << which;
  }
}

TEST(PlanCommands, ResultsForOtherSettingsAreRefusedAndNothingIsWritten) {
  TempDir dir;
  writeFile(dir / "plan.toml", testing::kPlanHead + testing::kM1Unit);
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", dir / "sheet.csv"}).status, 0);
  // The same unit at another reach: the ranges printed differ.
  std::string other = testing::kPlanHead + testing::kM1Unit;
  other.replace(other.find("reach = 5"), 9, "reach = 5.1");
  writeFile(dir / "other.toml", other);
  const testing::CliResult r = runCli(
      {"report", dir / "other.toml", "--results", dir / "sheet.csv", "-o", dir / "report.pdf"});
  EXPECT_EQ(r.status, 2);
  // Line 2 is a row of 0.00 V at either reach; line 3 differs.
  const std::string start = "tvxtest: " + dir / "sheet.csv" + ":3: Zone 1 phase at alpha +0.0";
  EXPECT_EQ(r.err.substr(0, start.size()), start);
  EXPECT_NE(r.err.find("the sheet was made from other settings"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "report.pdf"));
}

TEST(PlanCommands, RefusesOutputsItCannotWrite) {
  TempDir dir;
  writeFile(dir / "plan.toml", testing::kPlanHead + testing::kM1Unit);
  const std::string plan = dir / "plan.toml";
  const struct {
    std::vector<std::string> command;
    std::string message;
  } cases[] = {
      {{"sheet", plan, "-o", dir / "sheet.txt"},
       "tvxtest: -o " + dir / "sheet.txt" +
           " is not a sheet file: use a name ending in .pdf or .csv"},
      {{"sheet", plan, "-o", dir / "sheet.pdf", "--decimal-comma"},
       "tvxtest: --decimal-comma does not apply to " + dir / "sheet.pdf" +
           ": it is for the CSV sheet"},
      {{"report", plan, "--results", dir / "none.csv", "-o", dir / "r.json"},
       "tvxtest: cannot read " + dir / "none.csv" + ": No such file or directory"},
      {{"report", plan, "--results", dir / "plan.toml", "-o", dir / "r.csv"},
       "tvxtest: -o " + dir / "r.csv" +
           " is not a report file: use a name ending in .pdf or .json"},
      {{"plan", dir / "missing.toml"},
       "tvxtest: cannot read " + dir / "missing.toml" + ": No such file or directory"},
      {{"plan", dir.path().string()},
       "tvxtest: cannot read " + dir.path().string() + ": Is a directory"},
  };
  for (const auto& c : cases) {
    const testing::CliResult r = runCli(c.command);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.message + "\n");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // A pipe nobody writes to is refused at once rather than waited on.
  const std::string fifo = dir / "fifo.toml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const testing::CliResult r = runCli({"plan", fifo});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tvxtest: cannot read " + fifo + ": it is not a file (a device or a pipe)\n");
}

TEST(PlanCommands, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
  TempDir dir;
  const std::string planText = testing::kPlanHead + testing::kM1Unit;
  // A plan under a sheet's name, and links to the plan and to the results.
  writeFile(dir / "pc.csv", planText);
  writeFile(dir / "plan.toml", planText);
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", dir / "r.csv"}).status, 0);
  const std::string resultsText = readFile(dir / "r.csv");
  std::filesystem::create_symlink(dir / "plan.toml", dir / "link.csv");
  std::filesystem::create_symlink(dir / "plan.toml", dir / "link.pdf");
  std::filesystem::create_symlink(dir / "r.csv", dir / "r.pdf");
  const struct {
    std::vector<std::string> command;
    std::string message;
  } cases[] = {
      {{"sheet", dir / "pc.csv", "-o", dir / "pc.csv"},
       "-o " + dir / "pc.csv" + " is the plan " + dir / "pc.csv"},
      {{"sheet", dir / "plan.toml", "-o", dir / "link.csv", "--force"},
       "-o " + dir / "link.csv" + " is the plan " + dir / "plan.toml"},
      {{"sheet", dir / "plan.toml", "-o", dir / "link.pdf"},
       "-o " + dir / "link.pdf" + " is the plan " + dir / "plan.toml"},
      {{"report", dir / "plan.toml", "--results", dir / "r.csv", "-o", dir / "link.pdf"},
       "-o " + dir / "link.pdf" + " is the plan " + dir / "plan.toml"},
      {{"report", dir / "plan.toml", "--results", dir / "r.csv", "-o", dir / "r.pdf"},
       "-o " + dir / "r.pdf" + " is the results file " + dir / "r.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command.back());
    const testing::CliResult r = runCli(c.command);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("tvxtest: " + c.message + ": ", 0), 0u) << r.err;
  }
  EXPECT_EQ(readFile(dir / "pc.csv"), planText);
  EXPECT_EQ(readFile(dir / "plan.toml"), planText);
  EXPECT_EQ(readFile(dir / "r.csv"), resultsText);
}

TEST(PlanCommands, ASheetReplacesMeasuredValuesOnlyWithForce) {
  TempDir dir;
  writeFile(dir / "plan.toml", testing::kPlanHead + testing::kM1Unit);
  const std::string sheet = dir / "filled.csv";
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", sheet}).status, 0);
  const std::string blank = readFile(sheet);
  // A blank results file, or any other file, is replaced as before.
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", sheet}).status, 0);
  writeFile(sheet, "not a results file\n");
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", sheet}).status, 0);
  EXPECT_EQ(readFile(sheet), blank);

  // Two rows measured: the first and the last line's measured column.
  std::string filled = blank;
  filled.insert(filled.find("\r\n", filled.find('\n') + 1) - 1, "41.5");
  filled.insert(filled.size() - 3, "12");
  writeFile(sheet, filled);
  for (const std::string& output : {sheet, dir / "filled.pdf"}) {
    if (output != sheet) std::filesystem::create_symlink(sheet, output);
    const testing::CliResult r = runCli({"sheet", dir / "plan.toml", "-o", output});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tvxtest: -o " + output +
                         " is a results file with 2 measured values: the blank sheet would "
                         "replace them; give another output name, or --force to replace it\n");
    EXPECT_EQ(readFile(sheet), filled);
  }
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", sheet, "--force"}).status, 0);
  EXPECT_EQ(readFile(sheet), blank);
}

TEST(PlanCommands, PlanShowsWhatEachUnitGives) {
  TempDir dir;
  std::string text = testing::kPlanHead + testing::kM1Unit + testing::kM1GUnit;
  const std::string k0 = "theta-z0 = 72\nk0 = 3.2";
  text.replace(text.find(k0), k0.size(), "ke-magnitude = 0.74\nke-angle = -8");
  text.replace(text.find("reach = 5"), 9, "reach-primary = 25");
  writeFile(dir / "plan.toml", text);
  const testing::CliResult r = runCli({"plan", dir / "plan.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* expected : {
           "Relay: Lakeport 138 kV, Line 4 to Harbor Way; TVX serial TVX-0425-1187, setting "
           "group 1\n",
           "Unit 1: Zone 1 phase (M1)\n",
           "  Reach from 25 primary ohms: 5 secondary ohms, set 5.00\n",
           "  Acceptable test current (IT) range: 1.5 to 10.0 amps\n",
           "  Recommended test current: 10.0 amps\n",
           "  Test current: 5 amps, acceptable\n",
           "  Reach pull-back: 0.59 %\n",
           "  Rows: 13, of them 2 not testable (nominal 0.00 V)\n",
           "Unit 2: Zone 1 ground (M1G)\n",
           "  From kE magnitude and angle: K0 3.2133, set 3.2; ΘZ0 74.4824 degrees, set 74\n",
           "  I0 Compensation Factor, K0 = 3.2\n",
           "  Reach pull-back",
           "  (the plan gives no current: the recommended one)\n",
       }) {
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
  }
  EXPECT_EQ(r.out.find("voltage limit"), std::string::npos) << r.out;
}

TEST(PlanCommands, PlanShowsTheTestSetsVoltageLimitWhenItGivesOne) {
  TempDir dir;
  std::string text = testing::kPlanHead + testing::kM1Unit;
  text.insert(text.find("[[unit]]"), "voltage-limit = 137.5\n");
  writeFile(dir / "plan.toml", text);
  const testing::CliResult r = runCli({"plan", dir / "plan.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Test set voltage limit: 137.5 V (a measured value above it is refused)\n"),
            std::string::npos)
      << r.out;
}

TEST(PlanCommands, PlanShowsK0AndItsAngleBeforeAndAfterRounding) {
  TempDir dir;
  std::string text = testing::kPlanHead + testing::kM1GUnit;
  text.replace(text.find("k0 = 3.2"), 8, "k0 = 3.44");
  text.replace(text.find("theta-z0 = 72"), 13, "theta-z0 = 71.6");
  writeFile(dir / "plan.toml", text);
  const testing::CliResult r = runCli({"plan", dir / "plan.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  From K0 and ΘZ0: K0 3.44, set 3.4; ΘZ0 71.6 degrees, set 72\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace tvx
