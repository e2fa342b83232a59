/*
 * Draws the title page on an in-memory platform and checks what it leaves behind: the characters
 * and colours of the screen cells, the graphics mode, the keys still queued and the time that
 * passed. Every test gets its own platform and session from the fixture, so the clock, script and
 * screen start afresh. Time is virtual and moves only when the page waits, so the pause is
 * measured without real delay.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/title_pages.h"
#include "support/memory_platform.h"
#include "support/screen_text.h"

namespace tvx {
namespace {

using platform::Key;
using platform::MemoryPlatform;
using platform::TrapFired;
using platform::TrapKey;
using testing::coloursAre;
using testing::textAt;

const std::string kBoxTop = "\xDA" + std::string(14, '\xC4') + "\xBF";
// The letters start 7 cells into the 16-cell box, so with the box at column 13 they fill columns
// 20 to 22.
const std::string kBoxMiddle = "\xB3      TVX     \xB3";
const std::string kBoxBottom = "\xC0" + std::string(14, '\xC4') + "\xD9";

class TextTitleTest : public ::testing::Test {
 protected:
  // Declared before the session, which is built from its platform.
  MemoryPlatform mp;
  ScreenContext session{mp.platform};
  const platform::TextScreen& screen() { return mp.screen(); }
};

struct Layout {
  const char* name;
  DisplayProfile profile;
  int columns;
  // Columns everything moves right to stay centred: (80 - 40) / 2 = 20 on the wide screen.
  int d;
  int tvxForeground;
};

TEST_F(TextTitleTest, LaysOutTheTitleByTheDisplay) {
  const Layout layouts[] = {
      {"colour", DisplayProfile::colour(), 40, 0, 4},
      {"monochrome", DisplayProfile::mono(), 80, 20, 0},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    // Both layouts run in one session, so the second also has to replace the first one's screen.
    session.profile = l.profile;
    TextTitle(session);
    const auto& s = screen();
    const int fg = l.profile.foreground;
    const int bg = l.profile.background;
    EXPECT_EQ(s.columns(), l.columns);
    EXPECT_EQ(testing::trimmedRow(s, 2), std::string(7 + l.d, ' ') + "QV PROTECTIVE RELAY SYSTEMS");
    EXPECT_EQ(testing::trimmedRow(s, 6), std::string(8 + l.d, ' ') + "DIGITAL TRANSMISSION LINE");
    EXPECT_EQ(testing::trimmedRow(s, 7), std::string(12 + l.d, ' ') + "PROTECTION SYSTEM");
    EXPECT_EQ(textAt(s, 12, 13 + l.d, 16), kBoxTop);
    EXPECT_EQ(textAt(s, 13, 13 + l.d, 16), kBoxMiddle);
    EXPECT_EQ(textAt(s, 14, 13 + l.d, 16), kBoxBottom);
    for (int row = 12; row <= 14; ++row) {
      // The box fills columns 13 to 28 before the shift; its neighbours 12 and 29 show that its
      // colours do not spill over.
      EXPECT_TRUE(coloursAre(s, row, 12 + l.d, 12 + l.d, fg, bg)) << "left of box, row " << row;
      EXPECT_TRUE(coloursAre(s, row, 29 + l.d, 29 + l.d, fg, bg)) << "right of box, row " << row;
    }
    EXPECT_TRUE(coloursAre(s, 12, 13 + l.d, 28 + l.d, 0, 7));
    EXPECT_TRUE(coloursAre(s, 13, 13 + l.d, 19 + l.d, 0, 7));
    EXPECT_TRUE(coloursAre(s, 13, 20 + l.d, 22 + l.d, l.tvxForeground, 7));
    EXPECT_TRUE(coloursAre(s, 13, 23 + l.d, 28 + l.d, 0, 7));
    EXPECT_TRUE(coloursAre(s, 14, 13 + l.d, 28 + l.d, 0, 7));
    EXPECT_EQ(testing::trimmedRow(s, 20), std::string(14 + l.d, ' ') + "TEST PROGRAM");
    EXPECT_TRUE(coloursAre(s, 20, 1, l.columns, fg, bg));
    EXPECT_TRUE(coloursAre(s, 2, 1, l.columns, fg, bg));
    EXPECT_FALSE(s.cursorVisible());
  }
}

TEST_F(TextTitleTest, ComesBackToTextModeAfterTheGraphicsTitle) {
  mp.graphics.setMode(9);
  TextTitle(session);
  EXPECT_EQ(mp.graphics.mode(), 0);
  EXPECT_EQ(screen().columns(), 40);
}

TEST_F(TextTitleTest, MonochromeTitleUsesEightyColumnsAfterAFortyColumnOne) {
  TextTitle(session);
  session.profile.setMonochrome();
  TextTitle(session);
  EXPECT_EQ(screen().columns(), 80);
  EXPECT_EQ(textAt(screen(), 2, 28, 27), "QV PROTECTIVE RELAY SYSTEMS");
  // Columns 20 to 22 shifted by 20, now in the same black as the rest of the box.
  EXPECT_TRUE(coloursAre(screen(), 13, 40, 42, 0, 7));
}

TEST_F(TextTitleTest, StaysFourSecondsOnTheClockAndLeavesKeysQueued) {
  const double start = mp.clock.now;
  mp.console.type("x");
  TextTitle(session);
  EXPECT_GE(mp.clock.now - start, 4.0 - 0.005);
  EXPECT_LT(mp.clock.now - start, 4.05);
  // The pause must not consume the key: it is still the next one read.
  EXPECT_EQ(session.console().waitKey(), Key::ordinary('x'));
}

TEST_F(TextTitleTest, ArmedTrapCutsThePauseShort) {
  const double start = mp.clock.now;
  session.console().armTrap(TrapKey::F1, true);
  mp.console.pressAt(start + 1.5, Key::scan(platform::keys::kF1));
  try {
    TextTitle(session);
    ADD_FAILURE() << "the title ran to its end";
  } catch (const TrapFired& fired) {
    EXPECT_EQ(fired.key, TrapKey::F1);
  }
  EXPECT_NEAR(mp.clock.now - start, 1.5, 0.01);
  // The bottom line is already there when the trap fires, so the page is drawn before the pause.
  EXPECT_EQ(textAt(screen(), 20, 15, 12), "TEST PROGRAM");
}

}  // namespace
}  // namespace tvx
