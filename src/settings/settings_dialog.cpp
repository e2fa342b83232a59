/*
 * Questions one unit's settings in a fixed order, storing each accepted answer straight into
 * session.settings. The rated current comes first because the limit on the reach depends on it,
 * and unitKind picks which later questions appear. TestCurrentSelection then finishes the dialog
 * on the same screen, and its result decides whether the whole round is repeated.
 */
#include "settings/settings_dialog.h"

#include "core/number_format.h"
#include "core/settings_rules.h"
#include "screen/screen_helpers.h"
#include "settings/dialog_entries.h"
#include "settings/test_current_selection.h"

namespace tvx {

namespace {

// Field columns are tied to the wording of their prompts: the rated-current prompt has 39
// characters and 39 + 15 = 54, the timer prompt 37 and 37 + 15 = 52. A reworded prompt needs a new
// column.
constexpr int kRatedCurrentColumn = 54;
constexpr int kRatedCurrentEraseWidth = 3;
constexpr int kTauColumn = 52;
constexpr int kTauEraseWidth = 5;

void askRatedCurrent(Session& session) {
  session.screen().locate(5, kPromptColumn);
  session.screen().write("Is this TVX rated at <1> or <5> amps ? ");
  session.settings.ratedCurrent = plainEntry(session, kRatedCurrentColumn, kRatedCurrentEraseWidth,
                                             AfterEntry::StayOnLine, ratedCurrentAllowed);
}

// The rated current is captured by value because the returned check is used after this parameter
// is gone.
EntryCheck reachCheck(float ratedCurrent) {
  return [ratedCurrent](float reach) { return reachAllowed(reach, ratedCurrent); };
}

// The direction decides both the wording and the spacing: the forward reach
// stands after an empty row and one column further right.
void askDirectionAndReach(Session& session) {
  UnitSettings& s = session.settings;
  leaveEmptyRow(session);
  writePrompt(session, "Select Direction: <F>orward -or- <R>everse");
  session.screen().endLine();
  int fieldColumn = 0;
  // Keys other than F and R are ignored, and upper() lets lower-case letters count too. Both
  // branches set fieldColumn before leaving the loop, so the shared entry below has its position.
  for (;;) {
    const platform::Key key = session.console().waitKey().upper();
    if (key.is('F')) {
      s.reachDirection = ReachDirection::Forward;
      s.directionText = "FORWARD";
      leaveEmptyRow(session);
      writePrompt(session, "Reach in forward direction = ");
      fieldColumn = 45;
      break;
    }
    if (key.is('R')) {
      s.reachDirection = ReachDirection::Reverse;
      s.directionText = "REVERSE";
      writePrompt(session, "Reach in reverse direction = ");
      fieldColumn = 44;
      break;
    }
  }
  s.reach = echoedEntry(session, fieldColumn, reachCheck(s.ratedCurrent), kReachStep, "###.##");
}

// Stored as a fraction of the main reach, not in ohms: 0.25 means a quarter of it.
void askOffsetFraction(Session& session) {
  writePrompt(session, "Offset Reach (0.00 - 0.40 times main reach) = ");
  session.settings.offsetFraction =
      echoedEntry(session, 62, offsetFractionAllowed, kOffsetStep, "#.##");
}

void askReach(Session& session) {
  leaveEmptyRow(session);
  writePrompt(session, "Reach = ");
  session.settings.reach =
      echoedEntry(session, 23, reachCheck(session.settings.ratedCurrent), kReachStep, "##.##");
}

void askAngles(Session& session) {
  UnitSettings& s = session.settings;
  leaveEmptyRow(session);
  writePrompt(session, "Positive Sequence Reach Angle, \xE9Z1, (degrees) = ");
  s.thetaZ1 = echoedEntry(session, 63, reachAngleAllowed, kAngleStep, "##");
  // Phase units stop here with the replica angle equal to the positive sequence angle; thetaZ0 and
  // k0 keep whatever they held before.
  if (isPhaseUnit(s.unitKind)) {
    s.replicaAngle = s.thetaZ1;
    return;
  }
  writePrompt(session, "Zero Sequence Reach Angle, \xE9Z0, (degrees) = ");
  s.thetaZ0 = echoedEntry(session, 59, reachAngleAllowed, kAngleStep, "##");
  leaveEmptyRow(session);
  writePrompt(session, "I0 Compensation Factor, K0 = ");
  s.k0 = echoedEntry(session, 44, k0Allowed, kK0Step, "#.#");
}

void askTau(Session& session) {
  UnitSettings& s = session.settings;
  leaveEmptyRow(session);
  writePrompt(session, "Characteristic Timer, \xE7, (degrees) = ");
  const MeasuringUnit unit = s.unitKind;
  auto allowed = [unit](float tau) { return tauAllowed(unit, tau); };
  switch (unit) {
    // Nothing is asked for these two units. The fixed value is written where an answer would
    // stand, and writeLine leaves the cursor on the next row, where TestCurrentSelection expects
    // it.
    case MeasuringUnit::M1:
    case MeasuringUnit::M1G:
      s.tau = kFixedTau;
      session.screen().writeLine(formatPlain(s.tau));
      return;
    case MeasuringUnit::MOB:
      s.tau = echoedEntry(session, kTauColumn, allowed, kAngleStep, "###");
      return;
    case MeasuringUnit::MT_M3:
    case MeasuringUnit::MTG_M3G:
    case MeasuringUnit::M4:
    case MeasuringUnit::M4G:
      s.tau = plainEntry(session, kTauColumn, kTauEraseWidth, AfterEntry::NextRow, allowed);
      return;
  }
}

}  // namespace

void SettingsDialog(Session& session) {
  // A reference, not a copy, so the tests below see the current settings.
  const UnitSettings& s = session.settings;
  // Settings that leave no usable test current are asked again, from the
  // top, on a cleared screen.
  do {
    HeaderBar(session);
    session.screen().locate(3, kPromptColumn);
    session.screen().writeLine(s.unitTitle);
    askRatedCurrent(session);
    if (hasReachDirection(s.unitKind)) {
      askDirectionAndReach(session);
      if (s.unitKind == MeasuringUnit::M4) askOffsetFraction(session);
    } else {
      askReach(session);
    }
    askAngles(session);
    askTau(session);
  } while (!TestCurrentSelection(session));
}

}  // namespace tvx
