/*
 * Prints the description pages on an in-memory screen and compares rows, colours and the final
 * cursor position with fixed expectations. The pages print from wherever the cursor stands and
 * leave it at column 1 of the row where the next text belongs, so a unit page and the closing
 * lines can be called one after the other without positioning in between. Tests therefore clear
 * the screen and place the cursor before the first page. Adding or removing a line in a page
 * shifts the rows expected here.
 */
#include "shell/description_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/screen_helpers.h"
#include "support/memory_platform.h"
#include "support/screen_text.h"

namespace tvx {
namespace {

using platform::MemoryPlatform;
using testing::textAt;
using testing::trimmedRow;

// A row holding exactly `text` from `column`, blanks elsewhere.
std::string rowWith(int column, const std::string& text) {
  // Columns count from 1, so column 5 gives four blanks and column 1 gives none; column must be at
  // least 1. No padding is needed on the right, since the result is compared with trimmed rows.
  return std::string(column - 1, ' ') + text;
}

class DescriptionPages : public ::testing::Test {
 protected:
  MemoryPlatform mp;
  // Built on mp.platform, so it has to be declared after mp.
  Session session{mp.platform};
  const platform::TextScreen& screen() { return mp.screen(); }
  // Colours are set before clearing so that the blank cells take them too; the closing row is
  // later checked as 14 on 1 over all 80 columns.
  void startOnClearScreen() {
    session.normalColours();
    session.screen().clear();
    session.screen().locate(1, 1);
  }
};

// The expected rows for one unit page. The column is added to the blanks already in the two texts,
// so a page with column 1 carries its whole indent in the strings. Rows between lastRow and
// closingRow must be blank: for zone 4, with 16 and 19, these are rows 17 and 18.
struct UnitPageCase {
  const char* name;
  void (*page)(Session&);
  int column;
  std::string firstLine;
  int lastRow;
  std::string lastLine;
  int closingRow;
};

TEST_F(DescriptionPages, UnitPagesAndClosingLinesStandOnTheirRows) {
  const std::string closing1 =
      "***  This program will now calculate and display/print a table of  ***";
  const std::string closing2 =
      "***  test voltage values based on the settings you have selected.  ***";
  const UnitPageCase cases[] = {
      {"phase", PhaseUnitPage, 5, "                    **  Phase Units (M1/MT/M3/MOB)  **", 18,
       "                \xE7 = characteristic timer setting [degrees]", 20},
      {"ground", GroundUnitPage, 5, "                  **  Ground Units (M1G/MTG/M3G/M4G)  **", 19,
       "                \xE7 = characteristic timer setting [degrees]", 21},
      {"zone 4", ZoneFourPage, 1, "                            **  Phase Unit (M4)  **", 16,
       "            \xE7 = characteristic timer setting [degrees]", 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startOnClearScreen();
    c.page(session);
    // No locate before this call: the closing lines must start where the page left the cursor.
    ClosingLines(session);
    EXPECT_EQ(trimmedRow(screen(), 1), rowWith(c.column, c.firstLine));
    EXPECT_EQ(trimmedRow(screen(), c.lastRow), rowWith(c.column, c.lastLine));
    for (int row = c.lastRow + 1; row < c.closingRow; ++row)
      EXPECT_EQ(trimmedRow(screen(), row), "");
    EXPECT_EQ(trimmedRow(screen(), c.closingRow), rowWith(5, closing1));
    EXPECT_EQ(trimmedRow(screen(), c.closingRow + 1), rowWith(5, closing2));
    // Two closing lines were printed, so a page closing on row 20 ends with the cursor on row 22.
    EXPECT_EQ(screen().cursorRow(), c.closingRow + 2);
    EXPECT_EQ(screen().cursorColumn(), 1);
    EXPECT_TRUE(testing::coloursAre(screen(), c.closingRow, 1, 80, 14, 1));
  }
}

// The unit pages end on 20, 21 and 19, the same rows on which the test above expects the closing
// lines. The description page starts on row 3 because the header goes above it.
TEST_F(DescriptionPages, EachPageLeavesTheCursorBelowItsTrailingEmptyLines) {
  struct Case {
    void (*page)(Session&);
    int startRow;
    int rowAfter;
  } cases[] = {
      {PhaseUnitPage, 1, 20}, {GroundUnitPage, 1, 21},         {ZoneFourPage, 1, 19},
      {ClosingLines, 7, 9},   {ProgramDescriptionPage, 3, 22},
  };
  for (const auto& c : cases) {
    startOnClearScreen();
    session.screen().locate(c.startRow, 1);
    c.page(session);
    EXPECT_EQ(screen().cursorRow(), c.rowAfter) << "from row " << c.startRow;
    EXPECT_EQ(screen().cursorColumn(), 1);
  }
}

TEST_F(DescriptionPages, ZoneFourLineFourFillsItsRowAndTheNextLineFollowsDirectly) {
  startOnClearScreen();
  ZoneFourPage(session);
  // Compared untrimmed, because this text is exactly 80 characters and fills the row. If both the
  // wrap at the right edge and the line end moved the cursor down, there would be an extra blank
  // row and the formula would start on row 7 instead of 6.
  EXPECT_EQ(screen().rowText(4),
            " The test voltage (VT) is calculated by solving the following quadratic equation");
  EXPECT_EQ(trimmedRow(screen(), 5), "");
  // Only the first eight characters matter here, to show which row the formula starts on; the
  // formula test below compares the whole row.
  EXPECT_EQ(trimmedRow(screen(), 6).substr(0, 8), "    (Z\xFD)");
  EXPECT_EQ(trimmedRow(screen(), 7),
            "                                                    - (ZT)(ZB)cos(\xF1(90-\xE7)) = 0");
}

// Each symbol is one byte and takes one screen cell: E0 is alpha, E7 tau, E9 theta, ED phi, F1
// plus-minus and FD a superscript two. UTF-8 text in their place would take more bytes and shift
// the columns.
TEST_F(DescriptionPages, FormulasUseTheCodePage437Letters) {
  startOnClearScreen();
  PhaseUnitPage(session);
  EXPECT_EQ(
      trimmedRow(screen(), 6),
      rowWith(5, "           VT[\xED\xED] = { (2)(ZR)(IT)/cos(90-\xE7) } cos(\xE0-\xE9-\xE7+90)"));
  EXPECT_EQ(trimmedRow(screen(), 12),
            rowWith(5, "    over the range:    \xE9 < \xE0 < (\xE9-\xE7+180)"));
  EXPECT_EQ(
      trimmedRow(screen(), 16),
      rowWith(5, "                \xE0 = phase angle meter reading [+ = V[\xED\xED] leads I]"));

  startOnClearScreen();
  GroundUnitPage(session);
  // A hex escape takes in all the hex digits that follow it. G is not one, so the escape ends at
  // ED here; a letter from A to F would need a split string.
  EXPECT_EQ(
      trimmedRow(screen(), 10),
      rowWith(5, " and,      VT[\xEDG] = { (Z)(ZR)(IT)/cos(90-\xE7) } cos(\xE0-\xE9+\xE7-90)"));
  EXPECT_EQ(
      trimmedRow(screen(), 15),
      rowWith(5, "                Z = magnitude of: Z @ \xE9 = (2/3)@POSANG + (K0/3)@ZERANG"));

  startOnClearScreen();
  ZoneFourPage(session);
  EXPECT_EQ(trimmedRow(screen(), 6),
            "    (Z\xFD)cos(90-\xE7) + (Z){ (ZB)cos(\xE0-\xE9\xF1(90-\xE7)) - "
            "(ZT)cos(\xE0-\xE9\xF1(90-\xE7)) }");
  EXPECT_EQ(trimmedRow(screen(), 9), " for (Z) and multiplying by (IT):    VT[\xE9\xE9] = (IT)(Z)");
}

TEST_F(DescriptionPages, ProgramDescriptionFillsRowsThreeToTwentyOneBelowTheHeader) {
  session.screen().clear();
  HeaderBar(session);
  session.screen().locate(3, 1);
  ProgramDescriptionPage(session);

  // The title is 47 characters long and starts in column 17, leaving 16 blanks on its left and 17
  // on its right.
  EXPECT_EQ(textAt(screen(), 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
  EXPECT_EQ(trimmedRow(screen(), 2), "");
  EXPECT_EQ(trimmedRow(screen(), 3),
            rowWith(5, "*******************  TVXTEST.EXE  version 1.06  *********************"));
  EXPECT_EQ(trimmedRow(screen(), 5),
            rowWith(5, "This program was written in C++ and compiled.  It will run on an"));
  EXPECT_EQ(trimmedRow(screen(), 15), rowWith(5, "Please send any comments or suggestions to:"));
  // Only the starting column is checked, not the wording. A blank row fails too, since the search
  // then returns npos.
  for (int row : {17, 18, 19, 21}) {
    std::string text = screen().rowText(row);
    EXPECT_EQ(text.find_first_not_of(' '), 24u) << "row " << row;  // column 25
  }
  EXPECT_EQ(trimmedRow(screen(), 20), "");
  // The page must stop at row 21 and leave the rest of the screen empty.
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(trimmedRow(screen(), row), "");
}

}  // namespace
}  // namespace tvx
