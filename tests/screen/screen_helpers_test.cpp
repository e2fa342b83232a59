/*
 * Checks the shared screen helpers: the header bar, the prompt that waits for C, the timed pauses
 * and the choice between two keys. Keys are scripted and the clock belongs to the test platform,
 * so a pause is measured as the change in clock.now. Besides the direct result, the tests check
 * what a helper leaves for its caller: colours, cursor state and keys still in the queue.
 */
#include "screen/screen_helpers.h"

#include <gtest/gtest.h>

#include "support/memory_platform.h"
#include "support/screen_text.h"

namespace tvx {
namespace {

using platform::Key;
using platform::MemoryPlatform;
using platform::ScriptExhausted;
using testing::coloursAre;
using testing::textAt;

class ScreenHelpers : public ::testing::Test {
 protected:
  MemoryPlatform mp;
  ScreenContext session{mp.platform};
};

TEST_F(ScreenHelpers, HeaderBarFillsRowOneInPanelColours) {
  for (DisplayProfile profile : {DisplayProfile::colour(), DisplayProfile::mono()}) {
    session.profile = profile;
    HeaderBar(session);
    const auto& s = mp.screen();
    EXPECT_EQ(textAt(s, 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
    EXPECT_EQ(textAt(s, 1, 1, 16), std::string(16, ' '));
    EXPECT_TRUE(coloursAre(s, 1, 1, 80, profile.panelForeground, 7));
    // The text starts in column 17 and is 47 characters long, so the cursor rests just after it,
    // at 17 + 47 = 64.
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorColumn(), 64);
    EXPECT_FALSE(s.cursorVisible());
    // The bar is painted in panel colours, but later output must find the profile's normal ones
    // set again.
    EXPECT_EQ(s.foreground(), profile.foreground);
    EXPECT_EQ(s.background(), profile.background);
  }
}

TEST_F(ScreenHelpers, ContinuePromptWaitsForCOnly) {
  mp.console.press(Key::ordinary(13));
  mp.console.press(Key::ordinary(' '));
  mp.console.press(Key::ordinary(27));
  mp.console.press(Key::scan(59));
  // None of the four queued keys is accepted, so the prompt uses them all up and throws while
  // waiting for a fifth.
  EXPECT_THROW(ContinuePrompt(session), ScriptExhausted);
  EXPECT_EQ(textAt(mp.screen(), 25, 34, 12), " <C>ontinue ");
  EXPECT_TRUE(coloursAre(mp.screen(), 25, 34, 45, 1, 7));
  EXPECT_FALSE(mp.screen().cursorVisible());
}

TEST_F(ScreenHelpers, ContinuePromptTakesEitherCaseAndLeavesAClearScreen) {
  for (const char* key : {"c", "C"}) {
    mp.console.type("x");
    mp.console.type(key);
    mp.console.type("z");  // must stay for whoever reads next
    ContinuePrompt(session);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(testing::trimmedRow(mp.screen(), row), "");
    EXPECT_TRUE(coloursAre(mp.screen(), 25, 1, 80, 14, 1));
    EXPECT_TRUE(mp.screen().cursorVisible());
    // Reading the z also empties the queue, so the second round starts without a leftover key.
    EXPECT_EQ(session.console().waitKey(), Key::ordinary('z'));
  }
}

// Times are in seconds. The minimum and maximum bound the measured length, since a coarse clock
// can end a pause only on a tick: at 1/18.2, about 0.055, a pause of 0.02 may take up to about
// 0.076.
struct PauseCase {
  double start;
  double resolution;
  float seconds;
  double minimum, maximum;
};

TEST_F(ScreenHelpers, TimedPauseEndsAfterItsTime) {
  const std::vector<PauseCase> cases = {
      {36000, 0, 4, 4, 4.001},
      {86398, 0, 5, 5, 5.01},                               // across midnight: 5 s, not a day
      {1000, 1.0 / 18.2, 0.02f, 0.02, 1.0 / 18.2 + 0.021},  // coarse clock: the next tick
  };
  for (const auto& c : cases) {
    MemoryPlatform local;
    ScreenContext s(local.platform);
    local.clock.now = c.start;
    local.clock.resolution = c.resolution;
    TimedPause(s, c.seconds);
    // Holds across midnight only because clock.now runs on past 86400: from 86398 to 86403 is 5.
    double took = local.clock.now - c.start;
    EXPECT_GE(took, c.minimum) << c.start;
    EXPECT_LE(took, c.maximum) << c.start;
  }
}

// A pause counted from an earlier reading of the clock waits only for what
// is left of it, and not at all when that is used up.
TEST_F(ScreenHelpers, TimedPauseFromAnEarlierReadingWaitsWhatIsLeft) {
  struct Case {
    double now;
    float start, seconds;
    double waits;
  };
  // What is left is seconds minus the time since start. At 1000.5 half a second of 2 is gone,
  // leaving 1.5; at 1003 more than 2 has passed, leaving 0. In the last case 1 second before
  // midnight and 2.5 after it make 3.5, so 1.5 of 5 remains.
  const Case cases[] = {
      {1000.5, 1000, 2, 1.5},
      {1003, 1000, 2, 0},
      {1000, 1000, 0.02f, 0.02},
      {2.5, 86399, 5, 1.5},  // started before midnight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    MemoryPlatform local;
    ScreenContext s(local.platform);
    local.clock.now = c.now;
    TimedPauseFrom(s, c.start, c.seconds);
    EXPECT_NEAR(local.clock.now - c.now, c.waits, 1e-3);
  }
}

TEST_F(ScreenHelpers, TimedPauseLeavesTypedKeysQueued) {
  mp.console.type("ab");
  TimedPause(session, 2);
  EXPECT_EQ(session.console().waitKey(), Key::ordinary('a'));
  EXPECT_EQ(session.console().waitKey(), Key::ordinary('b'));
}

TEST_F(ScreenHelpers, ArmedTrapEndsAPauseAtOnce) {
  session.console().armTrap(platform::TrapKey::F10, true);
  // The key arrives one second into a pause of four, so the exception must come at that moment and
  // not at the pause's end.
  mp.console.pressAt(mp.clock.now + 1, Key::scan(68));
  double start = mp.clock.now;
  try {
    TimedPause(session, 4);
    FAIL() << "the pause ran to its end";
  } catch (const platform::TrapFired& fired) {
    EXPECT_EQ(fired.key, platform::TrapKey::F10);
  }
  EXPECT_NEAR(mp.clock.now - start, 1.0, 1e-9);
}

TEST_F(ScreenHelpers, TwoKeyChoiceTakesOnlyItsKeys) {
  // The x, Q and 1 are skipped without a beep, and o is returned as the capital O. The R has to
  // stay queued for the second call.
  mp.console.type("xQ1oR");
  EXPECT_EQ(TwoKeyChoice(session, 'O', 'R'), 'O');
  EXPECT_EQ(TwoKeyChoice(session, 'O', 'R'), 'R');
  mp.console.type("O");
  EXPECT_EQ(TwoKeyChoice(session, 'O', 'R'), 'O');
  EXPECT_EQ(mp.system.beeps, 0);
}

}  // namespace
}  // namespace tvx
