/*
 * Runs MenuSelector on an in-memory platform and checks what it draws, which keys it obeys and
 * what it leaves behind. A test queues its keys first and then calls the selector, which returns
 * the chosen item's number or throws ScriptExhausted once it waits for a key that was not queued.
 * The drawing tests rely on that exception to stop with the box still on the screen, so they can
 * read its text and colours.
 */
#include "screen/menu_selector.h"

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

// Element 0 is the title and the items start at index 1, so an index is also the number
// MenuSelector returns. The longest line, item F with 37 characters, fills the inner width
// expected below; a longer text here would change the expected columns.
const std::vector<std::string> kMain = {
    " Main Menu ",
    " A)  M1 Phase Units -       Zone 1 ",
    " B)  MT/M3 Phase Units -    Zone 2/3 ",
    " C)  M4 Phase Units -       Zone 4 ",
    " D)  MOB Phase Unit ",
    " E)  M1G Ground Units -     Zone 1 ",
    " F)  MTG/M3G Ground Units - Zone 2/3 ",
    " G)  M4G Ground Units -     Zone 4 ",
    " H)  Program Description ",
    " I)  Exit The Program ",
};
const std::vector<std::string> kOutput = {
    " Select Output Menu ",        " A)  Output to File ", " B)  Output to Screen ",
    " C)  Output to LPT1: (PRN) ", " D)  Output to LPT2:", " E)  Return to Main Menu ",
};

// Expected box position, with the border cells included in all four edges. For kMain the first
// item is on row 9 and the ninth on row 17, just above the bottom edge on 18.
struct Geometry {
  const std::vector<std::string>* lines;
  int top, bottom, left, right, titleColumn, firstItemRow;
};

class MenuSelectorTest : public ::testing::Test {
 protected:
  MemoryPlatform mp;
  // Initialised from mp.platform, so it must stay declared after mp: members are constructed in
  // declaration order.
  ScreenContext session{mp.platform};

  // Runs the selector to its choice.
  int choose(const std::vector<std::string>& lines) { return MenuSelector(session, lines, 1, 7); }
  // Draws the menu and stops at the first wait for a key the script lacks.
  void drawOnly(const std::vector<std::string>& lines) {
    EXPECT_THROW(MenuSelector(session, lines, 1, 7), ScriptExhausted);
  }
};

TEST_F(MenuSelectorTest, BoxGeometryOfBothMenus) {
  for (const Geometry& g :
       {Geometry{&kMain, 6, 18, 22, 60, 36, 9}, Geometry{&kOutput, 8, 16, 27, 55, 32, 11}}) {
    // A fresh platform for each menu keeps the larger first box from showing through around the
    // second.
    MemoryPlatform local;
    ScreenContext s(local.platform);
    EXPECT_THROW(MenuSelector(s, *g.lines, 1, 7), ScriptExhausted);
    const auto& screen = local.screen();
    // Inner width without the two borders: 60 - 22 - 1 = 37 for kMain, so a whole edge is read as
    // 39 cells.
    const int width = g.right - g.left - 1;
    EXPECT_EQ(textAt(screen, g.top, g.left, width + 2),
              "\xD5" + std::string(width, '\xCD') + "\xB8");
    EXPECT_EQ(textAt(screen, g.top + 2, g.left, width + 2),
              "\xC6" + std::string(width, '\xCD') + "\xB5");
    EXPECT_EQ(textAt(screen, g.bottom, g.left, width + 2),
              "\xD4" + std::string(width, '\xCD') + "\xBE");
    EXPECT_EQ(textAt(screen, g.top + 1, g.titleColumn, (*g.lines)[0].size()), (*g.lines)[0]);
    for (std::size_t i = 1; i < g.lines->size(); ++i) {
      // Item i = 1 belongs on firstItemRow itself, hence the - 1.
      int row = g.firstItemRow + static_cast<int>(i) - 1;
      EXPECT_EQ(textAt(screen, row, g.left, 1), "\xB3");
      EXPECT_EQ(textAt(screen, row, g.right, 1), "\xB3");
      EXPECT_EQ(textAt(screen, row, g.left + 1, (*g.lines)[i].size()), (*g.lines)[i]);
    }
    EXPECT_EQ(textAt(screen, 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
    EXPECT_TRUE(coloursAre(screen, 1, 1, 80, 1, 7));
    EXPECT_EQ(textAt(screen, 25, 7, 27), "To Select Menu Item:    \x18 \x19");
    EXPECT_EQ(textAt(screen, 25, 34, 39), " & <RETURN>    - or -    Hit Letter Key");
    // Item 1 is highlighted across the whole inner width, inverted.
    EXPECT_TRUE(coloursAre(screen, g.firstItemRow, g.left + 1, g.right - 1, 7, 1));
    EXPECT_TRUE(coloursAre(screen, g.firstItemRow + 1, g.left + 1, g.right - 1, 1, 7));
  }
}

struct KeyCase {
  const char* name;
  std::vector<Key> keys;
  int expected;
};

TEST_F(MenuSelectorTest, KeyRules) {
  const Key up = Key::scan(72), down = Key::scan(80), ret = Key::ordinary(13);
  // The menu here is kOutput, with items A to E. The bar starts on item 1, so up then down goes 1,
  // 5, 1, and down twice goes 1, 2, 3. A key that should be ignored is followed by one that
  // chooses, which shows that it neither chose an item nor moved the bar.
  const std::vector<KeyCase> cases = {
      {"return first chooses item 1", {ret}, 1},
      {"lower-case letter", {Key::ordinary('c')}, 3},
      {"capital letter", {Key::ordinary('E')}, 5},
      {"letter beyond the last item is ignored", {Key::ordinary('F'), Key::ordinary('b')}, 2},
      {"up from item 1 wraps to the last", {up, ret}, 5},
      {"down from the last wraps to item 1", {up, down, ret}, 1},
      {"down twice", {down, down, ret}, 3},
      {"letter chooses wherever the bar is", {down, Key::ordinary('a')}, 1},
      {"digits, escape, space, left, right, function keys change nothing",
       {Key::ordinary('1'), Key::ordinary(27), Key::ordinary(' '), Key::scan(75), Key::scan(77),
        Key::scan(59), Key::scan(68), Key::scan(71), ret},
       1},
  };
  for (const auto& c : cases) {
    MemoryPlatform local;
    ScreenContext s(local.platform);
    for (Key k : c.keys) local.console.press(k);
    EXPECT_EQ(MenuSelector(s, kOutput, 1, 7), c.expected) << c.name;
  }
}

// One down key moves the bar from row 11 to row 12, and the script then ends with the menu still
// drawn. Columns 28 to 54 are the cells between the borders at 27 and 55.
TEST_F(MenuSelectorTest, MovingTheBarRedrawsBothItems) {
  mp.console.press(Key::scan(80));
  drawOnly(kOutput);
  EXPECT_TRUE(coloursAre(mp.screen(), 11, 28, 54, 1, 7)) << "old item back in panel colours";
  EXPECT_TRUE(coloursAre(mp.screen(), 12, 28, 54, 7, 1)) << "new item inverted";
}

TEST_F(MenuSelectorTest, ChoiceClearsToTheNormalColours) {
  // The cleared screen is expected in this profile's 14 on 1, not in the panel colours 1 and 7
  // that choose() passes.
  session.profile = DisplayProfile::colour();
  mp.console.type("\r");
  EXPECT_EQ(choose(kMain), 1);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(testing::trimmedRow(mp.screen(), row), "");
    EXPECT_TRUE(coloursAre(mp.screen(), row, 1, 80, 14, 1));
  }
  EXPECT_FALSE(mp.screen().cursorVisible());
}

TEST_F(MenuSelectorTest, MonochromeBoxIsBlackOnGreyWithGreyBar) {
  session.profile = DisplayProfile::mono();
  // The panel foreground comes from the profile, 0 here, so the box is 0 on 7 and the bar swaps
  // the two to 7 on 0.
  EXPECT_THROW(MenuSelector(session, kMain, session.profile.panelForeground, 7), ScriptExhausted);
  EXPECT_TRUE(coloursAre(mp.screen(), 6, 22, 60, 0, 7));
  EXPECT_TRUE(coloursAre(mp.screen(), 9, 23, 59, 7, 0));
}

}  // namespace
}  // namespace tvx
