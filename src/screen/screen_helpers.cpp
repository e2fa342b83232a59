/*
 * Draws the banner and the continue prompt, and waits for keys or the clock, all through the
 * ScreenContext passed in. Whatever is drawn in panel colours is followed by normalColours(), so
 * the next writer starts from the normal ones. The pauses keep nothing between calls.
 */
#include "screen/screen_helpers.h"

#include <string>

namespace tvx {

namespace {
constexpr float kSecondsPerDay = 86400.0f;
}  // namespace

void HeaderBar(ScreenContext& session) {
  auto& screen = session.screen();
  session.panelColours();
  screen.locate(1, 1);
  screen.showCursor(false);
  screen.write(std::string(80, ' '));
  screen.locate(1, 17);
  screen.write(kBannerText);
  session.normalColours();
}

void ContinuePrompt(ScreenContext& session) {
  auto& screen = session.screen();
  screen.locate(25, 34);
  screen.showCursor(false);
  session.panelColours();
  screen.write(" <C>ontinue ");
  session.normalColours();
  while (!session.console().waitKey().upper().is('C')) {
  }
  screen.showCursor(true);
  screen.clear();
}

void TimedPause(ScreenContext& session, float seconds) {
  TimedPauseFrom(session, session.io.system.secondsSinceMidnight(), seconds);
}

void TimedPauseFrom(ScreenContext& session, float start, float seconds) {
  auto& system = session.io.system;
  auto& console = session.console();
  for (;;) {
    console.checkTraps();
    // With start 86390 and seconds 30, a clock reading of 5 gives -86385, corrected below to 15,
    // so 15 seconds remain.
    float elapsed = system.secondsSinceMidnight() - start;
    // Past midnight the clock starts again from 0; count on from the start.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    // Negated so that a NaN ends the pause too.
    if (!(elapsed < seconds)) return;
    // If this returns early, the loop measures the clock again and waits only for the rest.
    console.waitForInput(static_cast<double>(seconds - elapsed));
  }
}

char TwoKeyChoice(ScreenContext& session, char first, char second) {
  for (;;) {
    platform::Key key = session.console().waitKey().upper();
    if (key.is(first)) return first;
    if (key.is(second)) return second;
  }
}

}  // namespace tvx
