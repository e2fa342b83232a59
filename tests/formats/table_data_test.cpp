/*
 * Runs the command line's table command and checks its JSON and CSV output. The JSON is read by a
 * real Python parser, started through python(), and its numbers are compared with the rows that
 * rowsOf computes in this process from the same option list. Worked examples with fixed texts then
 * pin down the layout, the shown values and the order of rows. The tests need python3 on the path
 * and a writable temporary directory.
 */
#include "formats/table_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/cli_run.h"
#include "cli/setting_refusals.h"
#include "tables/table_rows.h"

namespace tvx {
namespace {

using testing::runCli;
using Args = std::vector<std::string>;

// The first word is the unit and the rest are pairs of option and value. rowsOf steps through the
// list in twos, so an option without a value would put the pairs out of step.
const Args kM1Example{"M1", "--rated",   "5", "--reach", "5", "--theta-z1",
                      "75", "--current", "5", "--step",  "15"};
const Args kM4WithoutOffset{"M4", "--rated",   "5", "--direction", "forward", "--reach",
                            "5",  "--offset",  "0", "--theta-z1",  "75",      "--tau",
                            "90", "--current", "5", "--step",      "15"};

// The format option goes last, after the settings, so the same list serves both JSON and CSV.
Args table(const Args& settings, const std::string& format) {
  Args args{"table"};
  args.insert(args.end(), settings.begin(), settings.end());
  args.insert(args.end(), {"--format", format});
  return args;
}

// Runs a Python program over a text on its standard input and returns what
// it printed; the program's failure (a text that is no JSON) fails the test.
std::string python(const std::string& program, const std::string& input) {
  // The process number keeps test processes that run at the same time from overwriting each
  // other's files.
  const std::string base = ::testing::TempDir() + "tvx_data_" + std::to_string(::getpid());
  // The stream is a temporary, closed at the end of the statement. The program and its input are
  // therefore completely on disk before the command below starts.
  std::ofstream(base + ".py") << program;
  std::ofstream(base + ".in", std::ios::binary) << input;
  const std::string command = "python3 " + base + ".py < " + base + ".in > " + base + ".out";
  // A failed program is recorded but does not end the function, so the files are still removed and
  // whatever was printed is returned.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(base + ".out");
  std::string out((std::istreambuf_iterator<char>(in)), {});
  std::remove((base + ".py").c_str());
  std::remove((base + ".in").c_str());
  std::remove((base + ".out").c_str());
  return out;
}

// The rows the table code computes for the same settings.
std::vector<TestRow> rowsOf(const Args& settings) {
  core::SettingTexts t;
  // Starts after the unit's name and takes an option and its value at each step. An option not
  // named below is passed over without a word, so a settings list that uses a new one needs a line
  // here too, or the rows compared would come from other settings.
  for (std::size_t i = 1; i + 1 < settings.size(); i += 2) {
    const std::string& o = settings[i];
    const std::string& v = settings[i + 1];
    if (o == "--rated") t.rated = v;
    if (o == "--direction") t.direction = v;
    if (o == "--reach") t.reach = v;
    if (o == "--offset") t.offset = v;
    if (o == "--theta-z1") t.thetaZ1 = v;
    if (o == "--tau") t.tau = v;
    if (o == "--current") t.current = v;
    if (o == "--step") t.step = v;
  }
  // Any name other than M4 is taken as M1; a list for a third unit needs its own case here.
  const MeasuringUnit unit = settings[0] == "M4" ? MeasuringUnit::M4 : MeasuringUnit::M1;
  return buildTableRows(cli::settingsFromOptions(unit, t, core::Command::Table).settings);
}

// Turns the printed decimal back into the nearest float. This is what lets the test below compare
// with equality: a number written with enough digits comes back as the same float.
float asFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

TEST(TableData, JsonHoldsEveryRowExactlyAndAsShown) {
  for (const Args& settings : {kM1Example, kM4WithoutOffset}) {
    const auto result = runCli(table(settings, "json"));
    ASSERT_EQ(result.status, 0) << result.err;
    // Each row's numbers as written (repr keeps the shortest text), its flag
    // and its shown texts.
    const std::string printed = python(
        "import json, sys\n"
        "d = json.load(sys.stdin)\n"
        "for r in d['rows']:\n"
        "    print(repr(r['alpha']), repr(r['shownAlpha']), repr(r['beta']),\n"
        "          repr(r['nominalVolts']), repr(r['pulledBackVolts']), repr(r['lowVolts']),\n"
        "          repr(r['highVolts']), r['written'], r['shown']['alpha'],\n"
        "          r['shown']['nominalVolts'], r['shown']['lowVolts'], r['shown']['highVolts'])\n",
        result.out);
    const std::vector<TestRow> rows = rowsOf(settings);
    std::istringstream lines(printed);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      // Stops before rows is read past its end when the output has too many lines; the comparison
      // of count after the loop catches too few.
      ASSERT_LT(count, rows.size());
      const TestRow& row = rows[count];
      std::istringstream f(line);
      std::string alpha, shownAlpha, beta, nominal, pulledBack, low, high, written;
      f >> alpha >> shownAlpha >> beta >> nominal >> pulledBack >> low >> high >> written;
      EXPECT_EQ(asFloat(alpha), row.alpha) << line;
      EXPECT_EQ(asFloat(shownAlpha), row.shownAlpha) << line;
      EXPECT_EQ(asFloat(beta), row.beta) << line;
      EXPECT_EQ(asFloat(nominal), row.nominalVolts) << line;
      EXPECT_EQ(asFloat(pulledBack), row.pulledBackVolts) << line;
      EXPECT_EQ(asFloat(low), row.lowVolts) << line;
      EXPECT_EQ(asFloat(high), row.highVolts) << line;
      // Python prints a JSON true as True, hence the capital letters.
      EXPECT_EQ(written, row.written ? "True" : "False") << line;
    }
    EXPECT_EQ(count, rows.size());
  }
}

TEST(TableData, JsonOfTheWorkedExamples) {
  const auto m1 = runCli(table(kM1Example, "json"));
  // Whole numbers must be written without a point: a 5.0 in the JSON would be printed as 5.0, not
  // as the expected 5. The last word of the first line shows that M1's settings have no k0 key at
  // all.
  EXPECT_EQ(python("import json, sys\n"
                   "d = json.load(sys.stdin)\n"
                   "s, v, rows = d['settings'], d['derived'], d['rows']\n"
                   "print(s['unit'], s['ratedCurrent'], s['reach'], s['reference'], 'k0' in s)\n"
                   "print(v['effectiveReach'], v['shown']['pullBackPercent'])\n"
                   "print(len(rows), rows[0]['shown'], rows[1]['shown'], rows[6]['shown'])\n",
                   m1.out),
            "M1 5 5 phase-phase False\n"
            "10 0.59\n"
            "13 {'alpha': '-15.0', 'nominalVolts': '0.00', 'lowVolts': '0.00', "
            "'highVolts': '0.00'} {'alpha': '+0.0', 'nominalVolts': '12.94', 'lowVolts': "
            "'12.22', 'highVolts': '13.51'} {'alpha': '+75.0', 'nominalVolts': '50.00', "
            "'lowVolts': '47.22', 'highVolts': '52.19'}\n");

  // Without offset the rows from +165 to +345 are under 0.1 V: 24 rows, 11
  // of them written; +255 lies on the reverse side.
  const auto m4 = runCli(table(kM4WithoutOffset, "json"));
  // A step of 15 degrees gives 360 / 15 = 24 rows. The 13 from +165 to +345 are not written, which
  // leaves 11. The list starts at the reach angle, +75, and runs once round, so +360.0 stands
  // where +0.0 might be expected and is followed by +15.0.
  EXPECT_EQ(python("import json, sys\n"
                   "d = json.load(sys.stdin)\n"
                   "rows = d['rows']\n"
                   "print(len(rows), sum(r['written'] for r in rows), d['settings']['direction'])\n"
                   "print([r['shown']['alpha'] for r in rows if r['written']])\n",
                   m4.out),
            "24 11 forward\n"
            "['+75.0', '+90.0', '+105.0', '+120.0', '+135.0', '+150.0', '+360.0', '+15.0', "
            "'+30.0', '+45.0', '+60.0']\n");
}

TEST(TableData, CsvHasTheSettingsAsCommentsThenOneLinePerRow) {
  // Works on a copy, so the added reference does not reach the other tests that use kM1Example.
  Args settings = kM1Example;
  settings.insert(settings.end(), {"--reference", "phase-ground"});
  const auto result = runCli(table(settings, "csv"));
  ASSERT_EQ(result.status, 0) << result.err;
  std::istringstream lines(result.out);
  std::vector<std::string> comments, rows;
  std::string header;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# ", 0) == 0) {
      // The settings must come before the header, for the first line without "# " is taken as the
      // header and what follows it as rows.
      EXPECT_TRUE(header.empty()) << "comment after the header: " << line;
      comments.push_back(line);
    } else if (header.empty()) {
      header = line;
    } else {
      rows.push_back(line);
    }
  }
  EXPECT_EQ(header,
            "alpha,shownAlpha,beta,nominalVolts,pulledBackVolts,lowVolts,highVolts,written,"
            "shownAlphaText,nominalText,lowText,highText,betaText");
  // Where a setting has two values, the first is the number itself and the second its shown text,
  // as in 10 and 10.00. Whole lines are compared, so a change in either is noticed.
  for (const char* expected :
       {"# unit,M1", "# title,**  TVX M1 phase units  **", "# reference,phase-ground",
        "# effectiveReach,10,10.00", "# currentRangeHigh,10,10.0", "# recommendedCurrent,10,10.0",
        "# pullBack,0.00588"}) {
    EXPECT_NE(std::find(comments.begin(), comments.end(), expected), comments.end()) << expected;
  }
  // The lower end, 1.47 A, as the dialog shows it.
  EXPECT_NE(std::find_if(comments.begin(), comments.end(),
                         [](const std::string& c) {
                           // Only the first digits of the number and its rounded text at the end
                           // are fixed; the digits between them are left open.
                           return c.rfind("# currentRangeLow,1.47", 0) == 0 &&
                                  c.substr(c.size() - 4) == ",1.5";
                         }),
            comments.end());
  ASSERT_EQ(rows.size(), 13u);
  // alpha 45 is the reach direction 75 referred to V[phi-G].
  EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                         [](const std::string& r) {
                           // The line begins with alpha, shownAlpha and beta and ends with the
                           // text of beta. Here alpha is 45 and beta 75, the 30 degrees between
                           // them coming from the phase-ground reference.
                           return r.rfind("45,45,75,", 0) == 0 &&
                                  r.find(",true,+45.0,28.87,") != std::string::npos &&
                                  r.substr(r.size() - 6) == ",+75.0";
                         }),
            rows.end())
      << result.out;
}

}  // namespace
}  // namespace tvx
