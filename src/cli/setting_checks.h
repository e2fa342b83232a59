#pragma once
#include <optional>
#include <string>

#include "core/measuring_unit.h"
#include "core/test_current.h"
#include "core/unit_settings.h"

namespace tvx::cli {

// What the command does with the settings: `range` needs no angle step and
// no phase-angle reference, and its test current is only looked at.
enum class Command { Table, Range, Plot };

// The settings as typed after their options; absent when the option was not
// given.
struct SettingTexts {
  std::optional<std::string> rated;
  std::optional<std::string> direction;
  std::optional<std::string> reach;
  std::optional<std::string> offset;
  std::optional<std::string> thetaZ1;
  std::optional<std::string> thetaZ0;
  std::optional<std::string> k0;
  std::optional<std::string> tau;
  std::optional<std::string> current;
  std::optional<std::string> step;
  std::optional<std::string> reference;
};

// A complete settings record, as the dialog would leave it, with what the
// test-current selection worked out on the way.
struct CheckedSettings {
  UnitSettings settings;
  CurrentRange range{};
  TestCurrentLimits limits{};
  // Absent when no current of the range is accepted.
  std::optional<RecommendedCurrent> recommended;
  float peakImpedance = 0;
  // For `range`: whether a test current was given and is acceptable, and
  // else why not, in one line naming the option, the value and what is
  // allowed; also why settings without any acceptable current have none.
  // (`table` and `plot` refuse these.)
  bool currentGiven = false;
  bool currentAccepted = false;
  std::string currentRefusal;
};

// Checks the texts in the order the dialog asks its questions, each with the
// dialog's own predicate on the number as typed, and rounds what the dialog
// rounds. The test current defaults to the recommended one and the reference
// to phase-phase; every other setting the unit asks for must be given, and
// one the unit does not ask for must not.
// Throws UsageError with one line naming the first option that fails.
CheckedSettings checkSettings(MeasuringUnit unit, const SettingTexts& texts, Command command);

}  // namespace tvx::cli
