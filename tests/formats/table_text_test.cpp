// The table writer that needs no console against the interactive program's
// file output: the command line and the report take their table text from
// the writer, so the two must never drift apart by a byte.
#include "formats/table_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tables/table_run.h"

namespace tvx::formats {
namespace {

using testing::TableCase;
using testing::TableRun;

std::string interactiveFile(const TableCase& c) {
  TableRun run(c);
  EXPECT_TRUE(
      run.run("A"
              "t.txt\r"
              "E"));
  return run.mp.devices.files["t.txt"];
}

std::string writerText(const TableCase& c, const std::string& date) {
  TextLineWriter out;
  writeTableText(out, testing::settingsFor(c), date);
  return out.text();
}

TEST(TableWriter, WritesWhatTheInteractiveFileHolds) {
  TableCase m1;
  TableCase m1ToGround = m1;
  m1ToGround.reference = AngleReference::PhaseToGround;
  TableCase caution = m1;  // above 10 A the caution is written
  caution.testCurrent = 12;
  caution.step = 5;
  TableCase ground;
  ground.unit = MeasuringUnit::MTG_M3G;
  ground.ratedCurrent = 1;
  ground.reach = 10;
  ground.thetaZ0 = 50;
  ground.k0 = 4;
  ground.tau = 105;
  ground.testCurrent = 1.5f;
  ground.step = 10;
  TableCase m4;  // the zone 4 note and rows kept only for the plot
  m4.unit = MeasuringUnit::M4;
  m4.offsetFraction = 0.2f;
  TableCase m4gReverse;
  m4gReverse.unit = MeasuringUnit::M4G;
  m4gReverse.direction = ReachDirection::Reverse;
  m4gReverse.thetaZ0 = 70;
  m4gReverse.k0 = 3;
  m4gReverse.tau = 110;
  m4gReverse.step = 10;
  TableCase mob;
  mob.unit = MeasuringUnit::MOB;
  mob.tau = 45;
  mob.step = 5;

  const std::pair<const char*, TableCase> cases[] = {
      {"M1", m1}, {"M1 to ground", m1ToGround}, {"caution", caution}, {"MTG 1 A", ground},
      {"M4", m4}, {"M4G reverse", m4gReverse},  {"MOB", mob},
  };
  for (const auto& [name, c] : cases) {
    const std::string file = interactiveFile(c);
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_EQ(writerText(c, TableRun(c).mp.system.today), file) << name;
  }
}

TEST(TableWriter, PutsTheGivenDateOnTheTitleLine) {
  const std::string text = writerText(TableCase{}, "07-04-1999");
  const std::string firstLine = text.substr(0, text.find("\r\n"));
  EXPECT_EQ(firstLine.substr(54), "07-04-1999");
  EXPECT_EQ(firstLine.substr(0, 14), std::string(14, ' '));
  EXPECT_EQ(text.substr(text.size() - 3), "\f\r\n");
}

TEST(TextLineWriter, ReachesColumnsWithBlanksAndNeverCutsText) {
  TextLineWriter out;
  out.at(5, "abc");
  out.at(3, "de");  // already past column 3: written straight after
  out.endLine();
  out.line(1, "x");
  EXPECT_EQ(out.text(), "    abcde\r\nx\r\n");
}

}  // namespace
}  // namespace tvx::formats
