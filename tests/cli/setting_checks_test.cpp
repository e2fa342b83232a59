#include "cli/setting_checks.h"

#include <gtest/gtest.h>

#include "cli/usage_error.h"
#include "settings/dialog_run.h"

namespace tvx::cli {
namespace {

using U = MeasuringUnit;

// The same answers typed into the dialog and given as options.
struct Answers {
  U unit;
  const char* dialogKeys;
  SettingTexts texts;
};

void expectSameSettings(const UnitSettings& dialog, const UnitSettings& cli) {
  EXPECT_EQ(cli.unitKind, dialog.unitKind);
  EXPECT_EQ(cli.unitTitle, dialog.unitTitle);
  EXPECT_EQ(cli.ratedCurrent, dialog.ratedCurrent);
  EXPECT_EQ(cli.reach, dialog.reach);
  EXPECT_EQ(cli.thetaZ1, dialog.thetaZ1);
  EXPECT_EQ(cli.tau, dialog.tau);
  EXPECT_EQ(cli.testCurrent, dialog.testCurrent);
  EXPECT_EQ(cli.alphaStep, dialog.alphaStep);
  EXPECT_EQ(cli.angleReference, dialog.angleReference);
  EXPECT_EQ(cli.replicaAngle, dialog.replicaAngle);
  EXPECT_EQ(cli.effectiveReach, dialog.effectiveReach);
  EXPECT_EQ(cli.currentRangeLow, dialog.currentRangeLow);
  EXPECT_EQ(cli.currentRangeHigh, dialog.currentRangeHigh);
  EXPECT_EQ(cli.pullBack, dialog.pullBack);
  if (hasReachDirection(dialog.unitKind)) {
    EXPECT_EQ(cli.reachDirection, dialog.reachDirection);
    EXPECT_EQ(cli.directionText, dialog.directionText);
  }
  if (dialog.unitKind == U::M4) {
    EXPECT_EQ(cli.offsetFraction, dialog.offsetFraction);
    EXPECT_EQ(cli.forwardTestReach, dialog.forwardTestReach);
    EXPECT_EQ(cli.reverseTestReach, dialog.reverseTestReach);
    EXPECT_EQ(cli.offsetReach, dialog.offsetReach);
  }
  if (isGroundUnit(dialog.unitKind)) {
    EXPECT_EQ(cli.thetaZ0, dialog.thetaZ0);
    EXPECT_EQ(cli.k0, dialog.k0);
    EXPECT_EQ(cli.groundFactorReal, dialog.groundFactorReal);
    EXPECT_EQ(cli.groundFactorImag, dialog.groundFactorImag);
  }
}

TEST(SettingChecks, GiveTheRecordTheDialogLeavesForTheSameAnswers) {
  // Values the dialog rounds (7.126, 89.6, 0.199, 3.44, 45.4) and a test
  // current typed with more digits than any mask shows.
  const Answers cases[] = {
      {U::M1,
       "5\r7.126\r89.6\r8.25\r15\r2",
       {"5", {}, "7.126", {}, "89.6", {}, {}, {}, "8.25", "15", "phase-phase"}},
      {U::MT_M3,
       "1\r20\r75\r105\r1.987\r10\r1",
       {"1", {}, "20", {}, "75", {}, {}, "105", "1.987", "10", "phase-ground"}},
      {U::M4,
       "5\rR5\r0.199\r85\r80\r9.5\r5\r1",
       {"5", "reverse", "5", "0.199", "85", {}, {}, "80", "9.5", "5", "PHASE-GROUND"}},
      {U::MOB, "5\r2\r60\r45.4\r8\r15\r2", {"5", {}, "2", {}, "60", {}, {}, "45.4", "8", "15", {}}},
      {U::M1G, "5\r2\r45\r45\r1\r10\r5\r", {"5", {}, "2", {}, "45", "45", "1", {}, "10", "5", {}}},
      {U::MTG_M3G,
       "1\r30\r80\r70\r3.44\r120\r1.1\r10\r",
       {"1", {}, "30", {}, "80", "70", "3.44", "120", "1.1", "10", {}}},
      {U::M4G,
       "5\rF4\r75\r60\r2\r95\r3\r15\r",
       {"5", "Forward", "4", {}, "75", "60", "2", "95", "3", "15", {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialogKeys);
    testing::DialogRun dialog(c.unit);
    ASSERT_TRUE(dialog.run(c.dialogKeys));
    const CheckedSettings checked = checkSettings(c.unit, c.texts, Command::Table);
    expectSameSettings(dialog.session.settings, checked.settings);
  }
}

TEST(SettingChecks, TestCurrentDefaultsToTheRecommendedOne) {
  // M1, 5 A, reach 1.5, theta-z1 85: range 4.9 to 10.0.
  const SettingTexts texts{"5", {}, "1.5", {}, "85", {}, {}, {}, {}, "15", {}};
  const CheckedSettings checked = checkSettings(U::M1, texts, Command::Table);
  EXPECT_EQ(checked.settings.testCurrent, 10.0f);
  EXPECT_NEAR(100 * checked.settings.pullBack, 0.98f, 1e-5f);
  EXPECT_EQ(checked.settings.angleReference, AngleReference::PhaseToPhase);
}

TEST(SettingChecks, TestCurrentWithinOnePercentOfTheRangeIsAccepted) {
  struct Case {
    const char* current;
    bool accepted;
  };
  const Case cases[] = {{"4.87", true}, {"10.05", true}, {"4.8", false}, {"10.2", false}};
  for (const auto& c : cases) {
    const SettingTexts texts{"5", {}, "1.5", {}, "85", {}, {}, {}, c.current, "15", {}};
    if (c.accepted) {
      EXPECT_NO_THROW(checkSettings(U::M1, texts, Command::Table)) << c.current;
    } else {
      EXPECT_THROW(checkSettings(U::M1, texts, Command::Table), UsageError) << c.current;
    }
    // `range` only reports it.
    const SettingTexts rangeTexts{"5", {}, "1.5", {}, "85", {}, {}, {}, c.current, {}, {}};
    const CheckedSettings looked = checkSettings(U::M1, rangeTexts, Command::Range);
    EXPECT_TRUE(looked.currentGiven);
    EXPECT_EQ(looked.currentAccepted, c.accepted) << c.current;
  }
}

TEST(SettingChecks, AnEmptyTextIsRefusedNotReadAsZero) {
  // Texts that reach the checks without the command line, from a settings
  // file say.
  struct Case {
    U unit;
    SettingTexts texts;
    const char* message;
  };
  const Case cases[] = {
      {U::M4,
       {"5", "forward", "5", "", "75", {}, {}, "90", {}, "15", {}},
       "--offset \"\" is empty: use 0 to 0.4"},
      {U::M1,
       {" ", {}, "1.5", {}, "85", {}, {}, {}, {}, "15", {}},
       "--rated \" \" is empty: use 1 or 5"},
      {U::M1,
       {"5", {}, "1.5", {}, "85", {}, {}, {}, "", "15", {}},
       "--current \"\" is empty: use 4.9 to 10.0 (up to 1 % beyond either end is accepted)"},
      {U::M4,
       {"5", "", "5", "0.2", "75", {}, {}, "90", {}, "15", {}},
       "--direction \"\" is empty: use forward or reverse"},
      {U::M1,
       {"5", {}, "1.5", {}, "85", {}, {}, {}, {}, "15", "\t"},
       "--reference \"\t\" is empty: use phase-ground or phase-phase"},
  };
  for (const auto& c : cases) {
    try {
      checkSettings(c.unit, c.texts, Command::Table);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const UsageError& refused) {
      EXPECT_EQ(refused.message, c.message);
    }
  }
}

TEST(SettingChecks, RangeReportsWhyACurrentIsNotAcceptable) {
  // M1, 5 A, reach 0.01, angle 90: 10.0 to 20.0, and only above 14.7 A is
  // the pull-back below 100 %.
  const struct {
    const char* current;
    bool accepted;
    const char* refusal;
  } cases[] = {
      {"20", true, ""},
      {"14.8", true, ""},
      {"9.9", false,
       "--current 9.9 pulls the reach back by 100 % or more: use more than 14.70 up to 20.0 (up "
       "to 1 % above 20.0 is accepted)"},
      {"21", false,
       "--current 21 is not allowed for M1: use more than 14.70 up to 20.0 (up to 1 % above 20.0 "
       "is accepted)"},
  };
  for (const auto& c : cases) {
    const SettingTexts texts{"5", {}, "0.01", {}, "90", {}, {}, {}, c.current, {}, {}};
    const CheckedSettings looked = checkSettings(U::M1, texts, Command::Range);
    EXPECT_EQ(looked.currentAccepted, c.accepted) << c.current;
    EXPECT_EQ(looked.currentRefusal, c.refusal) << c.current;
  }
}

}  // namespace
}  // namespace tvx::cli
