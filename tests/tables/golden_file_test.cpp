// Whole table files, byte for byte, against expected files whose figures
// were checked against the worked examples by hand and by an independent
// calculation in double precision.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tables/table_run.h"

namespace tvx {
namespace {

using testing::TableCase;
using testing::TableRun;

// The expected files hold "mm-dd-yyyy" where the day's date goes.
std::string expectedFile(const std::string& name) {
  std::ifstream in(std::string(TVX_TEST_DATA_DIR) + "/tables/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string writtenFile(const TableCase& c) {
  TableRun run(c);
  EXPECT_TRUE(
      run.run("A"
              "t.txt\r"
              "E"));
  std::string file = run.mp.devices.files["t.txt"];
  const std::string today = run.mp.system.today;
  if (auto at = file.find(today); at != std::string::npos)
    file.replace(at, today.size(), "mm-dd-yyyy");
  return file;
}

TEST(GoldenFile, EveryKindOfUnit) {
  TableCase m1;  // M1, 5 A, reach 5, 75 degrees, tau 90, 5 A, step 15
  TableCase m1ToGround = m1;
  m1ToGround.reference = AngleReference::PhaseToGround;
  TableCase ground;
  ground.unit = MeasuringUnit::MTG_M3G;
  ground.ratedCurrent = 1;
  ground.reach = 10;
  ground.thetaZ1 = 75;
  ground.thetaZ0 = 50;
  ground.k0 = 4;
  ground.tau = 105;
  ground.testCurrent = 1.5f;
  ground.step = 10;
  TableCase m4;
  m4.unit = MeasuringUnit::M4;
  m4.offsetFraction = 0.2f;

  const std::pair<const char*, TableCase> cases[] = {
      {"m1_phase_to_phase.txt", m1},
      {"m1_phase_to_ground.txt", m1ToGround},
      {"mtg_one_amp.txt", ground},
      {"m4_forward_offset.txt", m4},
  };
  for (const auto& [name, settings] : cases)
    EXPECT_EQ(writtenFile(settings), expectedFile(name)) << name;
}

}  // namespace
}  // namespace tvx
