/*
 * Runs the whole program against an in-memory screen, clock, graphics adapter and keyboard, then
 * checks the screen and session it ends with. A test first scripts the keys and the supported
 * graphics modes, then builds an App on that platform and lets it run until it wants a key the
 * script no longer has. Timed keys strike at a clock reading, so they can hit a title while it is
 * showing; untimed ones answer the prompts and menus in order. The checks therefore see the state
 * at the last unanswered wait, except in the exit test, where run() returns.
 */
#include "shell/app.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/memory_platform.h"
#include "support/screen_text.h"

namespace tvx {
namespace {

using platform::Key;
using platform::MemoryPlatform;
using platform::ScriptExhausted;
using platform::TrapKey;
using testing::coloursAre;
using testing::trimmedRow;

const Key kF1 = Key::scan(59);
const Key kF10 = Key::scan(68);

// Searches one row at a time, so a text broken across two rows is not found.
bool screenShows(const platform::TextScreen& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.rowText(row).find(text) != std::string::npos) return true;
  return false;
}

// A run of the whole program on the in-memory platform, until the script
// runs out of keys.
class AppRun : public ::testing::Test {
 protected:
  MemoryPlatform mp;
  // Must stay below mp, because members are initialised in declaration order. It holds the clock
  // before the App runs, so start + 2 means two seconds into the run.
  double start = mp.clock.now;

  // ScriptExhausted is the expected end of a run, not a failure. Use the returned reference only
  // while app is alive.
  const Session& runUntilIdle(App& app) {
    EXPECT_THROW(app.run(), ScriptExhausted);
    return app.session();
  }
  bool armed(TrapKey key) { return mp.console.trapArmed(key); }
  bool atMainMenu() { return screenShows(mp.screen(), " Main Menu "); }
  bool atDisclaimer() { return screenShows(mp.screen(), "Veltrix"); }
  // Searches the history of switches, so it still finds mode 9 after the program has gone back to
  // text mode.
  bool switchedTo(int mode) {
    return std::count(mp.graphics.switches.begin(), mp.graphics.switches.end(), mode) > 0;
  }
};

TEST_F(AppRun, ColourStartUpShowsTitlesThenDisclaimerWithBothTrapsDisarmed) {
  App app(mp.platform, 3);
  const Session& s = runUntilIdle(app);
  EXPECT_TRUE(atDisclaimer());
  EXPECT_EQ(s.profile.foreground, 14);
  EXPECT_EQ(s.profile.background, 1);
  EXPECT_EQ(s.profile.panelForeground, 1);
  EXPECT_EQ(s.profile.graphicsMode, 12);
  EXPECT_TRUE(switchedTo(9)) << "the emblem is drawn in mode 9 when mode 12 is found";
  EXPECT_FALSE(armed(TrapKey::F1));
  EXPECT_FALSE(armed(TrapKey::F10));
  // Row 1, columns 1 to 80, foreground 1 on background 7; the foreground is the panel colour
  // checked above.
  EXPECT_TRUE(coloursAre(mp.screen(), 1, 1, 80, 1, 7)) << "header bar above the disclaimer";
}

TEST_F(AppRun, MonochromeDisplayGetsGreenOnBlackAndBlackOnGreyPanels) {
  mp.graphics.supported = {};
  App app(mp.platform, 7);
  const Session& s = runUntilIdle(app);
  EXPECT_EQ(s.profile.foreground, 2);
  EXPECT_EQ(s.profile.background, 0);
  EXPECT_EQ(s.profile.panelForeground, 0);
  // With no supported mode to find, the profile keeps 0.
  EXPECT_EQ(s.profile.graphicsMode, 0);
  EXPECT_TRUE(coloursAre(mp.screen(), 1, 1, 80, 0, 7));
  EXPECT_TRUE(coloursAre(mp.screen(), 25, 34, 45, 0, 7)) << "continue prompt";
}

TEST_F(AppRun, GraphicsTitleOnlyForModes9And12) {
  struct Case {
    std::set<int> supported;
    int found;
    bool title;
  };
  // The mode found decides, not whether mode 9 is available: {11, 9, 2} finds 11 and shows no
  // emblem, while {9, 2} finds 9 and does.
  for (const Case& c : {Case{{12, 11, 9, 2}, 12, true}, Case{{11, 9, 2}, 11, false},
                        Case{{9, 2}, 9, true}, Case{{2}, 2, false}, Case{{}, 0, false}}) {
    // A fresh platform for each case keeps presentCount from carrying over from the case before.
    MemoryPlatform local;
    local.graphics.supported = c.supported;
    App app(local.platform, 3);
    EXPECT_THROW(app.run(), ScriptExhausted);
    EXPECT_EQ(app.session().profile.graphicsMode, c.found);
    bool drewEmblem = local.graphics.presentCount > 0;
    EXPECT_EQ(drewEmblem, c.title) << "graphics mode " << c.found;
  }
}

TEST_F(AppRun, F1DuringTheTextTitleSkipsToTheMenuAndLeavesF10Armed) {
  // Without graphics modes the text title comes first, so a key at two seconds lands in it.
  mp.graphics.supported = {};
  mp.console.pressAt(start + 2, kF1);
  App app(mp.platform, 3);
  runUntilIdle(app);
  EXPECT_TRUE(atMainMenu());
  EXPECT_FALSE(armed(TrapKey::F1));
  EXPECT_TRUE(armed(TrapKey::F10));
  EXPECT_EQ(mp.screen().columns(), 80);
}

TEST_F(AppRun, F1DuringTheGraphicsTitleGoesStraightToTextMode) {
  // The emblem animation takes 31 pauses of 0.02 s, 0.62 s in all, so 0.3 s falls in the middle of
  // it.
  mp.console.pressAt(start + 0.3, kF1);
  App app(mp.platform, 3);
  runUntilIdle(app);
  EXPECT_TRUE(atMainMenu());
  EXPECT_EQ(mp.graphics.mode(), 0);
  EXPECT_FALSE(atDisclaimer());
}

TEST_F(AppRun, F10AfterAnF1SkipRestartsTheTitlesInMonochromeOnce) {
  mp.graphics.supported = {};
  mp.console.pressAt(start + 2, kF1);
  // This F10 still works because the F1 skip left its trap armed. The restarted titles run to
  // their end this time, which is why the two continue keys are needed before the menu returns.
  mp.console.press(kF10);  // in the main menu
  mp.console.type("cc");   // disclaimer and introduction
  mp.console.press(kF10);  // no effect any more
  App app(mp.platform, 3);
  const Session& s = runUntilIdle(app);
  EXPECT_TRUE(atMainMenu());
  EXPECT_EQ(s.profile.videoMode, 7);
  EXPECT_EQ(s.profile.foreground, 2);
  EXPECT_FALSE(armed(TrapKey::F10));
  EXPECT_TRUE(coloursAre(mp.screen(), 9, 23, 59, 7, 0)) << "monochrome highlight bar";
}

TEST_F(AppRun, F10DuringTheGraphicsTitleShowsTheMonochromeTitleAndALaterF1StillSkips) {
  mp.console.pressAt(start + 0.3, kF10);
  App app(mp.platform, 3);
  runUntilIdle(app);
  EXPECT_TRUE(atDisclaimer());
  EXPECT_EQ(app.session().profile.foreground, 2);

  // The first run has used up its script and moved its clock, so the second needs its own platform
  // and its own starting time. It shows that F10 leaves F1 armed for the title that follows.
  MemoryPlatform again;
  double t0 = again.clock.now;
  again.console.pressAt(t0 + 0.3, kF10);
  again.console.pressAt(t0 + 3, kF1);  // during the text title that follows
  App app2(again.platform, 3);
  EXPECT_THROW(app2.run(), ScriptExhausted);
  EXPECT_TRUE(screenShows(again.screen(), " Main Menu "));
  EXPECT_FALSE(screenShows(again.screen(), "Veltrix"));
  EXPECT_EQ(app2.session().profile.foreground, 2);
}

TEST_F(AppRun, F10DuringAScreenTableRestartsTheTitlesWithTheWholeScreenScrolling) {
  mp.graphics.supported = {};
  mp.console.pressAt(start + 2, kF1);
  mp.console.type("ac5\r5\r75\r5\r15\r2");  // M1 settings
  mp.console.type("Bc");                    // screen table, past its summary
  // A time far beyond the titles, so the typed keys are used up first and F10 arrives only once
  // the program is waiting.
  mp.console.pressAt(start + 1000, kF10);   // while waiting at the plot offer
  App app(mp.platform, 3);
  runUntilIdle(app);
  EXPECT_TRUE(atDisclaimer());
  EXPECT_EQ(app.session().profile.videoMode, 7);
  EXPECT_EQ(mp.screen().scrollBandTop(), 1);
}

TEST_F(AppRun, ExitLeavesAClearedLightGreyScreenWithTheCursorVisible) {
  mp.console.type("ccI");
  App app(mp.platform, 3);
  EXPECT_EQ(app.run(), 0);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(trimmedRow(mp.screen(), row), "");
    EXPECT_TRUE(coloursAre(mp.screen(), row, 1, 80, 7, 0));
  }
  EXPECT_TRUE(mp.screen().cursorVisible());
  EXPECT_EQ(mp.screen().border(), 0);
  // A terminal without an alternate screen keeps what was shown last.
  EXPECT_EQ(mp.console.presentedVersion(), mp.screen().version())
      << "the cleared screen was never shown";
}

TEST_F(AppRun, ProgramDescriptionAndBackToAMenuOpeningOnItemA) {
  mp.console.type("cc");
  mp.console.press(Key::scan(80));
  mp.console.type("hc");
  App app(mp.platform, 3);
  runUntilIdle(app);
  EXPECT_TRUE(atMainMenu());
  // Colour runs draw the bar as 7 on 1, where the monochrome run above has 7 on 0.
  EXPECT_TRUE(coloursAre(mp.screen(), 9, 23, 59, 7, 1)) << "item A highlighted again";
}

TEST_F(AppRun, EveryUnitFlowStartsFromThePhaseToPhaseReference) {
  // An M1 run referred to V[phi G], then back to the main menu.
  mp.console.type("cc");
  mp.console.type("ac5\r5\r75\r5\r15\r1");
  mp.console.type("E");
  App app(mp.platform, 3);
  const Session& s = runUntilIdle(app);
  EXPECT_TRUE(atMainMenu());
  EXPECT_EQ(s.settings.unitKind, MeasuringUnit::M1);
  // The run chose another reference with its last 1, so this value shows that the choice does not
  // outlast the run. The unit kind does stay at M1.
  EXPECT_EQ(s.settings.angleReference, AngleReference::PhaseToPhase);
}

}  // namespace
}  // namespace tvx
