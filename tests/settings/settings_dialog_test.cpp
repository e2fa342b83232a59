/*
 * Drives the settings dialog with typed keys on an in-memory platform and checks the screen, the
 * stored settings and the number of beeps. Key strings hold the answers in the order asked:
 * numbers end with RETURN, while the direction and the angle reference take a single key. A run
 * that returns false is waiting for a key, which some tests use to stop at a chosen question and
 * read the screen there. Expected currents and pull-backs follow from the typed reach, so a
 * changed key string needs its figures worked out again.
 */
#include "settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_format.h"
#include "dialog_run.h"
#include "support/screen_text.h"

namespace tvx {
namespace {

using testing::DialogRun;
using testing::textAt;
using U = MeasuringUnit;

// Rows pair with kPrompts by index, so a case needs sixteen of them: a shorter list would leave
// the last prompts unchecked, a longer one would index past the array. For M1, {5, 0, 7, ...}
// means the rating on row 5, no direction question and the plain reach on row 7.
struct RowCase {
  const char* name;
  U unit;
  const char* keys;       // every answer a number, none refused
  std::vector<int> rows;  // one per prompt below; 0: not on the screen
};

// The beginnings of the questions and lines, in the order they are asked.
const char* const kPrompts[] = {
    "Is this TVX rated at <1> or <5> amps ? ",
    "Select Direction: <F>orward -or- <R>everse",
    "Reach = ",
    "Reach in forward direction = ",
    "Reach in reverse direction = ",
    "Offset Reach (0.00 - 0.40 times main reach) = ",
    "Positive Sequence Reach Angle, \xE9Z1, (degrees) = ",
    "Zero Sequence Reach Angle, \xE9Z0, (degrees) = ",
    "I0 Compensation Factor, K0 = ",
    "Characteristic Timer, \xE7, (degrees) = ",
    "[ Acceptable test current (IT) range is: ",
    "The recommended test current is ",
    "Test Current (amps) = ",
    "Reach pull-back = ",
    "Degrees to increment \xE0 by [5, 10, or 15] = ",
    "Use <1> V[\xEDG] -or- <2> V[\xED\xED] as phase angle reference",
};

// The layout shifts with the unit: M1 has its timer line on row 11, M1G on row 14, because the Z0
// and K0 questions come before it on rows 10 and 12. From the reach question on, the reverse
// layouts of M4 and M4G stand one row higher than the forward ones.
TEST(SettingsDialog, EveryQuestionStandsOnItsRow) {
  const RowCase cases[] = {
      {"M1",
       U::M1,
       "5\r1.5\r85\r10\r5\r2",
       {5, 0, 7, 0, 0, 0, 9, 0, 0, 11, 13, 14, 15, 16, 18, 20}},
      {"MT/M3",
       U::MT_M3,
       "5\r1.5\r85\r105\r10\r5\r2",
       {5, 0, 7, 0, 0, 0, 9, 0, 0, 11, 13, 14, 15, 16, 18, 20}},
      {"MOB",
       U::MOB,
       "5\r1.5\r85\r90\r10\r5\r2",
       {5, 0, 7, 0, 0, 0, 9, 0, 0, 11, 13, 14, 15, 16, 18, 20}},
      {"M1G",
       U::M1G,
       "5\r2\r45\r45\r1\r10\r10\r",
       {5, 0, 7, 0, 0, 0, 9, 10, 12, 14, 16, 17, 18, 19, 21, 0}},
      {"MTG/M3G",
       U::MTG_M3G,
       "5\r2\r45\r45\r1\r90\r10\r10\r",
       {5, 0, 7, 0, 0, 0, 9, 10, 12, 14, 16, 17, 18, 19, 21, 0}},
      {"M4 forward",
       U::M4,
       "5\rF5\r0.2\r85\r90\r10\r15\r1",
       {5, 7, 0, 9, 0, 10, 12, 0, 0, 14, 16, 17, 18, 19, 21, 23}},
      {"M4 reverse",
       U::M4,
       "5\rR5\r0.2\r85\r90\r10\r15\r1",
       {5, 7, 0, 0, 8, 9, 11, 0, 0, 13, 15, 16, 17, 18, 20, 22}},
      {"M4G forward",
       U::M4G,
       "5\rf2\r45\r45\r1\r90\r10\r10\r",
       {5, 7, 0, 9, 0, 0, 11, 12, 14, 16, 18, 19, 20, 21, 23, 0}},
      {"M4G reverse",
       U::M4G,
       "5\rr2\r45\r45\r1\r90\r10\r10\r",
       {5, 7, 0, 0, 8, 0, 10, 11, 13, 15, 17, 18, 19, 20, 22, 0}},
  };
  for (const auto& c : cases) {
    DialogRun d(c.unit);
    ASSERT_TRUE(d.run(c.keys)) << c.name;
    // A true result shows that the script did not run out; this adds that no key was left over, so
    // the dialog took exactly the answers given.
    EXPECT_TRUE(d.mp.console.scriptDone()) << c.name;
    EXPECT_EQ(d.beeps(), 0) << c.name;
    EXPECT_EQ(textAt(d.screen(), 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
    EXPECT_EQ(d.rowOf(d.session.settings.unitTitle), 3) << c.name;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(d.rowOf(kPrompts[i]), c.rows[i]) << c.name << ": " << kPrompts[i];
    }
  }
}

// The typed reach of 1.5 is doubled to an effective reach of 3.0, and the range follows from that:
// 0.294 / (3 x 0.02) = 4.9 A at the low end, and 120 / 3 = 40 A, capped at twice the rated 5 A, at
// the high end.
TEST(SettingsDialog, PhaseUnitRunStoresEverySettingAndShowsTheRange) {
  DialogRun d(U::M1);
  ASSERT_TRUE(d.run("5\r1.5\r85\r10\r5\r2"));
  const auto& s = d.screen();
  EXPECT_EQ(textAt(s, 5, 54, 1), "5");
  // Answers are read at fixed columns: "Reach = " starts in column 15 and is eight characters
  // long, so its field begins in column 23.
  EXPECT_EQ(textAt(s, 7, 23, 5), " 1.50");
  EXPECT_EQ(textAt(s, 9, 63, 2), "85");
  // The fixed timer angle is shown, not asked.
  EXPECT_EQ(textAt(s, 11, 52, 4), " 90 ");
  EXPECT_EQ(testing::trimmedRow(s, 13).substr(14),
            "[ Acceptable test current (IT) range is:  4.9  < IT < 10.0");
  EXPECT_EQ(testing::trimmedRow(s, 14).substr(14), "The recommended test current is 10.0 amps ]");
  EXPECT_EQ(textAt(s, 15, 37, 3), "10 ");
  EXPECT_EQ(testing::trimmedRow(s, 16).substr(14), "Reach pull-back =  0.98 %");
  EXPECT_EQ(textAt(s, 18, 58, 2), "5 ");
  EXPECT_FALSE(s.cursorVisible());

  const UnitSettings& u = d.session.settings;
  EXPECT_EQ(u.ratedCurrent, 5.0f);
  EXPECT_FLOAT_EQ(u.reach, 1.5f);
  EXPECT_EQ(u.thetaZ1, 85.0f);
  EXPECT_EQ(u.replicaAngle, 85.0f);
  EXPECT_EQ(u.tau, 90.0f);
  EXPECT_FLOAT_EQ(u.effectiveReach, 3.0f);
  EXPECT_NEAR(u.currentRangeLow, 4.9f, 1e-4f);
  EXPECT_EQ(u.currentRangeHigh, 10.0f);
  EXPECT_EQ(u.testCurrent, 10.0f);
  // Stored as a fraction but shown as a percentage: 0.294 / (3 x 10) = 0.0098, which row 16 shows
  // as 0.98 %.
  EXPECT_NEAR(u.pullBack, 0.0098f, 1e-6f);
  EXPECT_EQ(u.alphaStep, 5.0f);
  EXPECT_EQ(u.angleReference, AngleReference::PhaseToPhase);
}

TEST(SettingsDialog, GroundUnitRunDerivesItsReachAndAsksNoReference) {
  DialogRun d(U::M1G);
  // Set before the run so that the last check can tell whether the dialog wrote PhaseToGround into
  // a field it did not ask about.
  d.session.settings.angleReference = AngleReference::PhaseToPhase;
  ASSERT_TRUE(d.run("5\r2\r45\r45\r1\r10\r10\r"));
  const auto& s = d.screen();
  EXPECT_EQ(textAt(s, 10, 59, 2), "45");
  EXPECT_EQ(textAt(s, 12, 44, 3), "1.0");
  EXPECT_EQ(textAt(s, 14, 52, 4), " 90 ");
  EXPECT_EQ(testing::trimmedRow(s, 16).substr(14),
            "[ Acceptable test current (IT) range is:  5.5  < IT < 10.0");
  EXPECT_EQ(testing::trimmedRow(s, 19).substr(14), "Reach pull-back =  1.10 %");
  // A reference question would stand on row 23, two below the step question on row 21, so these
  // rows must stay blank.
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(testing::trimmedRow(s, row), "") << row;

  const UnitSettings& u = d.session.settings;
  EXPECT_EQ(u.thetaZ0, 45.0f);
  EXPECT_FLOAT_EQ(u.k0, 1.0f);
  EXPECT_EQ(u.tau, 90.0f);
  // With K0 = 1 and both angles at 45 the effective reach equals the typed 2 and is not doubled as
  // on a phase unit. The low end is then 0.22 / (2 x 0.02) = 5.5 A.
  EXPECT_NEAR(u.effectiveReach, 2.0f, 1e-5f);
  EXPECT_NEAR(u.replicaAngle, 45.0f, 1e-3f);
  EXPECT_NEAR(u.currentRangeLow, 5.5f, 1e-4f);
  EXPECT_EQ(u.currentRangeHigh, 10.0f);
  EXPECT_NEAR(u.pullBack, 0.011f, 1e-6f);
  EXPECT_EQ(u.alphaStep, 10.0f);
  EXPECT_EQ(u.angleReference, AngleReference::PhaseToPhase);
}

// The chosen direction gets twice the main reach, 2 x 5 = 10, and the opposite one the offset
// share of the undoubled reach, 0.2 x 5 = 1. Typing R for F therefore swaps the two test reaches,
// while the effective reach and the current range stay the same.
TEST(SettingsDialog, M4RunsSetTheTestReachesOfTheChosenDirection) {
  struct Case {
    const char* keys;
    ReachDirection direction;
    const char* text;
    // The offset, timer and range lines are looked up 1, 5 and 7 rows below this one in both
    // directions.
    int reachRow;
    int reachColumn;
    float forward;
    float reverse;
  };
  const Case cases[] = {
      // Unexpected keys at the direction line are dropped.
      {"5\rx5F5\r0.2\r85\r90\r10\r15\r3x1", ReachDirection::Forward, "FORWARD", 9, 45, 10, 1},
      {"5\rR5\r0.2\r85\r90\r10\r15\r1", ReachDirection::Reverse, "REVERSE", 8, 44, 1, 10},
  };
  for (const auto& c : cases) {
    DialogRun d(U::M4);
    ASSERT_TRUE(d.run(c.keys)) << c.text;
    EXPECT_EQ(textAt(d.screen(), c.reachRow, c.reachColumn, 6), "  5.00") << c.text;
    EXPECT_EQ(textAt(d.screen(), c.reachRow + 1, 62, 4), "0.20") << c.text;
    const int rangeRow = c.reachRow + 7;
    EXPECT_EQ(testing::trimmedRow(d.screen(), rangeRow).substr(14),
              "[ Acceptable test current (IT) range is:  1.5  < IT < 10.0")
        << c.text;
    EXPECT_EQ(textAt(d.screen(), c.reachRow + 5, 52, 3), "90 ") << c.text;
    const UnitSettings& u = d.session.settings;
    EXPECT_EQ(u.reachDirection, c.direction);
    EXPECT_EQ(u.directionText, c.text);
    EXPECT_FLOAT_EQ(u.reach, 5);
    EXPECT_FLOAT_EQ(u.offsetFraction, 0.2f);
    EXPECT_FLOAT_EQ(u.forwardTestReach, c.forward);
    EXPECT_FLOAT_EQ(u.reverseTestReach, c.reverse);
    EXPECT_FLOAT_EQ(u.effectiveReach, 10);
    EXPECT_EQ(u.tau, 90.0f);
    EXPECT_NEAR(u.currentRangeLow, 1.47f, 1e-4f);
    EXPECT_EQ(u.currentRangeHigh, 10.0f);
    EXPECT_EQ(u.alphaStep, 15.0f);
    EXPECT_EQ(u.angleReference, AngleReference::PhaseToGround);
  }
}

// A short reach can turn the range round: M1 at 1 A with reach 0.2 has a minimum of 18.375 A
// against a limit of 2 A, so the line reads 2.0 to 18.4. A reach of 90, doubled to 180, has a
// limit of 120 / 180 = 0.667 A, shown as 0.7; one percent above the limit is 0.673, hence the
// recommended 0.6.
TEST(SettingsDialog, RangeLinesOfWorkedExamples) {
  struct Case {
    U unit;
    const char* keys;  // up to the test-current question
    int row;
    const char* range;
    const char* recommended;
  };
  const Case cases[] = {
      {U::M1, "1\r20\r85\r", 13, " 0.4  < IT <  2.0", " 2.0 amps ]"},
      {U::M1, "5\r0.2\r85\r", 13, "10.0  < IT < 20.0", "20.0 amps ]"},
      {U::M1, "1\r0.2\r85\r", 13, " 2.0  < IT < 18.4", "18.4 amps ]"},
      {U::M1G, "1\r0.01\r45\r45\r1\r", 16, " 2.0  < IT < 27.5", "27.5 amps ]"},
      // Below 5 A the high end shown to one decimal can lie beyond the 1 %
      // tolerance: the nearest one-decimal value inside it is recommended.
      {U::MT_M3, "1\r90\r75\r90\r", 13, " 0.1  < IT <  0.7", " 0.6 amps ]"},
      {U::M1, "1\r135\r75\r", 13, " 0.1  < IT <  0.4", " 0.4 amps ]"},
      // Below 0.1 A: two decimals in the same columns.
      {U::MTG_M3G, "1\r250\r75\r75\r7\r90\r", 16, " 0.0  < IT <  0.1", "0.09 amps ]"},
  };
  for (const auto& c : cases) {
    DialogRun d(c.unit);
    // The script ends just before the test current, so false is the expected result here.
    EXPECT_FALSE(d.run(c.keys));
    EXPECT_EQ(textAt(d.screen(), c.row, 56, 17), c.range) << c.keys;
    EXPECT_EQ(textAt(d.screen(), c.row + 1, 47, 11), c.recommended) << c.keys;
    // Waiting for the test current at its field.
    EXPECT_EQ(d.screen().cursorRow(), c.row + 2) << c.keys;
    EXPECT_EQ(d.screen().cursorColumn(), 37) << c.keys;
  }
}

// The recommendation is rounded for display, and the rounded text must still pass the check on
// typed currents. A first run reads it from the screen; a second, fresh one types it.
TEST(SettingsDialog, TheRecommendedCurrentTypedAsShownIsAccepted) {
  struct Case {
    const char* name;
    U unit;
    const char* settings;  // up to the test-current question
    int row;               // of the recommendation
  };
  const Case cases[] = {
      {"MT/M3 1 A reach 90", U::MT_M3, "1\r90\r75\r90\r", 14},
      {"M1 1 A reach 135", U::M1, "1\r135\r75\r", 14},
      {"M1 5 A reach 0.01", U::M1, "5\r0.01\r90\r", 14},
      {"MTG/M3G 1 A reach 250", U::MTG_M3G, "1\r250\r75\r75\r7\r90\r", 17},
      {"M4 with a small offset", U::M4, "5\rF5\r0.01\r75\r90\r", 17},
  };
  for (const auto& c : cases) {
    DialogRun probe(c.unit);
    EXPECT_FALSE(probe.run(c.settings)) << c.name;
    const std::string shown = textAt(probe.screen(), c.row, 47, 4);
    const std::string typed = shown.substr(shown.find_first_not_of(' '));

    DialogRun d(c.unit);
    const bool phase = isPhaseUnit(c.unit);
    // Phase units end with the angle reference, answered by 2; ground units do not ask it, so
    // their script stops after the step.
    ASSERT_TRUE(d.run(std::string(c.settings) + typed + "\r15\r" + (phase ? "2" : ""))) << c.name;
    EXPECT_EQ(d.beeps(), 0) << c.name << " typed " << typed;
    EXPECT_EQ(d.session.settings.testCurrent, core::parseNumber(typed).value()) << c.name;
    EXPECT_EQ(textAt(d.screen(), c.row + 1, 37, typed.size()), typed) << c.name;
  }
}

// A current inside the range is still refused when its pull-back reaches 100 %. For M1 with reach
// 0.01, 14.7 A gives 0.294 / (0.02 x 14.7) = 1 and is refused, while 20 A gives 0.735 and is
// accepted. For M4 the small offset reach decides, yet the line shows the main reach: 0.294 / (10
// x 6) = 0.49 %.
TEST(SettingsDialog, ATestCurrentThatPullsTheReachBackAHundredPercentIsRefused) {
  struct Case {
    const char* name;
    U unit;
    const char* keys;  // refused currents, then an accepted one
    int refusals;
    int pullBackRow;
    const char* pullBack;
    float current;
  };
  const Case cases[] = {
      // 10.0 to 20.0; below 14.7 A the pull-back is 100 % or more.
      {"M1 5 A reach 0.01", U::M1, "5\r0.01\r90\r9.9\r14.7\r20\r15\r2", 2, 16,
       "Reach pull-back = 73.50 %", 20},
      // 2.0 to 27.5; below 22 A the pull-back is 100 % or more.
      {"M1G 1 A reach 0.01", U::M1G, "1\r0.01\r45\r45\r1\r2\r22\r22.1\r15\r", 2, 19,
       "Reach pull-back = 99.55 %", 22.1f},
      // The reverse test reach of 0.05 ohm is pulled back 100 % below 5.88 A.
      {"M4 offset 0.01", U::M4, "5\rF5\r0.01\r75\r90\r1.5\r5.88\r6\r15\r2", 2, 19,
       "Reach pull-back =  0.49 %", 6},
      // The high end shown to one decimal is beyond the tolerance.
      {"MT/M3 1 A reach 90", U::MT_M3, "1\r90\r75\r90\r0.7\r0.6\r15\r2", 1, 16,
       "Reach pull-back =  0.27 %", 0.6f},
  };
  for (const auto& c : cases) {
    DialogRun d(c.unit);
    ASSERT_TRUE(d.run(c.keys)) << c.name;
    EXPECT_EQ(d.beeps(), c.refusals) << c.name;
    EXPECT_EQ(testing::trimmedRow(d.screen(), c.pullBackRow).substr(14), c.pullBack) << c.name;
    EXPECT_EQ(d.session.settings.testCurrent, c.current) << c.name;
    EXPECT_LT(d.session.settings.pullBack, 1.0f) << c.name;
  }
}

TEST(SettingsDialog, SettingsWithoutAUsableTestCurrentAreRefusedAndAskedAgain) {
  // M1G on a 5 A relay with a reach of 0.01: the range is 10.0 to 20.0, and
  // every current of it pulls the reach back by 110 % or more.
  DialogRun d(U::M1G);
  EXPECT_FALSE(d.run("5\r0.01\r45\r45\r1\r"));
  const auto& s = d.screen();
  EXPECT_EQ(testing::trimmedRow(s, 16).substr(14),
            "[ Acceptable test current (IT) range is: 10.0  < IT < 20.0");
  EXPECT_EQ(testing::trimmedRow(s, 17).substr(14),
            "Every current in this range pulls the reach back 100 % or more ]");
  EXPECT_EQ(testing::trimmedRow(s, 18), "");
  EXPECT_EQ(testing::trimmedRow(s, 19).substr(14), "**  Enter settings that can be tested !  **");
  EXPECT_EQ(d.rowOf("Test Current (amps) = "), 0);
  EXPECT_EQ(textAt(s, 25, 34, 12), " <C>ontinue ");
  EXPECT_EQ(d.beeps(), 1);

  // M4 on a 1 A relay, forward, reach 10, offset 0.01: the main reach is
  // pulled back by 0.7 %, the offset reach by 147 %; the line names the
  // offset reach and still ends inside the screen.
  DialogRun offset(U::M4);
  EXPECT_FALSE(offset.run("1\rF10\r0.01\r75\r90\r"));
  // A missing line makes rowOf() return 0 and this value 1, so the assertion below stops the test
  // before unrelated rows are compared.
  const int refusedRow = offset.rowOf("[ Acceptable test current (IT) range is: ") + 1;
  ASSERT_GT(refusedRow, 1);
  EXPECT_EQ(testing::trimmedRow(offset.screen(), refusedRow).substr(14),
            "Each IT in this range pulls the offset reach back 100 % or more ]");
  EXPECT_EQ(testing::trimmedRow(offset.screen(), refusedRow + 1), "");
  EXPECT_EQ(testing::trimmedRow(offset.screen(), refusedRow + 2).substr(14),
            "**  Enter settings that can be tested !  **");
  EXPECT_EQ(offset.rowOf("Test Current (amps) = "), 0);
  EXPECT_EQ(offset.beeps(), 1);

  // After C the dialog starts again on a cleared screen and takes new
  // settings.
  DialogRun again(U::M1G);
  // The x at the notice is passed over without a beep, C starts the dialog again, and a full
  // second set of answers follows from the rating on. The single beep counted at the end is the
  // one for the refused settings.
  ASSERT_TRUE(again.run("5\r0.01\r45\r45\r1\rxC5\r2\r45\r45\r1\r10\r10\r"));
  EXPECT_TRUE(again.mp.console.scriptDone());
  EXPECT_EQ(textAt(again.screen(), 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
  EXPECT_EQ(again.rowOf("Every current in this range"), 0);
  EXPECT_EQ(again.rowOf("[ Acceptable test current (IT) range is: "), 16);
  EXPECT_EQ(textAt(again.screen(), 7, 23, 5), " 2.00");
  EXPECT_EQ(textAt(again.screen(), 25, 34, 12), std::string(12, ' '));
  const UnitSettings& u = again.session.settings;
  EXPECT_FLOAT_EQ(u.reach, 2.0f);
  EXPECT_EQ(u.testCurrent, 10.0f);
  EXPECT_EQ(u.alphaStep, 10.0f);
  EXPECT_EQ(again.beeps(), 1);
}

}  // namespace
}  // namespace tvx
