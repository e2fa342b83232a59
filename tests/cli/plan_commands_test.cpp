/*
 * Takes plans through the plan, sheet and report commands on real files in a temporary directory
 * and checks what comes out, or that a refusal writes nothing. The usual path is a plan, the blank
 * CSV sheet made from it, the same lines with the measured column filled in, and a report as JSON
 * or PDF. The sheet has to be made before the results, since a report refuses results whose
 * printed ranges do not fit its plan. Tests that compare visits share one helper for the whole
 * chain. Digests and PDF text are read with sha256sum and pdftotext, which must be installed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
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
    // A line with only a form feed ends the page; what follows is not read as rows.
    if (line == "\f") break;
    if (inRows) {
      std::istringstream fields(line);
      std::vector<std::string> row;
      // Splitting at blanks leaves a dash that stands alone as a field of its own, which is
      // dropped. A negative angle such as -10.0 is one field and stays.
      for (std::string f; fields >> f;)
        if (f != "-") row.push_back(f);
      rows.push_back(row);
    }
    // Tested after the row has been collected, so the rule itself is not taken as a row and
    // collecting starts with the next line.
    if (line.find("\xC4\xC4\xC4\xC4\xC4\xC4") != std::string::npos) inRows = true;
  }
  return rows;
}

// Splits a line at the separator except between quotes, and drops the quotes and the CR. With a
// semicolon, a;"b;c"; gives a, b;c and an empty last field. The separator is a parameter because
// the decimal-comma sheet uses semicolons, where 41,5 must stay one field.
std::vector<std::string> csvFields(const std::string& line, char separator) {
  // One field is there from the start, so an empty line gives one empty field and a separator at
  // the end gives an empty last one.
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

// Each bad plan goes to the three commands that read one, with the sheet in both file types. They
// all have to stop with the same message about the plan, whatever else is on the line.
TEST(PlanCommands, ABadPlanIsRefusedAtItsLineWithStatus2AndNothingWritten) {
  TempDir dir;
  const std::string plan = dir / "plan.toml";
  // A results file with just its header; the refusal expected below names the plan and not this
  // file.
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
      // The first line break is also the last character, so the message is a single line.
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
      EXPECT_EQ(r.out, "");
    }
    // Checked after each plan, so the trace names the one that let a file be written.
    EXPECT_FALSE(std::filesystem::exists(dir / "sheet.csv"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sheet.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "report.pdf"));
  }
}

// The sheet and the table of each unit must agree digit for digit. The sheet is read once from top
// to bottom while the tables go by in plan order, so a missing, extra or misplaced row shows up as
// a difference. Both number styles are run, the second with semicolons between the fields.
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
      // If tableRows found no rows, the loop below would compare nothing for this unit.
      ASSERT_GT(rows.size(), 6u);
      for (const std::vector<std::string>& row : rows) {
        ASSERT_TRUE(std::getline(sheet, line));
        std::vector<std::string> f = csvFields(line, separator);
        ASSERT_EQ(f.size(), 8u) << line;
        EXPECT_EQ(f[0], unit.name);
        EXPECT_EQ(f[6], "");
        EXPECT_EQ(f[7], "");
        // The unit name has been compared already, so the commas changed here matter only in the
        // numbers: 41,5 becomes 41.5 as the table prints it.
        if (decimalComma)
          for (std::string& field : f) std::replace(field.begin(), field.end(), ',', '.');
        // alpha, nominal, low, high and, with the phase-ground reference, beta.
        std::vector<std::string> printed = {f[1], f[3], f[4], f[5]};
        // An empty beta is left out, as the printed row then has no field for it; a beta goes
        // last, where the table prints it.
        if (!f[2].empty()) printed.push_back(f[2]);
        EXPECT_EQ(printed, row) << line;
      }
    }
    // The sheet has to end with the last row of the last unit.
    EXPECT_FALSE(std::getline(sheet, line)) << line;
  }
}

// The expected verdicts are collected while the sheet is filled in and later compared, in the same
// order, with the rows of the report across both units.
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
      // The low end itself counts as inside the range.
      measured = f[4];
      verdict = "PASS";
    } else if (n % 3 == 1) {
      // to_string gives six decimals and the cut brings them back to the length of the printed
      // figure: 41.53 + 0.01 is 41.540000, cut to 41.54. Where the sum gains a digit, 9.99 gives
      // 10.0, which is still above the high end.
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
      // Only rows with a reading have a number to compare with its text and a deviation; the
      // others are covered by their verdicts.
      if (row["verdict"] == "PASS" || row["verdict"] == "FAIL") {
        EXPECT_EQ(row["measured"].get<double>(), std::stod(row["measuredText"].get<std::string>()));
        EXPECT_TRUE(row["deviationPercent"].is_number());
      }
    }
    // One reading above its range is enough to fail a unit, and each of the two units has some.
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
    // The array starts as zeros and the read below fills the first 64 places, so the digest is
    // closed by a zero and can be compared as a string. sha256sum prints the digest first and the
    // file name after it.
    char digest[65] = {};
    ASSERT_EQ(std::fread(digest, 1, 64, sum), 64u);
    ::pclose(sum);
    EXPECT_EQ(report["files"][which]["sha256"], digest) << which;
  }
}

// A unit read 3 % long all round is found 3 % long at its set angles; a
// unit with a single reading, its lowest row, says what it lacks instead of
// a number (its replica angle is 75.1 degrees).
TEST(PlanCommands, TheReportJsonGivesEachUnitAsFoundOrWhyNot) {
  TempDir dir;
  const std::vector<testing::UnitSpec> units = testing::sevenUnits();
  writeFile(dir / "plan.toml", testing::planText({units[1], units[4]}));
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", dir / "sheet.csv"}).status, 0);
  std::istringstream sheet(readFile(dir / "sheet.csv"));
  std::string results, line;
  // Lets a single ground row through: the first one that can be tested gets its nominal voltage
  // and the rest stay empty.
  bool groundTested = false;
  for (int n = 0; std::getline(sheet, line); ++n) {
    line.pop_back();  // CR
    const std::vector<std::string> f = csvFields(line, ',');
    std::string measured;
    // The first unit gets a reading on each row that can be tested; the header, n = 0, and the
    // rows of 0.00 V are passed over.
    if (n > 0 && f[3] != "0.00" && f[0] == units[1].name) {
      // The middle of the range is the pulled-back voltage.
      const double pulledBack = (std::stod(f[4]) + std::stod(f[5])) / 2;
      // Rounded to two decimals: a middle of 40.00 gives 41.20. This rounding is why the values
      // found below are compared with a tolerance.
      measured = std::to_string(std::round(pulledBack * 1.03 * 100) / 100);
    } else if (n > 0 && f[3] != "0.00" && !groundTested) {
      measured = f[3];
      groundTested = true;
    }
    // Before the empty measured-at; the header as it is.
    results += n == 0 ? line + "\n" : line.substr(0, line.size() - 1) + measured + ",\n";
  }
  writeFile(dir / "results.csv", results);
  const testing::CliResult r = runCli(
      {"report", dir / "plan.toml", "--results", dir / "results.csv", "-o", dir / "report.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json report = nlohmann::json::parse(readFile(dir / "report.json"));
  const nlohmann::json& found = report["units"][0]["asFound"];
  // 8.5 ohms read 3 % long is 8.755 ohms, with a tenth of a percent of the setting allowed either
  // way.
  EXPECT_NEAR(found["reach"].get<double>(), 8.5 * 1.03, 0.001 * 8.5);
  EXPECT_NEAR(found["thetaZ1"].get<double>(), 80, 0.1);
  EXPECT_NEAR(found["tau"].get<double>(), 105, 0.1);
  EXPECT_TRUE(found["offsetReach"].is_null());
  EXPECT_TRUE(found["sigma"]["offsetReach"].is_null());
  for (const char* value : {"reach", "thetaZ1", "tau"}) {
    EXPECT_GE(found["sigma"][value].get<double>(), 0) << value;
    EXPECT_LT(found["sigma"][value].get<double>(), 0.05) << value;
  }
  EXPECT_LT(found["rmsPercent"].get<double>(), 0.1);
  EXPECT_EQ(found["points"], 29);
  EXPECT_TRUE(found["worstAlpha"].is_string());
  EXPECT_EQ(report["units"][1]["asFound"],
            nlohmann::json({{"reason",
                             "not enough readings to find the characteristic: two more readings, "
                             "among them one above 75.1°"}}));
}

// A visit to the relay of testing::kPlanHead on `date`: the plan of its
// units, every testable row read at `factor` times its pulled-back voltage
// (the middle of its range), and the JSON report of it in `dir`/`name`.
std::string visitReport(const TempDir& dir, const std::vector<testing::UnitSpec>& units,
                        double factor, const std::string& date, const std::string& name) {
  // The plan text must contain 2026-12-23, as replace() throws when find() has no match. The new
  // date takes the place of those ten characters, so it is given in the same form.
  std::string plan = testing::planText(units);
  plan.replace(plan.find("2026-12-23"), 10, date);
  writeFile(dir / (name + ".toml"), plan);
  // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function has
  // to return the path of the report.
  EXPECT_EQ(runCli({"sheet", dir / (name + ".toml"), "-o", dir / (name + ".csv")}).status, 0);
  std::istringstream sheet(readFile(dir / (name + ".csv")));
  std::string results, line;
  for (int n = 0; std::getline(sheet, line); ++n) {
    line.pop_back();  // CR
    const std::vector<std::string> f = csvFields(line, ',');
    std::string measured;
    if (n > 0 && f[3] != "0.00") {
      const double pulledBack = (std::stod(f[4]) + std::stod(f[5])) / 2;
      char text[16];
      // Two decimals again: at a factor of 1.02 a middle of 40.00 is written as 40.80.
      std::snprintf(text, sizeof text, "%.2f", pulledBack * factor);
      measured = text;
    }
    // Before the empty measured-at; the header as it is.
    results += n == 0 ? line + "\n" : line.substr(0, line.size() - 1) + measured + ",\n";
  }
  // The plan, the sheet and the results stay in the directory under the same name, so a test can
  // report them again with other options.
  writeFile(dir / (name + "-results.csv"), results);
  const std::string report = dir / (name + ".json");
  const testing::CliResult r = runCli(
      {"report", dir / (name + ".toml"), "--results", dir / (name + "-results.csv"), "-o", report});
  EXPECT_EQ(r.status, 0) << r.err;
  return report;
}

// The same plan and results are reported twice, the second time with the first report as the
// previous one. The change since then is therefore zero, and the PDF is checked for exactly that.
TEST(PlanCommands, APreviousReportGivesTheLastVisitAndTheChangeSince) {
  TempDir dir;
  const std::vector<testing::UnitSpec> units = {testing::sevenUnits()[0]};
  const std::string old = visitReport(dir, units, 1.02, "2025-12-20", "old");
  const testing::CliResult r =
      runCli({"report", dir / "old.toml", "--results", dir / "old-results.csv", "--previous", old,
              "-o", dir / "now.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json before = nlohmann::json::parse(readFile(old));
  const nlohmann::json now = nlohmann::json::parse(readFile(dir / "now.json"));
  EXPECT_EQ(now["files"]["previous"][0]["name"], old);
  const nlohmann::json& previous = now["units"][0]["previous"];
  ASSERT_EQ(previous.size(), 1u);
  EXPECT_EQ(previous[0]["date"], "2025-12-20");
  EXPECT_EQ(previous[0]["verdict"], before["units"][0]["verdict"]);
  // 5 ohms read 2 % long is 5.10 ohms.
  EXPECT_NEAR(previous[0]["asFound"]["reach"].get<double>(), 5 * 1.02, 0.005);
  EXPECT_TRUE(previous[0]["asFound"]["tau"].is_null());
  EXPECT_EQ(previous[0]["changedSettings"], nlohmann::json::array());
  // Every row has the value measured there last time.
  int tested = 0;
  // Rows are matched by index: both reports come from the same plan, so row i is the same angle in
  // each.
  for (std::size_t i = 0; i < now["units"][0]["rows"].size(); ++i) {
    const nlohmann::json& row = now["units"][0]["rows"][i];
    const nlohmann::json& then = before["units"][0]["rows"][i];
    if (then["measured"].is_null()) {
      EXPECT_TRUE(row["previousMeasured"].is_null());
    } else {
      EXPECT_EQ(row["previousMeasured"], then["measuredText"]);
      ++tested;
    }
  }
  // Shows that the loop did compare readings; with none at all it would pass on nulls alone.
  EXPECT_GT(tested, 30);

  // The PDF says the same in words.
  ASSERT_EQ(runCli({"report", dir / "old.toml", "--results", dir / "old-results.csv", "--previous",
                    old, "-o", dir / "now.pdf"})
                .status,
            0);
  // The / of the directory binds tighter than +, so the path is built first and then quoted. The
  // final - sends the text to standard output, and -layout keeps what stands side by side on the
  // page on one line.
  FILE* pipe = ::popen(("pdftotext -layout '" + dir / "now.pdf" + "' -").c_str(), "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  EXPECT_NE(text.find("previous visit 2025-12-20 (" + old + "): unit "), std::string::npos);
  EXPECT_NE(text.find("since then: reach +0.00 Ω (+0.0 %), ΘZ1 +0.0°"), std::string::npos);
  EXPECT_NE(text.find("readings then (α V): -10.0 "), std::string::npos);
  // One earlier visit is told in words; the table over the visits comes with several.
  EXPECT_EQ(text.find("as found over the visits"), std::string::npos);
}

// Four visits to one unit, each read 1.2 % of the setting longer than the one before. The last is
// the present one, and the other three are given as previous reports out of order, so the table
// has to be sorted by date.
TEST(PlanCommands, SeveralPreviousReportsGiveTheTrendOldestFirst) {
  TempDir dir;
  const std::vector<testing::UnitSpec> units = {testing::sevenUnits()[1]};
  const std::string a = visitReport(dir, units, 1.000, "2023-06-01", "a");
  const std::string b = visitReport(dir, units, 1.012, "2024-06-01", "b");
  const std::string c = visitReport(dir, units, 1.024, "2025-06-01", "c");
  // The report this returns is not needed, only the plan and the results it leaves behind.
  visitReport(dir, units, 1.036, "2026-12-23", "now");
  // Given in any order.
  const testing::CliResult r =
      runCli({"report", dir / "now.toml", "--results", dir / "now-results.csv", "--previous", c,
              "--previous", a, "--previous", b, "-o", dir / "now.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  FILE* pipe = ::popen(("pdftotext -layout '" + dir / "now.pdf" + "' -").c_str(), "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  // The MT/M3 unit: reach 8.5 read 0, 1.2, 2.4 and 3.6 % long, at 80
  // degrees and tau 105.
  const std::size_t trend = text.find("as found over the visits:");
  ASSERT_NE(trend, std::string::npos) << text;
  std::istringstream lines(text.substr(trend));
  std::vector<std::string> rows;
  // Six lines: the heading found above, the column titles, three earlier visits and this one.
  for (std::string line; std::getline(lines, line) && rows.size() < 6;) rows.push_back(line);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1], "date         reach     ΘZ1       τ");
  EXPECT_EQ(rows[2], "2023-06-01    8.50    80.0   105.0");
  // The reach column is 8.5 times the factor of the visit, to two decimals: 8.5 x 1.012 = 8.602
  // gives 8.60, 8.5 x 1.024 = 8.704 gives 8.70 and 8.5 x 1.036 = 8.806 gives 8.81.
  EXPECT_EQ(rows[3], "2024-06-01    8.60    80.0   105.0");
  EXPECT_EQ(rows[4], "2025-06-01    8.70    80.0   105.0");
  EXPECT_EQ(rows[5], "this visit    8.81    80.0   105.0");
  // The visit told in detail is the latest of the earlier ones, whatever the order of the options.
  EXPECT_NE(text.find("previous visit 2025-06-01 (" + c + ")"), std::string::npos);
}

// Three files are offered as the previous report: one with another serial number, one that is no
// report at all, and one of the same relay at another reach. The first two are refused with status
// 2; the third is taken and the changed setting is named.
TEST(PlanCommands, APreviousReportOfAnotherRelayIsRefusedAndOneWithOtherSettingsNamesThem) {
  TempDir dir;
  std::vector<testing::UnitSpec> units = {testing::sevenUnits()[0]};
  units[0].settings[1].second = "4.8";  // reach
  const std::string old = visitReport(dir, units, 1.0, "2025-12-20", "old");
  // Back to 5 for the present visit, so apart from the date the two plans differ in the reach
  // alone.
  units[0].settings[1].second = "5";
  visitReport(dir, units, 1.0, "2026-12-23", "now");

  std::string other = readFile(old);
  // One digit of the serial is changed and the rest of the report left as it was written, so the
  // refusal can only come from the serial.
  other.replace(other.find("TVX-0425-1187"), 13, "TVX-0425-1188");
  writeFile(dir / "other.json", other);
  const testing::CliResult refused =
      runCli({"report", dir / "now.toml", "--results", dir / "now-results.csv", "--previous",
              dir / "other.json", "-o", dir / "refused.pdf"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--previous " + dir / "other.json" +
                             " is the report of relay serial TVX-0425-1188 (2025-12-20), not of "
                             "the relay of this plan, serial TVX-0425-1187"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "refused.pdf"));
  const testing::CliResult notReport =
      runCli({"report", dir / "now.toml", "--results", dir / "now-results.csv", "--previous",
              dir / "now.toml", "-o", dir / "refused.pdf"});
  EXPECT_EQ(notReport.status, 2);
  EXPECT_NE(notReport.err.find("is not a report that tvxtest report -o FILE.json wrote"),
            std::string::npos)
      << notReport.err;

  const testing::CliResult r =
      runCli({"report", dir / "now.toml", "--results", dir / "now-results.csv", "--previous", old,
              "-o", dir / "changed.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json now = nlohmann::json::parse(readFile(dir / "changed.json"));
  EXPECT_EQ(now["units"][0]["previous"][0]["changedSettings"],
            nlohmann::json::array({"reach 4.8 -> 5"}));
  // The earlier visit keeps its own result: read at a factor of 1.0 it is found at the 4.8 ohms
  // set then, not at the 5 set now.
  EXPECT_NEAR(now["units"][0]["previous"][0]["asFound"]["reach"].get<double>(), 4.8, 0.005);
}

// Read 6 % long, adjusted, read again on the pulled-back voltages: the
// report keeps both, each with its verdict and the unit as found from it.
TEST(PlanCommands, ReadingsBeforeAndAfterAdjustingAreBothReported) {
  TempDir dir;
  const std::vector<testing::UnitSpec> units = {testing::sevenUnits()[0]};
  visitReport(dir, units, 1.06, "2026-12-23", "before");
  visitReport(dir, units, 1.00, "2026-12-23", "after");
  // The plan is that of the second visit; the first one gives only its readings, through
  // --as-found.
  const testing::CliResult r =
      runCli({"report", dir / "after.toml", "--as-found", dir / "before-results.csv", "--results",
              dir / "after-results.csv", "-o", dir / "both.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json report = nlohmann::json::parse(readFile(dir / "both.json"));
  EXPECT_EQ(report["files"]["asFound"]["name"], dir / "before-results.csv");
  const nlohmann::json& unit = report["units"][0];
  EXPECT_EQ(unit["verdict"], "PASS");
  EXPECT_NEAR(unit["asFound"]["reach"].get<double>(), 5, 0.005);
  const nlohmann::json& before = unit["beforeAdjustment"];
  EXPECT_EQ(before["verdict"], "FAIL");
  // At 6 % long not one reading lies within its range.
  EXPECT_EQ(before["counts"]["passed"], 0);
  // 5 ohms x 1.06 = 5.30 ohms.
  EXPECT_NEAR(before["asFound"]["reach"].get<double>(), 5.3, 0.005);
  const nlohmann::json earlier = nlohmann::json::parse(readFile(dir / "before.json"));
  // Index into the rows before adjustment, which hold only rows with a reading. The loop goes over
  // all rows of the first visit and moves the index on just for those, so at the end it is also
  // the count that the size must equal.
  std::size_t tested = 0;
  for (const nlohmann::json& row : earlier["units"][0]["rows"]) {
    if (row["measured"].is_null()) continue;
    // Ends the test before the index can run past the rows there are.
    ASSERT_LT(tested, before["rows"].size());
    EXPECT_EQ(before["rows"][tested]["alpha"], row["alpha"]);
    EXPECT_EQ(before["rows"][tested]["measuredText"], row["measuredText"]);
    EXPECT_EQ(before["rows"][tested]["verdict"], row["verdict"]);
    ++tested;
  }
  EXPECT_EQ(tested, before["rows"].size());

  ASSERT_EQ(runCli({"report", dir / "after.toml", "--as-found", dir / "before-results.csv",
                    "--results", dir / "after-results.csv", "-o", dir / "both.pdf"})
                .status,
            0);
  FILE* pipe = ::popen(("pdftotext -layout '" + dir / "both.pdf" + "' -").c_str(), "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  EXPECT_NE(text.find("before adjustment (" + dir / "before-results.csv" + "): unit FAIL"),
            std::string::npos);
  EXPECT_NE(text.find("as found before adjustment: reach 5.30 Ω"), std::string::npos);
  EXPECT_NE(text.find("as found: reach 5.00 Ω"), std::string::npos);
  EXPECT_NE(text.find("readings before adjustment (α V): -10.0 "), std::string::npos);

  // The file of readings before adjusting is an input like the others.
  const testing::CliResult overwrite =
      runCli({"report", dir / "after.toml", "--as-found", dir / "before-results.csv", "--results",
              dir / "after-results.csv", "-o", dir / "before-results.csv"});
  EXPECT_EQ(overwrite.status, 2);
}

TEST(PlanCommands, ResultsForOtherSettingsAreRefusedAndNothingIsWritten) {
  TempDir dir;
  writeFile(dir / "plan.toml", testing::kPlanHead + testing::kM1Unit);
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", dir / "sheet.csv"}).status, 0);
  // The same unit at another reach: the ranges printed differ.
  std::string other = testing::kPlanHead + testing::kM1Unit;
  other.replace(other.find("reach = 5"), 9, "reach = 5.1");
  writeFile(dir / "other.toml", other);
  // The blank sheet serves as the results. It has no reading, but its printed ranges belong to a
  // reach of 5 and are held against those of the plan at 5.1.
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
  // The case with r.csv gives the plan as its results file and still expects the message about the
  // output name, so the name has to be judged before the results are read.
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
  // Only plan.toml is there: none of the refused commands has begun a file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // A pipe nobody writes to is refused at once rather than waited on.
  const std::string fifo = dir / "fifo.toml";
  // Opening a pipe for reading waits until someone opens it for writing, so a command that simply
  // opened it would hang this test instead of failing it.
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
  // The links have names that suit a sheet or a report, so the file type is accepted. That the
  // output is an input shows only when the files themselves are compared and not their names.
  // --force does not lift this refusal.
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
  // Compared after all the runs, so a write through one of the links would show here in the file
  // it points to.
  EXPECT_EQ(readFile(dir / "pc.csv"), planText);
  EXPECT_EQ(readFile(dir / "plan.toml"), planText);
  EXPECT_EQ(readFile(dir / "r.csv"), resultsText);
}

TEST(PlanCommands, ASheetReplacesMeasuredValuesOnlyWithForce) {
  TempDir dir;
  writeFile(dir / "plan.toml", testing::kPlanHead + testing::kM1Unit);
  const std::string sheet = dir / "filled.csv";
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", sheet}).status, 0);
  // Kept to compare with later: each permitted replacement has to bring the file back to this
  // text.
  const std::string blank = readFile(sheet);
  // A blank results file, or any other file, is replaced as before.
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", sheet}).status, 0);
  writeFile(sheet, "not a results file\n");
  ASSERT_EQ(runCli({"sheet", dir / "plan.toml", "-o", sheet}).status, 0);
  EXPECT_EQ(readFile(sheet), blank);

  // Two rows measured: the first and the last line's measured column.
  std::string filled = blank;
  // A row ends in two commas and CR LF, with measured and measured-at empty. The search starts
  // behind the first line break, at the first data row; one place back from its CR LF lies between
  // the two commas, so 41.5 lands in the measured column.
  filled.insert(filled.find("\r\n", filled.find('\n') + 1) - 1, "41.5");
  // The same place in the last row: the last three characters of the file are the comma, CR and
  // LF.
  filled.insert(filled.size() - 3, "12");
  writeFile(sheet, filled);
  // The second name is a link to the filled sheet. The readings would be lost through it as well,
  // so a name ending in .pdf does not get past the refusal.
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
  // K0 is 1 + 3 kE. Three times 0.74 at -8 degrees is 2.198 - j0.309; adding 1 gives 3.198 -
  // j0.309, of magnitude 3.2133, which is set as 3.2 as the text expected below says.
  text.replace(text.find(k0), k0.size(), "ke-magnitude = 0.74\nke-angle = -8");
  // The first match is in the M1 unit, which comes first in the text. 25 primary ohms turn into 5
  // secondary ones, so the figures expected are those of a reach of 5.
  text.replace(text.find("reach = 5"), 9, "reach-primary = 25");
  writeFile(dir / "plan.toml", text);
  const testing::CliResult r = runCli({"plan", dir / "plan.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Each fragment is looked for on its own, so the order of the lines is not checked.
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
  // In TOML a key belongs to the table opened above it. The line has to go in before the first
  // [[unit]], or it would become a key of that unit.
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
  // K0 is set in tenths and its angle in whole degrees: 3.44 becomes 3.4, and the 71.6 put in
  // below becomes 72. The report has to show both the value given and the value set.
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
