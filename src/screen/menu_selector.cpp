/*
 * Shows a boxed menu and runs its key loop until an item is chosen. The geometry is worked out
 * once from the lines and shared by the full drawing and by the later redraws of single items, so
 * both address the same cells. Moving the bar repaints just two rows: the old item in the normal
 * colours and the new one with ink and paper exchanged.
 */
#include "screen/menu_selector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "screen/screen_helpers.h"

namespace tvx {

namespace {

// Box geometry, all in screen rows and columns.
struct MenuGeometry {
  int width;       // inner width: the longest entry, title included
  int itemColumn;  // first column of the items
  int separatorRow;
  int titleColumn;
};

// base - n / 2, rounded down (an odd n lands half a column left of centre).
int halfBelow(int base, int n) { return static_cast<int>(std::floor(base - n / 2.0)); }

// Lines must hold the title and at least one item. With a title and 4 items the count is 5 and the
// separator falls on row 10: the title is on row 9, the top edge on 8, the items on 11 to 14 and
// the bottom edge on 15.
MenuGeometry geometryOf(const std::vector<std::string>& lines) {
  int width = 0;
  for (const auto& line : lines) width = std::max(width, static_cast<int>(line.size()));
  int count = static_cast<int>(lines.size());
  return MenuGeometry{width, halfBelow(42, width), halfBelow(13, count),
                      halfBelow(42, static_cast<int>(lines[0].size()))};
}

void drawItem(ScreenContext& session, const MenuGeometry& g, const std::string& text, int item,
              int ink, int paper) {
  auto& screen = session.screen();
  screen.setColors(ink, paper);
  screen.locate(g.separatorRow + item, g.itemColumn);
  // Blanks the full inner width first, so the bar is as wide as the box even under a short text
  // and the side borders stay untouched.
  screen.write(std::string(g.width, ' '));
  screen.locate(g.separatorRow + item, g.itemColumn);
  screen.write(text);
}

std::string frameRow(const char* left, char fill, const char* right, int width) {
  return std::string(left) + std::string(width, fill) + right;
}

void drawMenu(ScreenContext& session, const MenuGeometry& g, const std::vector<std::string>& lines,
              int ink, int paper) {
  auto& screen = session.screen();
  const int count = static_cast<int>(lines.size());
  const int left = g.itemColumn - 1;
  screen.setColors(ink, paper);
  screen.showCursor(false);
  screen.locate(1, 1);
  screen.write(std::string(80, ' '));
  screen.locate(1, 17);
  screen.write(kBannerText);

  screen.locate(g.separatorRow - 2, left);
  screen.write(frameRow("\xD5", '\xCD', "\xB8", g.width));
  screen.locate(g.separatorRow - 1, left);
  screen.write(frameRow("\xB3", ' ', "\xB3", g.width));
  screen.locate(g.separatorRow - 1, g.titleColumn);
  screen.write(lines[0]);
  screen.locate(g.separatorRow, left);
  screen.write(frameRow("\xC6", '\xCD', "\xB5", g.width));
  for (int item = 1; item < count; ++item) {
    screen.locate(g.separatorRow + item, left);
    screen.write(frameRow("\xB3", ' ', "\xB3", g.width));
  }
  screen.locate(g.separatorRow + count, left);
  screen.write(frameRow("\xD4", '\xCD', "\xBE", g.width));

  screen.locate(25, 1);
  screen.write(std::string(80, ' '));
  screen.locate(25, 7);
  screen.write("To Select Menu Item:    \x18 \x19");
  screen.locate(25, 34);
  screen.write(" & <RETURN>    - or -    Hit Letter Key");

  for (int item = 1; item < count; ++item) {
    screen.locate(g.separatorRow + item, g.itemColumn);
    screen.write(lines[item]);
  }
}

}  // namespace

int MenuSelector(ScreenContext& session, const std::vector<std::string>& lines, int ink,
                 int paper) {
  const MenuGeometry g = geometryOf(lines);
  const int items = static_cast<int>(lines.size()) - 1;
  drawMenu(session, g, lines, ink, paper);

  int highlighted = 1;
  drawItem(session, g, lines[highlighted], highlighted, paper, ink);
  int chosen = 0;
  while (chosen == 0) {
    // Upper case lets a small letter choose an item as well.
    platform::Key key = session.console().waitKey().upper();
    if (!key.extended) {
      if (key.code == platform::keys::kReturn) {
        chosen = highlighted;
      } else if (key.code > 64 && key.code <= 64 + items) {
        // Codes from 65 up are the letters from A, so with 3 items A to C are accepted and B (66)
        // gives 2; other plain keys are ignored.
        chosen = key.code - 64;
      }
      continue;
    }
    int next = highlighted;
    // The bar wraps round: with 4 items, up from 1 goes to 4 and down from 4 to 1. With a single
    // item next stays the same and nothing is redrawn.
    if (key.code == platform::keys::kUp) next = highlighted == 1 ? items : highlighted - 1;
    if (key.code == platform::keys::kDown) next = highlighted == items ? 1 : highlighted + 1;
    if (next != highlighted) {
      drawItem(session, g, lines[highlighted], highlighted, ink, paper);
      highlighted = next;
      drawItem(session, g, lines[highlighted], highlighted, paper, ink);
    }
  }
  session.normalColours();
  session.screen().clear();
  return chosen;
}

}  // namespace tvx
