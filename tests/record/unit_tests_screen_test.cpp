// The unit page with loops, check shots and the timing shot.
#include <gtest/gtest.h>

#include "formats/plan_reading.h"
#include "formats/results_history.h"
#include "plan/plan_text.h"
#include "record/record_menu.h"
#include "record/unit_screen.h"
#include "record_plan.h"
#include "support/memory_platform.h"
#include "support/screen_text.h"
#include "support/script_run.h"

namespace tvx::record {
namespace {

using platform::Key;
namespace keys = platform::keys;
using testing::trimmedRow;

core::TestPlan loopPlan() {
  return formats::readPlan(testing::kPlanHead + testing::kM1Unit +
                               "loops = [\"A-B\", \"C-A\"]\ncheck = true\ntimer = 0.30\n"
                               "time-tolerance = \"2 % or 10 ms, the larger\"\n",
                           "plan.toml", "2026-12-23");
}

struct Bench {
  Bench& type(std::string_view text) {
    mp.console.type(text);
    return *this;
  }
  Bench& press(std::uint8_t scanCode) {
    mp.console.press(Key::scan(scanCode));
    return *this;
  }
  Bench& key(std::uint8_t code) {
    mp.console.press(Key::ordinary(code));
    return *this;
  }
  bool run() {
    return testing::runWithKeys(mp.console, "",
                                [&] { RecordPlan(session, plan, recording, "r.csv"); });
  }
  std::string row(int r) const { return trimmedRow(mp.screen(), r); }
  // Both rows of the message, without the blank that starts it.
  std::string message() const {
    const std::string second = row(kMessageRow + 1);
    const std::string first = row(kMessageRow);
    return (first.empty() ? "" : first.substr(1)) + (second.empty() ? "" : " " + second.substr(1));
  }

  platform::MemoryPlatform mp;
  Session session{mp.platform};
  core::TestPlan plan = loopPlan();
  testing::SavedFiles files;
  Recording recording{core::blankResults(plan), formats::CsvStyle::Comma, files.saver(),
                      files.history()};
};

TEST(UnitTestsScreen, ShotsTakeYOrNAndTheTimingShotATimeLoopByLoop) {
  Bench bench;
  EXPECT_FALSE(bench.type("a").run());
  EXPECT_EQ(bench.row(3).substr(0, 51), "Unit: Zone 1 phase   Loop A-B (Tab: next loop)   **");
  EXPECT_EQ(bench.row(kCountsRow).substr(0, 53),
            "Zone 1 phase A-B: INCOMPLETE, 0 passed, 0 failed, 34 ");
  // The unit's counts over both loops are whole beside the step, which is
  // told in fewer words to leave them room.
  EXPECT_EQ(bench.row(6),
            "Step 15\xF8  \xE0 against V[\xED\xED]   unit INCOMPLETE: 0 passed, 0 failed, 68 not "
            "tested");

  // Each run opens the unit's page again, on the first loop with a row to
  // test. The last row of the loop is its timing shot.
  EXPECT_FALSE(bench.type("a").press(keys::kEnd).run());
  EXPECT_EQ(bench.row(kEntryRow), "Trip time at 24.85 V, \xE0 +75.0 (0.290 - 0.310 s):");
  EXPECT_FALSE(bench.type("a").press(keys::kEnd).type("312 ms\r").run());
  EXPECT_EQ(bench.message(), "time \xE0 +75.0: 0.312 s stored, FAIL");
  EXPECT_NE(bench.files.last().find(
                ",+75.0,,50.00,47.22,52.19,,2026-12-23T09:00:00+01:00,A-B,time,24.85,,0.312\r\n"),
            std::string::npos);
  // The history has the change with its loop and shot.
  ASSERT_EQ(bench.files.changes.size(), 1u);
  const core::HistoryLine& change = bench.files.changes.back();
  EXPECT_EQ(change.loop, "A-B");
  EXPECT_EQ(change.shot, "time");
  EXPECT_EQ(change.alpha, "+75.0");
  EXPECT_EQ(change.newValue, "0.312");
  EXPECT_EQ(formats::historyLineText(change),
            "2026-12-23T09:00:00+01:00,Zone 1 phase,+75.0,,0.312,A-B,time\r\n");

  // Above it, the last check shot: N stores at once.
  EXPECT_FALSE(bench.type("a").press(keys::kEnd).press(keys::kUp).run());
  EXPECT_EQ(bench.row(kEntryRow), "V2 at \xE0 +150.0: does not operate at 13.92 V? Y/N:");
  EXPECT_NE(bench.row(kFirstTableRow + kTableRows - 2).find("V2 13.92   must not operate"),
            std::string::npos)
      << bench.row(kFirstTableRow + kTableRows - 2);
  EXPECT_FALSE(bench.type("a").press(keys::kEnd).press(keys::kUp).type("n").run());
  EXPECT_EQ(bench.message(), "V2 \xE0 +150.0: no stored, PASS");
  EXPECT_NE(bench.files.last().find(
                ",+150.0,,12.94,12.22,13.51,,2026-12-23T09:01:00+01:00,A-B,V2,13.92,no,\r\n"),
            std::string::npos);
  EXPECT_EQ(bench.row(kCountsRow).substr(0, 53),
            "Zone 1 phase A-B: FAIL, 1 passed, 1 failed, 32 not te");

  // A word is refused on a shot row, with what it takes.
  EXPECT_FALSE(bench.type("a")
                   .press(keys::kEnd)
                   .press(keys::kUp)
                   .press(keys::kUp)
                   .type("x")
                   .key(keys::kReturn)
                   .run());
  EXPECT_EQ(bench.message(),
            "operated x is not yes or no: give yes when the unit operated, no when it did not, "
            "or nothing when the shot was not made")
      << bench.message();

  // Tab shows the other loop, whose rows are its own.
  EXPECT_FALSE(bench.type("a").key(keys::kTab).run());
  EXPECT_EQ(bench.row(3).substr(0, 46), "Unit: Zone 1 phase   Loop C-A (Tab: next loop)");
  EXPECT_EQ(bench.row(kCountsRow).substr(0, 53),
            "Zone 1 phase C-A: INCOMPLETE, 0 passed, 0 failed, 34 ");
  EXPECT_FALSE(bench.type("a").key(keys::kTab).press(keys::kEnd).type("t = 0.31\r").run());
  EXPECT_EQ(bench.message(), "time \xE0 +75.0: 0.310 s stored, PASS");
  // The unit's counts are over both loops.
  EXPECT_NE(bench.row(6).find("   unit FAIL: 2 passed, 1 failed, 65 not tested"), std::string::npos)
      << bench.row(6);
  EXPECT_FALSE(bench.type("a").key(keys::kTab).key(keys::kTab).run());
  EXPECT_EQ(bench.row(3).substr(0, 29), "Unit: Zone 1 phase   Loop A-B");
}

}  // namespace
}  // namespace tvx::record
