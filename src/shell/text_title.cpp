#include "screen/screen_helpers.h"
#include "shell/title_pages.h"

namespace tvx {

namespace {

// Code page 437 single box lines: \xDA top left, \xC4 horizontal, \xBF top
// right, \xB3 vertical, \xC0 bottom left, \xD9 bottom right.
constexpr char kBoxTop[] = "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF";
constexpr char kBoxBottom[] = "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9";

constexpr int kBlack = 0;
constexpr int kRed = 4;
constexpr int kLightGrey = 7;

constexpr float kTitleSeconds = 4;

}  // namespace

// A colour display shows the title in 40 wide columns; a monochrome one keeps
// 80 columns and moves the same layout 20 columns to the right.
void TextTitle(ScreenContext& session) {
  auto& screen = session.screen();
  const bool monochrome = session.profile.monochrome();
  const int d = monochrome ? 20 : 0;

  session.io.graphics.setMode(0);
  screen.setColumns(monochrome ? 80 : 40);
  session.normalColours();
  screen.clear();

  screen.locate(2, 8 + d);
  screen.writeLine("QV PROTECTIVE RELAY SYSTEMS");
  screen.locate(6, 1);
  screen.moveToColumn(9 + d);
  screen.writeLine("DIGITAL TRANSMISSION LINE");
  screen.moveToColumn(13 + d);
  screen.writeLine("PROTECTION SYSTEM");

  screen.setColors(kBlack, kLightGrey);
  screen.locate(12, 13 + d);
  screen.write(kBoxTop);
  screen.locate(13, 13 + d);
  screen.write("\xB3      ");
  // Red needs a colour display; on a monochrome one it would not show apart.
  if (!monochrome) screen.setColors(kRed, kLightGrey);
  screen.write("TVX");
  screen.setColors(kBlack, kLightGrey);
  screen.write("     \xB3");
  screen.locate(14, 13 + d);
  screen.write(kBoxBottom);

  session.normalColours();
  screen.locate(20, 15 + d);
  screen.showCursor(false);
  screen.write("TEST PROGRAM");

  TimedPause(session, kTitleSeconds);
}

}  // namespace tvx
