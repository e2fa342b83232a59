#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/setting_checks.h"

namespace tvx::plan {

// Who and what a plan is for, as the relay's setting sheet names it.
struct RelayIdentity {
  std::string station;
  std::string bay;
  std::string model;
  std::string serial;
  std::string settingGroup;
  // Both or neither, as written ("1200/5"); with them a reach may be given
  // in primary ohms.
  std::optional<std::string> ctRatio;
  std::optional<std::string> vtRatio;
};

struct TestIdentity {
  std::string tester;
  std::string testSet;
  std::string date;  // "yyyy-mm-dd"; today when the plan gives none
  // Whether the plan gives the date: the day the test was planned for, which
  // the readings' own times may not match.
  bool dateGiven = false;
  // The highest voltage the test set applies, in volts, when the plan
  // gives it (voltage-limit); measured values above it are refused.
  std::optional<double> voltageLimit;
};

// How the unit's zero-sequence compensation was given.
enum class GroundForm { K0, KeFactor, ResistanceReactanceRatios };

// The K0 and thetaZ0 a setting-sheet form converts to, before the dialog's
// rounding; the rounded ones are in the unit's settings.
struct GroundConversion {
  GroundForm form;
  double k0;
  double thetaZ0;
  // The pair the plan gives for the other forms: kE magnitude and angle, or
  // RE/RL and XE/XL. (With K0 they are k0 and thetaZ0 above.)
  double first = 0;
  double second = 0;
};

// A reach given in primary ohms and the secondary ohms it gives,
// before the dialog's rounding.
struct PrimaryReach {
  double primaryOhms;
  double secondaryOhms;
};

struct PlanUnit {
  std::string name;
  int line = 0;  // of its [[unit]] header
  cli::CheckedSettings checked;
  // The numbers the plan gives under the dialog's own keys, as written,
  // before the dialog's rounding; absent where the plan gives none or gives
  // the setting in another form (reach-primary, kE, RE/RL and XE/XL).
  cli::SettingTexts given;
  std::optional<GroundConversion> ground;  // ground units only
  std::optional<PrimaryReach> primary;
  // The rows the plan requires, by alpha as the table prints it ("-10.0",
  // "+20.0"), when it names them (test-angles); absent: every testable row.
  std::optional<std::vector<std::string>> requiredAlphas;
};

struct TestPlan {
  RelayIdentity relay;
  TestIdentity test;
  std::vector<PlanUnit> units;  // in the file's order; names differ
};

}  // namespace tvx::plan
