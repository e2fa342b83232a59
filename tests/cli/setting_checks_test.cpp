/*
 * Checks settingsFromOptions, which turns option texts into unit settings, from three sides. Its
 * results are compared with those the dialog leaves after the same answers; test currents are
 * tried near the ends of the allowed range; and refusal messages are read back to see that the
 * range they name is exact. Command::Table throws core::Failure for the bad values tried here,
 * while Command::Range returns normally and puts its verdict on the current into the result, so
 * the later tests can probe many currents with it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/setting_refusals.h"
#include "core/failure.h"
#include "settings/dialog_run.h"

namespace tvx::cli {
namespace {

using U = MeasuringUnit;

// The same answers typed into the dialog and given as options.
struct Answers {
  U unit;
  const char* dialogKeys;
  // The texts stand in the order rated, direction, reach, offset, theta-z1, theta-z0, k0, tau,
  // current, step, reference; {} is an option not given. The dialog takes direction and reach as
  // one answer, so "R5" among its keys is "reverse" and "5" here.
  SettingTexts texts;
};

// The values are compared exactly, so both ways must round a typed number to the same result.
// Fields that belong to certain kinds of unit are compared for those kinds alone, and a difference
// in them for another kind goes unnoticed.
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
    const CheckedSettings checked = settingsFromOptions(c.unit, c.texts, Command::Table);
    expectSameSettings(dialog.session.settings, checked.settings);
  }
}

TEST(SettingChecks, TestCurrentDefaultsToTheRecommendedOne) {
  // M1, 5 A, reach 1.5, theta-z1 85: range 4.9 to 10.0.
  const SettingTexts texts{"5", {}, "1.5", {}, "85", {}, {}, {}, {}, "15", {}};
  // With the current left out, the recommended one is filled in, which here is the upper end of
  // the range.
  const CheckedSettings checked = settingsFromOptions(U::M1, texts, Command::Table);
  EXPECT_EQ(checked.settings.testCurrent, 10.0f);
  // pullBack is a fraction, so 0.0098 is the 0.98 % expected here; the tolerance allows for float
  // rounding.
  EXPECT_NEAR(100 * checked.settings.pullBack, 0.98f, 1e-5f);
  // The reference is left out as well and falls back to phase-phase.
  EXPECT_EQ(checked.settings.angleReference, AngleReference::PhaseToPhase);
}

TEST(SettingChecks, TestCurrentWithinOnePercentOfTheRangeIsAccepted) {
  struct Case {
    const char* current;
    bool accepted;
  };
  // The one percent is taken of each end: 4.9 less 1 % is 4.851 and 10.0 plus 1 % is 10.1, so 4.87
  // and 10.05 pass while 4.8 and 10.2 fall outside.
  const Case cases[] = {{"4.87", true}, {"10.05", true}, {"4.8", false}, {"10.2", false}};
  for (const auto& c : cases) {
    const SettingTexts texts{"5", {}, "1.5", {}, "85", {}, {}, {}, c.current, "15", {}};
    if (c.accepted) {
      EXPECT_NO_THROW(settingsFromOptions(U::M1, texts, Command::Table)) << c.current;
    } else {
      try {
        settingsFromOptions(U::M1, texts, Command::Table);
        ADD_FAILURE() << "accepted: " << c.current;
      } catch (const core::Failure& refused) {
        EXPECT_EQ(refused.status, core::ExitStatus::Refused) << c.current;
      }
    }
    // `range` only reports it.
    const SettingTexts rangeTexts{"5", {}, "1.5", {}, "85", {}, {}, {}, c.current, {}, {}};
    // Range needs neither step nor reference and returns even for a current it refuses;
    // currentGiven stays true either way, and currentAccepted holds the verdict.
    const CheckedSettings looked = settingsFromOptions(U::M1, rangeTexts, Command::Range);
    EXPECT_TRUE(looked.currentGiven);
    EXPECT_EQ(looked.currentAccepted, c.accepted) << c.current;
  }
}

// An empty or blank text is not the same as an option left out: {} for the current brings the
// recommended value, while "" is refused. The messages are compared in full, so they also pin what
// is offered instead. For the current that is 4.86 to 10.10, the outermost two-decimal values
// inside 4.851 to 10.1.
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
       "--current \"\" is empty: use 4.86 to 10.10"},
      {U::M4,
       {"5", "", "5", "0.2", "75", {}, {}, "90", {}, "15", {}},
       "--direction \"\" is empty: use forward or reverse"},
      {U::M1,
       {"5", {}, "1.5", {}, "85", {}, {}, {}, {}, "15", "\t"},
       "--reference $'\\t' is empty: use phase-ground or phase-phase"},
  };
  for (const auto& c : cases) {
    try {
      settingsFromOptions(c.unit, c.texts, Command::Table);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const core::Failure& refused) {
      EXPECT_EQ(refused.status, core::ExitStatus::Refused);
      EXPECT_EQ(refused.message, c.message);
    }
  }
}

// Why `range` finds the current not acceptable, in the command line's
// words; "" when it is.
std::string refusalOf(const CheckedSettings& looked) {
  return looked.currentRefusal ? refusalText(*looked.currentRefusal) : "";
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
      {"9.9", false, "--current 9.9 pulls the reach back by 100 % or more: use 14.71 to 20.20"},
      {"21", false, "--current 21 is not allowed for M1: use 14.71 to 20.20"},
      // The value as typed is escaped as every refused value is.
      {"21\t", false, "--current $'21\\t' is not allowed for M1: use 14.71 to 20.20"},
  };
  for (const auto& c : cases) {
    const SettingTexts texts{"5", {}, "0.01", {}, "90", {}, {}, {}, c.current, {}, {}};
    const CheckedSettings looked = settingsFromOptions(U::M1, texts, Command::Range);
    EXPECT_EQ(looked.currentAccepted, c.accepted) << c.current;
    EXPECT_EQ(refusalOf(looked), c.refusal) << c.current;
  }
}

// The current range a refusal names: "use 0.43 to 2.02" or "use 0.43".
struct NamedEnds {
  std::string low;
  std::string high;
};
// Cuts the ends out of a refusal's text: ": use 14.71 to 20.20" gives "14.71" and "20.20". A lone
// value serves as both ends, and a text without ": use " gives nothing. The ends stay texts so
// that they can be given back as a current exactly as they were shown.
std::optional<NamedEnds> namedEnds(const std::string& refusal) {
  const std::size_t use = refusal.find(": use ");
  if (use == std::string::npos) return std::nullopt;
  // Six is the length of ": use ", as the four below is that of " to ".
  const std::string ends = refusal.substr(use + 6);
  const std::size_t to = ends.find(" to ");
  if (to == std::string::npos) return NamedEnds{ends, ends};
  return NamedEnds{ends.substr(0, to), ends.substr(to + 4)};
}

// A current typed as text moved by a number of hundredths; absent below 0.01.
std::optional<std::string> movedBy(const std::string& amps, int hundredths) {
  const std::size_t point = amps.find('.');
  // Two decimals are required, or the digits after the point would not count hundredths: "14.7"
  // would be read as 14.07.
  EXPECT_EQ(amps.size() - point, 3u) << amps;
  // Whole hundredths keep float rounding out of the step: "14.71" moved by -1 is 1400 + 71 - 1 =
  // 1470, written as "14.70".
  const int value =
      std::stoi(amps.substr(0, point)) * 100 + std::stoi(amps.substr(point + 1)) + hundredths;
  if (value < 1) return std::nullopt;
  char text[16];
  // The padding to two digits matters for a value such as 1005, which must become "10.05" and not
  // "10.5".
  std::snprintf(text, sizeof text, "%d.%02d", value / 100, value % 100);
  return std::string(text);
}

// Gets the refusal for each setting, reads the ends it names, then tries those ends and the
// hundredth beyond each. An end rounded the wrong way fails here, since it is either refused
// itself or leaves an acceptable current outside the named range.
TEST(SettingChecks, BothEndsARefusalNamesAreAcceptedAndNoHundredthBeyond) {
  struct Settings {
    U unit;
    SettingTexts texts;
  };
  std::vector<Settings> all = {
      // The low end is not the range's one-decimal end.
      {U::M1, {"1", {}, "17", {}, "75", {}, {}, {}, {}, {}, {}}},
      // The high end shown as 0.7 is itself refused.
      {U::MT_M3, {"1", {}, "90", {}, "75", {}, {}, "90", {}, {}, {}}},
      // The low end set by the pull-back.
      {U::M1, {"5", {}, "0.01", {}, "90", {}, {}, {}, {}, {}, {}}},
      {U::M4, {"5", "forward", "5", "0.2", "85", {}, {}, "90", {}, {}, {}}},
      {U::M4, {"1", "reverse", "0.05", "0.4", "60", {}, {}, "120", {}, {}, {}}},
      {U::M1G, {"1", {}, "0.01", {}, "45", "45", "1", {}, {}, {}, {}}},
      {U::MTG_M3G, {"5", {}, "0.3", {}, "70", "80", "3", "105", {}, {}, {}}},
  };
  // The grid adds 2 x 9 x 4 settings for each of two units, 144 in all, to the seven picked ones
  // above.
  for (const char* rated : {"1", "5"}) {
    for (const char* reach : {"0.01", "0.05", "0.2", "1", "3", "7.5", "17", "30", "50"}) {
      for (const char* angle : {"45", "60", "75", "90"}) {
        all.push_back({U::M1, {rated, {}, reach, {}, angle, {}, {}, {}, {}, {}, {}}});
        all.push_back({U::MT_M3, {rated, {}, reach, {}, angle, {}, {}, "120", {}, {}, {}}});
      }
    }
  }
  int named = 0;
  for (Settings& c : all) {
    const std::string where = std::string(c.texts.rated.value()) + " A, reach " +
                              c.texts.reach.value() + ", angle " + c.texts.thetaZ1.value();
    // A current of zero must be refused for each setting, which makes Range produce the refusal
    // that names the range.
    c.texts.current = "0";
    const CheckedSettings refused = settingsFromOptions(c.unit, c.texts, Command::Range);
    ASSERT_FALSE(refused.currentAccepted) << where;
    const std::optional<NamedEnds> ends = namedEnds(refusalOf(refused));
    // A refusal may lack the ends just where no current can be recommended either.
    if (!ends) {
      EXPECT_FALSE(refused.recommended) << where << ": " << refusalOf(refused);
      continue;
    }
    ++named;
    // Works on a copy of the texts, so a current tried here does not stay in the setting.
    auto accepts = [&c](const std::string& amps) {
      SettingTexts texts = c.texts;
      texts.current = amps;
      return settingsFromOptions(c.unit, texts, Command::Range).currentAccepted;
    };
    SCOPED_TRACE(where + ": " + refusalOf(refused));
    EXPECT_TRUE(accepts(ends->low));
    EXPECT_TRUE(accepts(ends->high));
    // Nothing comes back when the low end is 0.01, as no positive hundredth lies below it.
    if (const auto below = movedBy(ends->low, -1)) {
      EXPECT_FALSE(accepts(*below)) << *below;
    }
    // A step upwards gives at least one hundredth, so the optional holds a value here.
    EXPECT_FALSE(accepts(*movedBy(ends->high, 1)));
    // The recommended current lies between the ends.
    EXPECT_LE(std::stof(ends->low), refused.recommended->amps);
    EXPECT_GE(std::stof(ends->high), refused.recommended->amps);
  }
  // Keeps the test from passing because the continue above skipped nearly everything: over 100 of
  // the 151 settings must have named a range.
  EXPECT_GT(named, 100);
}

}  // namespace
}  // namespace tvx::cli
