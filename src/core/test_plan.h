#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/setting_checks.h"
#include "core/zone_time.h"

namespace tvx {
inline namespace core {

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
  // The zone timers' tolerance for a unit that gives none (time-tolerance).
  std::optional<TimeTolerance> timeTolerance;
  std::string timeToleranceText;  // as the plan writes it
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

// How a unit's zone timer is tested: one shot at `fraction` of the reach
// on the reach line, whose trip time must lie within the band.
struct ZoneTiming {
  long long timerMicros = 0;
  TimeTolerance tolerance;
  std::string toleranceText;  // as the plan writes it
  double fraction = 0.5;
  TimeBand band;
};

struct PlanUnit {
  std::string name;
  int line = 0;  // of its [[unit]] header
  core::CheckedSettings checked;
  // The numbers the plan gives under the dialog's own keys, as written,
  // before the dialog's rounding; absent where the plan gives none or gives
  // the setting in another form (reach-primary, kE, RE/RL and XE/XL).
  core::SettingTexts given;
  std::optional<GroundConversion> ground;  // ground units only
  std::optional<PrimaryReach> primary;
  // The rows the plan requires, by alpha as the table prints it ("-10.0",
  // "+20.0"), when it names them (test-angles); absent: every testable row.
  std::optional<std::vector<std::string>> requiredAlphas;
  // The fault loops the unit is tested on, in the plan's order; empty for
  // the one unnamed loop of a plan that names none.
  std::vector<std::string> loops;
  // With check = true, two go/no-go shots at each required angle, V1 and V2
  // that far outside the printed range (check-margin, percent).
  std::optional<double> checkMargin;
  // Whether the unit's verdict waits for the operate-voltage readings;
  // ramp = false tests with the check shots instead.
  bool ramp = true;
  std::optional<ZoneTiming> timing;  // with timer
};

struct TestPlan {
  RelayIdentity relay;
  TestIdentity test;
  std::vector<PlanUnit> units;  // in the file's order; names differ
};

}  // namespace core
}  // namespace tvx
