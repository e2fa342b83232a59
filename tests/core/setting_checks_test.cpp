/*
 * Passes setting texts through checkSettings and looks at which alternative of the result comes
 * back: the checked settings or a refusal. The outcome depends on the unit and the command as well
 * as on the texts. A refusal is plain data, which refusalReasonText turns into words and
 * namesValue completes by telling whether the value belongs in front of them.
 */
#include "core/setting_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace tvx {
namespace {

using U = MeasuringUnit;
using R = RefusalReason;

// The first refusal of the checks, as data: which setting, the value as
// given, what is allowed and why, with no front end's words around them.
TEST(SettingRefusals, NameTheSettingTheValueAndWhatIsAllowed) {
  struct Case {
    U unit;
    SettingTexts texts;
    Command command;
    Refusal expected;
  };
  // The texts are given by position: rated current first, then direction, reach and offset, with
  // the current ninth and the step tenth. An empty pair of braces means the setting was not given.
  // The refusal's value stays empty where the reason doesn't concern the value, so the offset
  // "0.2" on M1 and the step "15" for a range are not repeated.
  const Case cases[] = {
      {U::M1,
       {"5", {}, "60", {}, "75", {}, {}, {}, {}, "15", {}},
       Command::Table,
       {"reach", "60", "use 0.01 to 50 on a 5 A relay", R::NotAllowed, "M1", ""}},
      {U::M1,
       {{}, {}, "5", {}, "75", {}, {}, {}, {}, "15", {}},
       Command::Table,
       {"rated", "", "use 1 or 5", R::Missing, "M1", "the rated current in amps"}},
      {U::M1,
       {"5", {}, "five", {}, "75", {}, {}, {}, {}, "15", {}},
       Command::Table,
       {"reach", "five", "use 0.01 to 50 on a 5 A relay", R::NotANumber, "M1", ""}},
      {U::M1,
       {"5", {}, "5", "0.2", "75", {}, {}, {}, {}, "15", {}},
       Command::Table,
       {"offset", "", "only M4 has an offset reach", R::DoesNotApply, "M1", ""}},
      {U::M4,
       {"5", "sideways", "5", "0.2", "75", {}, {}, "90", {}, "15", {}},
       Command::Table,
       {"direction", "sideways", "use forward or reverse", R::NotADirection, "M4", ""}},
      {U::M1,
       {"5", {}, "5", {}, "75", {}, {}, {}, {}, "15", {}},
       Command::Range,
       {"step", "", "the angle step is for table and plot", R::NotForRange, "M1", ""}},
      {U::M1,
       {"5", {}, "0.01", {}, "90", {}, {}, {}, "9.9", "15", {}},
       Command::Table,
       {"current", "9.9", "use 14.71 to 20.20", R::PullsBackTooFar, "M1", "the reach"}},
  };
  for (const Case& c : cases) {
    // Field and value together tell the cases apart in a failure message.
    SCOPED_TRACE(c.expected.field + " " + c.expected.value);
    const auto checked = checkSettings(c.unit, c.texts, c.command);
    // The pointer is null when the checks accepted the settings, so the test has to stop before
    // reading through it.
    const Refusal* refusal = std::get_if<Refusal>(&checked);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->field, c.expected.field);
    EXPECT_EQ(refusal->value, c.expected.value);
    EXPECT_EQ(refusal->allowed, c.expected.allowed);
    EXPECT_EQ(refusal->reason, c.expected.reason);
    EXPECT_EQ(refusal->unit, c.expected.unit);
    EXPECT_EQ(refusal->needed, c.expected.needed);
  }
}

// `range` is given the settings with the refusal of their current beside
// them; a table needs an acceptable current and is refused.
TEST(SettingRefusals, RangeKeepsTheCurrentsRefusalATableIsRefused) {
  // 21 lies above the allowed 14.71 to 20.20 and is therefore NotAllowed, whereas the 9.9 of the
  // table above lies below it and pulls back too far. The step is left out because a range refuses
  // one.
  const SettingTexts range{"5", {}, "0.01", {}, "90", {}, {}, {}, "21", {}, {}};
  const auto looked = checkSettings(U::M1, range, Command::Range);
  const CheckedSettings* settings = std::get_if<CheckedSettings>(&looked);
  // Despite the bad current the result has to hold settings, with the refusal carried in
  // currentRefusal.
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->currentRefusal.has_value());
  EXPECT_EQ(settings->currentRefusal->reason, R::NotAllowed);
  EXPECT_EQ(refusalReasonText(*settings->currentRefusal),
            " is not allowed for M1: use 14.71 to 20.20");

  // A table needs a step, so one is added to the same texts. That leaves the current as the
  // setting to be refused.
  SettingTexts table = range;
  table.step = "15";
  const auto refused = checkSettings(U::M1, table, Command::Table);
  ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
  EXPECT_EQ(std::get<Refusal>(refused).field, "current");
}

// The words after the setting and its value, the same for every front end.
TEST(SettingRefusals, ReasonTextsFollowTheValue) {
  // The words begin with a blank because they are appended to the setting and, where namesValue is
  // true, its value. NoUsableCurrent is the exception: its text is a sentence of its own that
  // starts with the unit. For a missing setting the allowed values move into brackets behind what
  // is needed.
  const struct {
    Refusal refusal;
    bool namesValue;
    const char* words;
  } cases[] = {
      {{"reach", "", "use 0.01 to 50", R::Missing, "M1", "the reach in ohms"},
       false,
       " is missing: M1 needs the reach in ohms (use 0.01 to 50)"},
      {{"rated", " ", "use 1 or 5", R::Empty, "M1", ""}, true, " is empty: use 1 or 5"},
      {{"reference", "x", "use phase-ground or phase-phase", R::NotAReference, "M1", ""},
       true,
       " is not a reference: use phase-ground or phase-phase"},
      {{"k0", "", "only the ground units have the factor K0", R::DoesNotApply, "M1", ""},
       false,
       " does not apply to M1: only the ground units have the factor K0"},
      {{"current", "", "no current pulls back by less than 100 %", R::NoUsableCurrent, "M1", ""},
       false,
       "M1 has no usable test current with these settings: no current pulls back by less than "
       "100 %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(namesValue(c.refusal.reason), c.namesValue) << c.words;
    EXPECT_EQ(refusalReasonText(c.refusal), c.words);
  }
}

}  // namespace
}  // namespace tvx
