/*
 * Checks the option texts for one unit and command and turns them into settings ready for the
 * table, or into one Refusal that carries its own wording. The helpers throw at the first refusal
 * and checkSettings catches it and returns it, so the order of the checks decides which of several
 * mistakes is reported. That order also carries data: the reach limit needs the rated current, and
 * the test current needs the derived settings and their limits. For the range command an unusable
 * test current is recorded in the result instead of ending the check.
 */
#include "core/setting_checks.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "core/blanks.h"
#include "core/derived_settings.h"
#include "core/failure.h"
#include "core/measuring_unit.h"
#include "core/number_format.h"
#include "core/settings_rules.h"
#include "core/value_texts.h"

namespace tvx {
inline namespace core {

namespace {

using Text = std::optional<std::string>;

std::string lowered(std::string_view text) {
  std::string out;
  // tolower is defined only for unsigned char values and EOF, so a plain char that may be negative
  // has to be converted first.
  for (char ch : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// "##.#" as the dialog shows the range, without the alignment blanks.
std::string shownCurrent(float amps) { return shownMask(amps, "##.#"); }

std::string tauChoices(MeasuringUnit unit) {
  // The timer angle of these two units is fixed, so the refusal states it instead of offering a
  // choice.
  if (unit == MeasuringUnit::M1 || unit == MeasuringUnit::M1G) {
    return "its timer angle is " + tauText(unit);
  }
  return "use " + tauText(unit);
}

// One setting, with the words its refusals use.
struct Field {
  std::string_view name;  // the option without its dashes
  std::string_view what;  // what a missing option would have given
  std::string allowed;    // "use ..." after a refusal
};

// The checks stop at the first refusal, which checkSettings gives back.
class Checker {
 public:
  // The unit's menu name is kept because each refusal carries it.
  Checker(MeasuringUnit unit, Command command) : name_(menuName(unit)), command_(command) {}

  // REQUIRES: the option was given for a setting the unit asks.
  float number(const Field& field, const Text& text) const {
    // Has to come before parseNumber, which reads a blank text as 0.
    refuseEmpty(field, *text);
    const std::optional<float> value = parseNumber(*text);
    if (!value) fail(field, *text, RefusalReason::NotANumber);
    return *value;
  }

  // Runs the checks in a fixed order: present, not empty, a number, allowed. `require` comes first
  // because `number` dereferences the text. The value is judged and returned as typed; callers
  // that keep a setting on a step round it afterwards.
  template <typename Allowed>
  float checked(const Field& field, const Text& text, Allowed allowed) const {
    require(field, text);
    const float value = number(field, text);
    if (!allowed(value)) fail(field, *text, RefusalReason::NotAllowed);
    return value;
  }

  // An empty text is a missing value, never 0 (the dialog's empty line): a
  // settings file with an empty entry must not give a plausible table.
  void refuseEmpty(const Field& field, const std::string& text) const {
    if (text.find_first_not_of(kBlanks) != std::string::npos) return;
    fail(field, text, RefusalReason::Empty);
  }

  void require(const Field& field, const Text& text) const {
    if (text) return;
    // There is no typed text to quote, so that field stays empty, and `needed` carries what the
    // option would have given.
    throw Refusal{std::string(field.name), "",    field.allowed,
                  RefusalReason::Missing,  name_, std::string(field.what)};
  }

  // A setting this unit or this command has no use for.
  void refuseIfGiven(std::string_view name, const Text& text, std::string_view why) const {
    // Presence alone counts: an option given with an empty text is refused as well.
    if (!text) return;
    throw Refusal{std::string(name), "", std::string(why), RefusalReason::DoesNotApply, name_, ""};
  }

  void refuseForRange(std::string_view name, const Text& text, std::string_view why) const {
    // Tests the command, not the unit; the same option passes here for the other commands.
    if (!text || command_ != Command::Range) return;
    throw Refusal{std::string(name), "", std::string(why), RefusalReason::NotForRange, name_, ""};
  }

  // Never returns, which is why callers may dereference an optional right after the test that
  // leads here.
  [[noreturn]] void fail(const Field& field, const std::string& text, RefusalReason reason) const {
    throw Refusal{std::string(field.name), text, field.allowed, reason, name_, ""};
  }

  const std::string& name() const { return name_; }

 private:
  std::string name_;
  Command command_;
};

std::string angleChoices() { return "use " + rangeText(kSmallestReachAngle, kLargestReachAngle); }

// The trailing blank is part of the text, since the name of the setting is appended to it.
constexpr std::string_view kGroundOnly = "only the ground units M1G, MTG/M3G and M4G have ";

// Stores the direction both as a value and as the text that goes with it; the two must be set
// together. Letter case does not matter, so "Reverse" is accepted. For a unit without a reach
// direction both keep their defaults, and giving the option is refused.
void checkDirection(const Checker& check, const SettingTexts& t, UnitSettings& s) {
  if (!hasReachDirection(s.unitKind)) {
    check.refuseIfGiven("direction", t.direction, "only M4 and M4G have a reach direction");
    return;
  }
  const Field field{"direction", "the reach direction", "use forward or reverse"};
  check.require(field, t.direction);
  check.refuseEmpty(field, *t.direction);
  const std::string typed = lowered(*t.direction);
  if (typed == "forward") {
    s.reachDirection = ReachDirection::Forward;
    s.directionText = "FORWARD";
  } else if (typed == "reverse") {
    s.reachDirection = ReachDirection::Reverse;
    s.directionText = "REVERSE";
  } else {
    // Quotes the text as typed, not the lowered copy.
    check.fail(field, *t.direction, RefusalReason::NotADirection);
  }
}

// A phase unit has neither setting, so giving one is refused and the fields keep their defaults; a
// ground unit must have both.
void checkGroundSettings(const Checker& check, const SettingTexts& t, UnitSettings& s) {
  if (isPhaseUnit(s.unitKind)) {
    check.refuseIfGiven("theta-z0", t.thetaZ0,
                        std::string(kGroundOnly) + "a zero-sequence reach angle");
    check.refuseIfGiven("k0", t.k0, std::string(kGroundOnly) + "the factor K0");
    return;
  }
  const Field angle{"theta-z0", "the zero-sequence reach angle in degrees", angleChoices()};
  // The typed value is checked before it is rounded, so a value just outside the limits is refused
  // even where rounding would bring it back inside.
  s.thetaZ0 = roundToStep(check.checked(angle, t.thetaZ0, reachAngleAllowed), kAngleStep);
  const Field k0{"k0", "the zero-sequence compensation factor K0",
                 "use " + rangeText(kSmallestK0, kLargestK0)};
  s.k0 = roundToStep(check.checked(k0, t.k0, k0Allowed), kK0Step);
}

// Sets the timer angle in one of three ways: fixed for M1 and M1G, rounded to the angle step for
// MOB, and exactly as accepted for the rest. Only the fixed units may leave the option out.
void checkTau(const Checker& check, const SettingTexts& t, UnitSettings& s) {
  const MeasuringUnit unit = s.unitKind;
  const Field field{"tau", "the characteristic timer angle in degrees", tauChoices(unit)};
  auto allowed = [unit](float tau) { return tauAllowed(unit, tau); };
  if (unit == MeasuringUnit::M1 || unit == MeasuringUnit::M1G) {
    // Fixed, but saying so is no mistake.
    if (t.tau) check.checked(field, t.tau, allowed);
    // The constant is stored rather than the typed value, which has served only for the check.
    s.tau = kFixedTau;
  } else if (unit == MeasuringUnit::MOB) {
    s.tau = roundToStep(check.checked(field, t.tau, allowed), kAngleStep);
  } else {
    s.tau = check.checked(field, t.tau, allowed);
  }
}

// "the reach", or for M4 the offset reach where that is the one pulled back
// the most.
std::string pulledBackReach(const UnitSettings& s, const TestCurrentLimits& limits) {
  return offsetReachDecides(s, limits) ? "the offset reach" : "the reach";
}

// A number of hundredths of an ampere as typed: "0.43", "20.20".
std::string hundredthsText(int hundredths) {
  // A remainder below 10 needs its zero: 2005 gives "20.05", while 2020 gives "20.20".
  const int cents = hundredths % 100;
  return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

// The first and the last accepted current in whole hundredths of an ampere.
// Each such text reads back as the very value checked here, so both ends a
// refusal names are accepted when typed. The accepted currents run without
// a gap (the pull-back falls as the current rises), and the tolerance
// beyond the range ends is far less than the range's high end again.
struct AcceptedEnds {
  int low;
  int high;
};
std::optional<AcceptedEnds> acceptedHundredths(const TestCurrentLimits& limits) {
  // Twice the high end of the range, in hundredths: a high end of 20 A gives 4000, which is 40 A.
  const int top = static_cast<int>(std::ceil(200.0f * limits.range.high));
  auto accepted = [&limits](int hundredths) {
    return testCurrentAccepted(static_cast<float>(hundredths) / 100.0f, limits);
  };
  // Searches upward from 0.01 A for the first accepted current; 0 is not tried.
  int low = 1;
  while (low <= top && !accepted(low)) ++low;
  // Has to return before the downward search, which has no lower bound of its own and stops only
  // because `low` is known to be accepted.
  if (low > top) return std::nullopt;
  int high = top;
  while (!accepted(high)) --high;
  return AcceptedEnds{low, high};
}

// What the test current may be, in the words of a refusal.
std::string currentChoices(const UnitSettings& s, const CheckedSettings& out) {
  // Both conditions are needed for a choice: a recommended current and at least one accepted
  // hundredth. Failing either, the text says that the whole range pulls the reach back too far.
  const std::optional<AcceptedEnds> ends = acceptedHundredths(out.limits);
  if (!out.recommended || !ends) {
    return "no current from " + shownCurrent(out.range.low) + " to " +
           shownCurrent(out.range.high) + " pulls " + pulledBackReach(s, out.limits) +
           " back by less than 100 %";
  }
  // A single accepted value is named once, not as a range from itself to itself.
  if (ends->low == ends->high) return "use " + hundredthsText(ends->low);
  return "use " + hundredthsText(ends->low) + " to " + hundredthsText(ends->high);
}

// Settles the test current, its pull-back and whether it is accepted. Without a typed current the
// recommended one is taken. A current that cannot be used leaves a refusal in `out`, which is
// thrown for every command but range. The limits in `out` must be filled in before the call.
void checkTestCurrent(const Checker& check, const SettingTexts& t, Command command,
                      CheckedSettings& out) {
  UnitSettings& s = out.settings;
  const TestCurrentLimits limits = out.limits;
  const std::string choices = currentChoices(s, out);
  out.currentGiven = t.current.has_value();
  if (!t.current) {
    if (out.recommended) {
      s.testCurrent = out.recommended->amps;
    } else {
      // Stored before the throw, so that range can go on and still report why no current is
      // usable.
      out.currentRefusal =
          Refusal{"current", "", choices, RefusalReason::NoUsableCurrent, check.name(), ""};
      if (command != Command::Range) throw *out.currentRefusal;
      // Range still needs some current for the pull-back below, so the high end of the range is
      // used.
      s.testCurrent = out.range.high;
    }
  } else {
    // Any number is looked at; whether it is acceptable is decided below.
    const Field field{"current", "the test current in amps", choices};
    // The check still refuses an empty text or one that is not a number, for range too.
    s.testCurrent = check.checked(field, t.current, [](float) { return true; });
  }
  // Worked out before acceptance is decided, so range has the figure even for a current that is
  // refused.
  s.pullBack = reachPullBack(s.effectiveReach, s.testCurrent, pullBackVoltage(s.unitKind));
  out.currentAccepted = testCurrentAccepted(s.testCurrent, limits);
  // Without a typed current, the branch above has already recorded whatever refusal there is.
  if (!t.current || out.currentAccepted) return;
  // An unaccepted current inside the range can only be refused for its pull-back, and the message
  // then names the reach concerned; outside the range the current itself is not allowed.
  const bool pulledBackTooFar = withinTolerantRange(s.testCurrent, limits.range);
  out.currentRefusal = Refusal{
      "current",    *t.current,
      choices,      pulledBackTooFar ? RefusalReason::PullsBackTooFar : RefusalReason::NotAllowed,
      check.name(), pulledBackTooFar ? pulledBackReach(s, limits) : ""};
  // A table or plot needs an acceptable current; `range` reports it.
  if (command != Command::Range) throw *out.currentRefusal;
}

void checkTableOptions(const Checker& check, const SettingTexts& t, Command command,
                       UnitSettings& s) {
  // These two come first, so with range a given reference is refused because of the command, even
  // for a ground unit.
  check.refuseForRange("step", t.step, "the angle step is for table and plot");
  check.refuseForRange("reference", t.reference, "the phase-angle reference is for table and plot");
  if (command != Command::Range) {
    const Field step{"step", "the angle step in degrees", "use " + choiceText(alphaSteps())};
    s.alphaStep = check.checked(step, t.step, alphaStepAllowed);
  }
  // Set before the early returns below: ground units, and phase units without the option, keep
  // this value.
  s.angleReference = AngleReference::PhaseToPhase;
  if (isGroundUnit(s.unitKind)) {
    check.refuseIfGiven("reference", t.reference,
                        "the readings of a ground unit are always referred to V[phi-G]");
    return;
  }
  if (!t.reference) return;
  const Field field{"reference", "", "use phase-ground or phase-phase"};
  check.refuseEmpty(field, *t.reference);
  const std::string typed = lowered(*t.reference);
  if (typed == "phase-ground") {
    // "phase-phase" needs no branch of its own, since the value set above already says so.
    s.angleReference = AngleReference::PhaseToGround;
  } else if (typed != "phase-phase") {
    check.fail(field, *t.reference, RefusalReason::NotAReference);
  }
}

}  // namespace

// Tells whether a refusal is about a text that was given, so that a message can quote it. An empty
// text counts as given; a missing option or one that does not apply does not. The switch has no
// default, which lets a compiler warn when a new reason is left out.
bool namesValue(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::Empty:
    case RefusalReason::NotANumber:
    case RefusalReason::NotADirection:
    case RefusalReason::NotAReference:
    case RefusalReason::NotAllowed:
    case RefusalReason::PullsBackTooFar:
      return true;
    case RefusalReason::Missing:
    case RefusalReason::DoesNotApply:
    case RefusalReason::NotForRange:
    case RefusalReason::NoUsableCurrent:
      break;
  }
  return false;
}

// Builds the part of the message that follows the option and its value, hence the blank in front.
// NoUsableCurrent is the exception: it starts with the unit and reads as a sentence of its own.
std::string refusalReasonText(const Refusal& r) {
  switch (r.reason) {
    case RefusalReason::Missing:
      return " is missing: " + r.unit + " needs " + r.needed + " (" + r.allowed + ")";
    case RefusalReason::Empty:
      return " is empty: " + r.allowed;
    case RefusalReason::NotANumber:
      return " is not a number: " + r.allowed;
    case RefusalReason::NotADirection:
      return " is not a direction: " + r.allowed;
    case RefusalReason::NotAReference:
      return " is not a reference: " + r.allowed;
    case RefusalReason::NotAllowed:
      return " is not allowed for " + r.unit + ": " + r.allowed;
    case RefusalReason::PullsBackTooFar:
      // Here `needed` holds the name of the reach pulled back, not the description of a missing
      // option.
      return " pulls " + r.needed + " back by 100 % or more: " + r.allowed;
    case RefusalReason::DoesNotApply:
      return " does not apply to " + r.unit + ": " + r.allowed;
    case RefusalReason::NotForRange:
      return " does not apply to range: " + r.allowed;
    case RefusalReason::NoUsableCurrent:
      return r.unit + " has no usable test current with these settings: " + r.allowed;
  }
  return "";
}

// The try block spans the whole function body. Only a Refusal is turned into a result; other
// exceptions pass on to the caller.
std::variant<CheckedSettings, Refusal> checkSettings(MeasuringUnit unit, const SettingTexts& t,
                                                     Command command) try {
  const Checker check(unit, command);
  CheckedSettings out;
  UnitSettings& s = out.settings;
  s.unitKind = unit;
  s.unitTitle = std::string(unitTitle(unit));

  s.ratedCurrent =
      check.checked({"rated", "the rated current in amps", "use " + choiceText(ratedCurrents())},
                    t.rated, ratedCurrentAllowed);
  checkDirection(check, t, s);

  // The largest reach depends on the rated current, so that must already be checked; the limit and
  // the wording both use it.
  const float rated = s.ratedCurrent;
  const Field reach{"reach", "the reach in ohms",
                    "use " + rangeText(kSmallestReach, largestReach(rated)) + " on a " +
                        plainNumber(rated) + " A relay"};
  s.reach = roundToStep(
      check.checked(reach, t.reach, [rated](float v) { return reachAllowed(v, rated); }),
      kReachStep);

  if (unit == MeasuringUnit::M4) {
    const Field offset{"offset", "the offset reach as a fraction of the reach",
                       "use " + rangeText(0.0f, kOffsetCeiling)};
    s.offsetFraction =
        roundToStep(check.checked(offset, t.offset, offsetFractionAllowed), kOffsetStep);
  } else {
    check.refuseIfGiven("offset", t.offset, "only M4 has an offset reach");
  }

  const Field thetaZ1{"theta-z1", "the positive-sequence reach angle in degrees", angleChoices()};
  s.thetaZ1 = roundToStep(check.checked(thetaZ1, t.thetaZ1, reachAngleAllowed), kAngleStep);
  checkGroundSettings(check, t, s);
  checkTau(check, t, s);

  // Needs the reach, offset, angles, K0 and tau stored above, and must run before the limits,
  // which are worked out from the same settings.
  deriveSettings(s);
  out.peakImpedance = peakImpedance(s);
  out.limits = testCurrentLimits(s);
  out.range = out.limits.range;
  out.recommended = recommendedCurrent(out.limits);
  // The settings carry their own copy of the range, next to the one in the result.
  s.currentRangeLow = out.range.low;
  s.currentRangeHigh = out.range.high;

  // The current is checked before the table options, so an unusable current is reported ahead of a
  // wrong step.
  checkTestCurrent(check, t, command, out);
  checkTableOptions(check, t, command, s);
  return out;
} catch (const Refusal& refusal) {
  return refusal;
}

}  // namespace core
}  // namespace tvx
