#pragma once
#include <optional>
#include <string>
#include <variant>

#include "core/measuring_unit.h"
#include "core/test_current.h"
#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

// What the command does with the settings: `range` needs no angle step and
// no phase-angle reference, and its test current is only looked at.
enum class Command { Table, Range, Plot };

// Why a setting is refused; each front end words it its own way around the
// same reason.
enum class RefusalReason {
  Missing,  // not given, though the unit asks for it
  Empty,    // given as an empty or all-blank text
  NotANumber,
  NotADirection,    // neither forward nor reverse
  NotAReference,    // neither phase-ground nor phase-phase
  NotAllowed,       // a number the unit does not take
  PullsBackTooFar,  // a test current that pulls the reach back by 100 % or more
  DoesNotApply,     // given for a unit that has no such setting
  NotForRange,      // given to `range`, which has no use for it
  NoUsableCurrent,  // no current of the range is acceptable (no field)
};

// A setting the checks refuse: which, as given, and what is allowed instead
// (or why the setting does not apply), with what the words need around them.
struct Refusal {
  std::string field;    // "reach", "theta-z1": the option without its dashes
  std::string value;    // as given; empty where the reason names none
  std::string allowed;  // "use 0.01 to 50 on a 5 A relay"
  RefusalReason reason = RefusalReason::NotAllowed;
  std::string unit;    // the unit's menu name, "M1"
  std::string needed;  // Missing: what the setting gives ("the reach in ohms");
                       // PullsBackTooFar: which reach ("the offset reach")
};

// Whether a refusal's words name the value given.
bool namesValue(RefusalReason reason);

// The words that follow the setting and its value in a refusal, the same for
// every front end: " is not allowed for M1: use 0.01 to 50 on a 5 A relay",
// " is missing: M1 needs the reach in ohms (use ...)". For NoUsableCurrent
// they are the whole refusal: "M1 has no usable test current with these
// settings: ...".
std::string refusalReasonText(const Refusal& refusal);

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
  // else why not; also why settings without any acceptable current have
  // none. (`table` and `plot` refuse these.)
  bool currentGiven = false;
  bool currentAccepted = false;
  std::optional<Refusal> currentRefusal;
};

// Checks the texts in the order the dialog asks its questions, each with the
// dialog's own predicate on the number as typed, and rounds what the dialog
// rounds. The test current defaults to the recommended one and the reference
// to phase-phase; every other setting the unit asks for must be given, and
// one the unit does not ask for must not. Gives the first refusal when one
// fails.
std::variant<CheckedSettings, Refusal> checkSettings(MeasuringUnit unit, const SettingTexts& texts,
                                                     Command command);

}  // namespace core
}  // namespace tvx
