/*
 * Turns the entered settings into a range of test currents, then reads the current, the angle step
 * and, for phase units, the angle reference. The limits computed at the start serve the display,
 * the recommendation and the entry check alike. A missing recommendation ends the work early with
 * false, which makes SettingsDialog start over.
 */
#include "settings/test_current_selection.h"

#include <optional>
#include <string>

#include "core/derived_settings.h"
#include "core/number_format.h"
#include "core/settings_rules.h"
#include "core/test_current.h"
#include "screen/screen_helpers.h"
#include "settings/dialog_entries.h"

namespace tvx {

namespace {

constexpr int kTestCurrentColumn = 37;
constexpr int kTestCurrentEraseWidth = 7;
constexpr int kAlphaStepColumn = 58;
constexpr int kAlphaStepEraseWidth = 4;

// Opens a square bracket that showRecommended or refuseUntestableSettings closes. The ends are
// shown to one decimal, while the entry check works with the unrounded limits.
void showRange(Session& session, CurrentRange range) {
  writePrompt(session, "[ Acceptable test current (IT) range is: ");
  session.screen().writeLine(formatMask(range.low, "##.#") + "  < IT < " +
                             formatMask(range.high, "##.#"));
}

// The mask comes with the value, so the number of digits shown is chosen where the recommendation
// is made.
void showRecommended(Session& session, RecommendedCurrent recommended) {
  writePrompt(session, "The recommended test current is ");
  session.screen().writeLine(formatMask(recommended.amps, recommended.mask) + " amps ]");
}

// Settings whose range holds no usable current cannot be tested; saying so
// is better than asking for a current that would always be refused. For M4
// it may be the offset reach that is pulled back too far; the longer name
// costs the line its "Every current" to stay within the screen.
void refuseUntestableSettings(Session& session, const TestCurrentLimits& limits) {
  writePrompt(session, offsetReachDecides(session.settings, limits)
                           ? "Each IT in this range pulls the offset reach back 100 % or more ]"
                           : "Every current in this range pulls the reach back 100 % or more ]");
  session.screen().endLine();
  leaveEmptyRow(session);
  writePrompt(session, "**  Enter settings that can be tested !  **");
  session.screen().endLine();
  session.io.system.beep();
  ContinuePrompt(session);
}

// A single key answers without Enter, and keys other than 1 and 2 are ignored.
AngleReference askAngleReference(Session& session) {
  session.screen().showCursor(false);
  writePrompt(session, "Use <1> V[\xEDG] -or- <2> V[\xED\xED] as phase angle reference");
  session.screen().endLine();
  for (;;) {
    const platform::Key key = session.console().waitKey();
    if (key.is('1')) return AngleReference::PhaseToGround;
    if (key.is('2')) return AngleReference::PhaseToPhase;
  }
}

}  // namespace

bool TestCurrentSelection(Session& session) {
  UnitSettings& s = session.settings;
  // Has to run before the limits and the pull-back are computed, since they rest on derived fields
  // such as effectiveReach. A repeated round derives them afresh from the new answers.
  deriveSettings(s);
  const TestCurrentLimits limits = testCurrentLimits(s);
  s.currentRangeLow = limits.range.low;
  s.currentRangeHigh = limits.range.high;

  leaveEmptyRow(session);
  showRange(session, limits.range);
  const std::optional<RecommendedCurrent> recommended = recommendedCurrent(limits);
  // Leaving here keeps testCurrent, pullBack and alphaStep as they were; only the derived fields
  // and the range ends have been updated.
  if (!recommended) {
    refuseUntestableSettings(session, limits);
    return false;
  }
  showRecommended(session, *recommended);
  writePrompt(session, "Test Current (amps) = ");
  s.testCurrent =
      plainEntry(session, kTestCurrentColumn, kTestCurrentEraseWidth, AfterEntry::NextRow,
                 [limits](float it) { return testCurrentAccepted(it, limits); });

  // Kept as a fraction and multiplied by 100 only for display. A phase unit with an effective
  // reach of 3 and a current of 4.9 gives 0.294 / (3 * 4.9) = 0.02, shown as 2 %.
  s.pullBack = reachPullBack(s.effectiveReach, s.testCurrent, pullBackVoltage(s.unitKind));
  writePrompt(session, "Reach pull-back = ");
  session.screen().writeLine(formatMask(100.0f * s.pullBack, "##.##") + " %");

  leaveEmptyRow(session);
  writePrompt(session, "Degrees to increment \xE0 by [5, 10, or 15] = ");
  s.alphaStep = plainEntry(session, kAlphaStepColumn, kAlphaStepEraseWidth, AfterEntry::NextRow,
                           alphaStepAllowed);

  // Ground units skip the question, and their angleReference is left untouched.
  if (isPhaseUnit(s.unitKind)) {
    leaveEmptyRow(session);
    s.angleReference = askAngleReference(session);
  }
  return true;
}

}  // namespace tvx
