/*
 * Checks the text screen held in memory: where characters land, when lines wrap and which rows
 * scroll. Rows and columns count from 1, while the strings from rowText count from 0, so column 75
 * is index 74. Each test starts with a new TextScreen and reads the result back as rows, cells or
 * the cursor position.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::platform {
namespace {

// Cuts trailing spaces. On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so
// the result is empty.
std::string trimmed(const TextScreen& s, int row) {
  std::string t = s.rowText(row);
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

TEST(TextScreen, LineEndingInLastColumnIsFollowedDirectlyByNextRow) {
  TextScreen s;
  s.locate(15, 1);
  // The 80 characters fill row 15 exactly. The line end must not count as a second step down after
  // the wrap, or a blank row would come before the next line.
  s.writeLine(std::string(80, 'A'));
  s.writeLine("next");
  EXPECT_EQ(s.rowText(15), std::string(80, 'A'));
  EXPECT_EQ(trimmed(s, 16), "next");
  EXPECT_EQ(s.cursorRow(), 17);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextScreen, LongTextWrapsAtTheRightEdge) {
  TextScreen s;
  s.locate(3, 75);
  s.write("0123456789");
  // Columns 75 to 80 take six characters, and the other four start the next row.
  EXPECT_EQ(s.rowText(3).substr(74), "012345");
  EXPECT_EQ(trimmed(s, 4), "6789");
}

TEST(TextScreen, WritingTheLastCellOfRow25NeverScrolls) {
  TextScreen s;
  s.locate(1, 1);
  s.write("top");
  s.locate(25, 1);
  // The cursor must stay on row 25 after column 80; moving on at once would scroll the top row
  // away.
  s.write(std::string(80, 'Z'));
  EXPECT_EQ(trimmed(s, 1), "top");
  EXPECT_EQ(s.rowText(25), std::string(80, 'Z'));
  EXPECT_EQ(s.cursorRow(), 25);
}

TEST(TextScreen, ScrollingStaysInsideTheBand) {
  TextScreen s;
  s.locate(6, 1);
  s.write("heading");
  s.locate(25, 1);
  s.write("prompt");
  s.setScrollBand(7);
  s.locate(7, 1);
  for (int i = 1; i <= 20; ++i) s.writeLine("row " + std::to_string(i));
  EXPECT_EQ(trimmed(s, 6), "heading");
  EXPECT_EQ(trimmed(s, 25), "prompt");
  // Each line end at row 24 scrolls, so the last line written sits on row
  // 23 and the cursor waits on the empty row 24.
  EXPECT_EQ(trimmed(s, 7), "row 4");
  EXPECT_EQ(trimmed(s, 23), "row 20");
  EXPECT_EQ(trimmed(s, 24), "");
  EXPECT_EQ(s.cursorRow(), 24);
  s.resetScrollBand();
  EXPECT_EQ(s.scrollBandTop(), 1);
}

TEST(TextScreen, ChoosingTheTextModeGivesScrollingBack) {
  TextScreen s;
  s.setScrollBand(7);
  s.setColumns(80);
  EXPECT_EQ(s.scrollBandTop(), 1);
}

TEST(TextScreen, CellsKeepTheColoursTheyWereWrittenIn) {
  TextScreen s;
  s.setColors(14, 1);
  // clear fills the cells with the colours set at that moment, so the later setColors changes only
  // the cell that X is written to.
  s.clear();
  s.setColors(1, 7);
  s.locate(2, 10);
  s.write("X");
  EXPECT_EQ(s.cell(2, 10), (TextScreen::Cell{'X', 1, 7}));
  EXPECT_EQ(s.cell(2, 11), (TextScreen::Cell{' ', 14, 1}));
}

TEST(TextScreen, FortyColumnModeWrapsAtColumn40) {
  TextScreen s;
  s.setColumns(40);
  s.locate(2, 38);
  // Columns 38, 39 and 40 take A, B and C, and D wraps to row 3.
  s.write("ABCD");
  EXPECT_EQ(s.rowText(2).size(), 40u);
  EXPECT_EQ(s.rowText(2).substr(37), "ABC");
  EXPECT_EQ(s.rowText(3).substr(0, 1), "D");
}

}  // namespace
}  // namespace tvx::platform
