#include "settings/test_current_selection.h"

#include <string>

#include "screen/number_format.h"
#include "settings/derived_settings.h"
#include "settings/dialog_entries.h"
#include "settings/settings_rules.h"
#include "settings/test_current.h"

namespace tvx {

namespace {

constexpr int kTestCurrentColumn = 37;
constexpr int kTestCurrentEraseWidth = 7;
constexpr int kAlphaStepColumn = 58;
constexpr int kAlphaStepEraseWidth = 4;

void showRange(Session& session, CurrentRange range) {
  auto& screen = session.screen();
  writePrompt(session, "[ Acceptable test current (IT) range is: ");
  screen.writeLine(formatMask(range.low, "##.#") + "  < IT < " + formatMask(range.high, "##.#"));
  writePrompt(session, "The recommended test current is ");
  screen.writeLine(formatMask(range.high, "##.#") + " amps ]");
}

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

void TestCurrentSelection(Session& session) {
  UnitSettings& s = session.settings;
  deriveSettings(s);
  const CurrentRange range = currentRange(s);
  s.currentRangeLow = range.low;
  s.currentRangeHigh = range.high;

  leaveEmptyRow(session);
  showRange(session, range);
  writePrompt(session, "Test Current (amps) = ");
  s.testCurrent =
      plainEntry(session, kTestCurrentColumn, kTestCurrentEraseWidth, platform::AfterEntry::NextRow,
                 [range](float it) { return testCurrentAccepted(it, range); });

  s.pullBack = reachPullBack(s.effectiveReach, s.testCurrent, pullBackVoltage(s.unitKind));
  writePrompt(session, "Reach pull-back = ");
  session.screen().writeLine(formatMask(100.0f * s.pullBack, "##.##") + " %");

  leaveEmptyRow(session);
  writePrompt(session, "Degrees to increment \xE0 by [5, 10, or 15] = ");
  s.alphaStep = plainEntry(session, kAlphaStepColumn, kAlphaStepEraseWidth,
                           platform::AfterEntry::NextRow, alphaStepAllowed);

  if (isPhaseUnit(s.unitKind)) {
    leaveEmptyRow(session);
    s.angleReference = askAngleReference(session);
  }
}

}  // namespace tvx
