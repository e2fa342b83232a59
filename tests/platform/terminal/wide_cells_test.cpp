/*
 * Checks how wideCell() spreads each cell of a 40-column text screen over two terminal cells. A
 * test writes code page 437 bytes into a TextScreen, shown() joins the pairs of a stretch of one
 * row, and utf8() makes that comparable with a literal. Since a pair can depend on the rows above
 * and below, a frame is written whole before any row is read.
 */
#include "platform/terminal/wide_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::platform {
namespace {

// What a row of the 40-column screen puts on the terminal, from column
// `first` for `count` cells.
std::u32string shown(const TextScreen& screen, int row, int first, int count) {
  std::u32string text;
  for (int column = first; column < first + count; ++column) {
    WideCell cell = wideCell(screen, row, column);
    text += cell.first;
    text += cell.second;
  }
  return text;
}

// Holds for code points below U+10000, which need three bytes at most: U+2500 becomes E2 94 80.
std::string utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TextScreen fortyColumns() {
  TextScreen screen;
  screen.setColumns(40);
  return screen;
}

// Both sides are the same byte B3; the corner above or below decides the half. Six cells give
// twelve characters, with the left side first and the right side last.
TEST(WideCells, TitleBoxStaysClosedWithItsSidesUnderTheCorners) {
  TextScreen s = fortyColumns();
  s.locate(12, 13);
  s.write("\xDA\xC4\xC4\xC4\xC4\xBF");
  s.locate(13, 13);
  s.write("\xB3 TV \xB3");
  s.locate(14, 13);
  s.write("\xC0\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(utf8(shown(s, 12, 13, 6)), "┌──────────┐");
  EXPECT_EQ(utf8(shown(s, 13, 13, 6)), "│   T V    │");
  EXPECT_EQ(utf8(shown(s, 14, 13, 6)), "└──────────┘");
}

TEST(WideCells, DoubleLineMenuFrame) {
  TextScreen s = fortyColumns();
  s.locate(2, 1);
  s.write("\xD5\xCD\xB8");
  s.locate(3, 1);
  // The literal is split because a hex escape takes every hex digit after it: unsplit, B3 and the
  // letter A would read as one number.
  s.write(
      "\xB3"
      "A\xB3");
  s.locate(4, 1);
  s.write("\xC6\xCD\xB5");
  s.locate(5, 1);
  s.write(
      "\xB3"
      "B\xB3");
  s.locate(6, 1);
  s.write("\xD4\xCD\xBE");
  EXPECT_EQ(utf8(shown(s, 2, 1, 3)), "╒════╕");
  EXPECT_EQ(utf8(shown(s, 3, 1, 3)), "│ A  │");
  EXPECT_EQ(utf8(shown(s, 4, 1, 3)), "╞════╡");
  EXPECT_EQ(utf8(shown(s, 5, 1, 3)), "│ B  │");
  EXPECT_EQ(utf8(shown(s, 6, 1, 3)), "╘════╛");
}

// D9 is a right-hand corner, so the line above it moves to the right half.
TEST(WideCells, SideComesFromTheCornerBelowWhenNoneIsAbove) {
  TextScreen s = fortyColumns();
  s.locate(1, 5);
  s.write("\xB3");
  s.locate(2, 5);
  s.write("\xD9");
  EXPECT_EQ(utf8(shown(s, 1, 5, 1)), " │");
  // A vertical line joined to nothing keeps to the left half.
  s.locate(10, 5);
  s.write("\xB3");
  EXPECT_EQ(utf8(shown(s, 10, 5, 1)), "│ ");
}

TEST(WideCells, TextBlanksAndOtherCharacters) {
  TextScreen s = fortyColumns();
  s.locate(1, 1);
  s.write("A ~\xE0\xDB\xDD\xDE\xFF");
  EXPECT_EQ(utf8(shown(s, 1, 1, 8)), "A   ~ α ███  █  ");
  EXPECT_EQ(wideCell(s, 1, 1), (WideCell{U'A', U' '}));
  EXPECT_EQ(wideCell(s, 1, 2), (WideCell{U' ', U' '}));
  // The left half block DD fills one whole terminal cell, so it becomes a full block and a blank.
  EXPECT_EQ(wideCell(s, 1, 6), (WideCell{U'\u2588', U' '}));
}

}  // namespace
}  // namespace tvx::platform
