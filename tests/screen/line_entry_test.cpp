/*
 * Drives readNumber and readText on an in-memory console and checks the value returned, the
 * characters left on the screen and the cursor. A test places the cursor, queues the keys and only
 * then calls the entry function, which takes them from the queue. The order matters, because a
 * read with no keys left throws ScriptExhausted. Two tests use that on purpose, to stop an entry
 * that has refused a number and waits for another. Rows and columns count from 1, and column 81
 * means that the cursor waits to wrap.
 */
#include "screen/line_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_platform.h"
#include "support/screen_text.h"

namespace tvx::platform {
namespace {

using tvx::testing::textAt;
using tvx::testing::trimmedRow;

// Each test gets a new fixture, so colours, armed traps and keys left in the queue do not carry
// over.
class LineEntry : public ::testing::Test {
 protected:
  TextScreen& screen() { return p.console.screen(); }
  void cursorIs(int row, int column) {
    EXPECT_EQ(screen().cursorRow(), row);
    EXPECT_EQ(screen().cursorColumn(), column);
  }
  MemoryPlatform p;
};

// Four characters from column 54 leave the cursor at 58, and the blank checked after them shows
// that nothing was written there.
TEST_F(LineEntry, EchoesInTheCurrentColoursAndStaysBehindTheText) {
  screen().setColors(14, 1);
  screen().locate(5, 54);
  p.console.type("12.5\r");
  EXPECT_EQ(readNumber(p.console, AfterEntry::StayOnLine), 12.5f);
  EXPECT_EQ(textAt(screen(), 5, 54, 5), "12.5 ");
  EXPECT_EQ(screen().cell(5, 54), (TextScreen::Cell{'1', 14, 1}));
  cursorIs(5, 58);
}

TEST_F(LineEntry, NextRowGoesToColumnOneBelow) {
  screen().locate(15, 37);
  p.console.type("10\r");
  EXPECT_EQ(readNumber(p.console, AfterEntry::NextRow), 10.0f);
  cursorIs(16, 1);
}

// An empty line is accepted as zero and not refused, so the row below, where the message would go,
// stays blank.
TEST_F(LineEntry, EmptyLineIsZeroWithoutAMessage) {
  screen().locate(7, 23);
  p.console.type("\r");
  EXPECT_EQ(readNumber(p.console, AfterEntry::StayOnLine), 0.0f);
  EXPECT_EQ(trimmedRow(screen(), 8), "");
  cursorIs(7, 23);
}

TEST_F(LineEntry, BackspaceRemovesAndBlanksTheLastCharacter) {
  // The pathname field: typed characters replace the full stops.
  screen().locate(13, 5);
  screen().write("[" + std::string(70, '.') + "]");
  screen().locate(13, 6);
  // Two backspaces cut "C:\TX" to "C:\" and the last one removes the final T. Its cell becomes a
  // space; the full stop that stood there does not come back.
  p.console.type("C:\\TX\b\bT.TXT\b\r");
  EXPECT_EQ(readText(p.console, AfterEntry::NextRow), "C:\\T.TX");
  EXPECT_EQ(textAt(screen(), 13, 5, 12), "[C:\\T.TX ...");
  cursorIs(14, 1);
}

// The X just before the field must survive, since a backspace may not go further left than where
// the entry began.
TEST_F(LineEntry, BackspaceOnAnEmptyEntryDoesNothing) {
  screen().locate(3, 10);
  screen().write("X");
  screen().locate(3, 11);
  p.console.type("\b\b7\r");
  EXPECT_EQ(readNumber(p.console, AfterEntry::StayOnLine), 7.0f);
  EXPECT_EQ(trimmedRow(screen(), 3), std::string(9, ' ') + "X7");
}

TEST_F(LineEntry, KeysBeyondTheLengthAreDropped) {
  screen().locate(13, 5);
  screen().write("[" + std::string(70, '.') + "]");
  screen().locate(13, 6);
  // Of 75 keys 70 are kept and 5 dropped, not saved for later: the backspace leaves 69, and the B
  // fills the last place. The closing bracket in column 76 stays untouched.
  p.console.type(std::string(75, 'A') + "\b" + "B\r");
  EXPECT_EQ(readText(p.console, AfterEntry::StayOnLine), std::string(69, 'A') + "B");
  EXPECT_EQ(textAt(screen(), 13, 5, 72), "[" + std::string(69, 'A') + "B]");
  cursorIs(13, 76);

  screen().locate(20, 1);
  p.console.type("abcdef\r");
  EXPECT_EQ(readText(p.console, AfterEntry::StayOnLine, 3), "abc");
}

// From column 75 to 80 there is room for six characters, so the other four are dropped and the row
// below is left alone.
TEST_F(LineEntry, EntryEndsAtTheRightEdgeWithoutWrapping) {
  screen().locate(4, 1);
  screen().write("below");
  screen().locate(3, 75);
  p.console.type("0123456789\r");
  EXPECT_EQ(readText(p.console, AfterEntry::StayOnLine), "012345");
  EXPECT_EQ(textAt(screen(), 3, 75, 6), "012345");
  EXPECT_EQ(trimmedRow(screen(), 4), "below");
  // Waiting to wrap, as after any write into the last column.
  cursorIs(3, 81);

  screen().locate(10, 79);
  p.console.type("ab\r");
  readText(p.console, AfterEntry::NextRow);
  // The cursor was waiting to wrap after column 80. Moving on must give row 11, not row 12 from a
  // wrap and a new line together.
  cursorIs(11, 1);
}

// Tab, Escape, 0x7F and 0x01 are skipped, but the codes 0xE9, 0x80 and 0xFE are kept as
// characters.
TEST_F(LineEntry, ControlAndExtendedKeysAreIgnored) {
  screen().locate(2, 1);
  p.console.type("a\t\x1B");
  p.console.press(Key::scan(keys::kUp));
  p.console.press(Key::scan(keys::kDelete));
  p.console.type("\x7F\x01\xE9\x80\xFE z\r");
  EXPECT_EQ(readText(p.console, AfterEntry::StayOnLine), "a\xE9\x80\xFE z");
  EXPECT_EQ(trimmedRow(screen(), 2), "a\xE9\x80\xFE z");
}

// An armed key leaves the entry by an exception, so the 12 typed before it is never returned.
TEST_F(LineEntry, AnArmedTrapInterruptsTheEntry) {
  p.console.armTrap(TrapKey::F1, true);
  screen().locate(7, 23);
  p.console.type("12");
  p.console.press(Key::scan(keys::kF1));
  p.console.type("3\r");
  EXPECT_THROW(readNumber(p.console, AfterEntry::StayOnLine), TrapFired);
}

// The refused text is wiped and the cursor returns to column 23, right after the prompt. The
// message fills its row to the full 80 columns, 15 characters and 65 spaces, and the question two
// rows below the field stays.
TEST_F(LineEntry, RefusedNumberShowsRedoBelowAndWaitsAtTheSameField) {
  screen().locate(9, 15);
  screen().write("next question");
  screen().locate(7, 15);
  screen().write("Reach = ");
  p.console.type("1,5\r");
  EXPECT_THROW(readNumber(p.console, AfterEntry::StayOnLine), ScriptExhausted);
  EXPECT_EQ(trimmedRow(screen(), 7), std::string(14, ' ') + "Reach =");
  EXPECT_EQ(screen().rowText(8), "Redo from start" + std::string(65, ' '));
  EXPECT_EQ(trimmedRow(screen(), 9), std::string(14, ' ') + "next question");
  cursorIs(7, 23);
}

TEST_F(LineEntry, MessageIsErasedWhenANumberIsAccepted) {
  screen().locate(7, 15);
  screen().write("Reach = ");
  // Two refusals in a row, the second an exponent without digits, before a number is accepted.
  p.console.type("abc12\r1e\r7.126\r");
  EXPECT_EQ(readNumber(p.console, AfterEntry::StayOnLine), 7.126f);
  EXPECT_EQ(trimmedRow(screen(), 7), std::string(14, ' ') + "Reach = 7.126");
  EXPECT_EQ(trimmedRow(screen(), 8), "");
  cursorIs(7, 28);
}

// The message is erased before the cursor moves into its row, so the next question starts on a
// blank line.
TEST_F(LineEntry, AcceptedAfterRefusalMovesToTheNextRowWhenAsked) {
  screen().locate(18, 15);
  screen().write("Test Current (amps) = ");
  p.console.type("--1\r\r");
  EXPECT_EQ(readNumber(p.console, AfterEntry::NextRow), 0.0f);
  EXPECT_EQ(trimmedRow(screen(), 18), std::string(14, ' ') + "Test Current (amps) =");
  EXPECT_EQ(trimmedRow(screen(), 19), "");
  cursorIs(19, 1);
}

// The number ends in column 80. Erasing the message on the row below must put the cursor back in
// its waiting state and not on row 13.
TEST_F(LineEntry, AcceptedTextInTheLastColumnLeavesTheCursorWaitingToWrap) {
  screen().locate(12, 78);
  p.console.type("x\r1.5\r");
  EXPECT_EQ(readNumber(p.console, AfterEntry::StayOnLine), 1.5f);
  EXPECT_EQ(textAt(screen(), 12, 78, 3), "1.5");
  EXPECT_EQ(trimmedRow(screen(), 13), "");
  cursorIs(12, 81);
}

// There is no row below 25, so the message takes row 24, and the field stays where it is without
// scrolling.
TEST_F(LineEntry, OnTheLastRowTheMessageGoesAbove) {
  screen().locate(25, 40);
  p.console.type("?\r");
  EXPECT_THROW(readNumber(p.console, AfterEntry::StayOnLine), ScriptExhausted);
  EXPECT_EQ(trimmedRow(screen(), 24), "Redo from start");
  cursorIs(25, 40);
}

}  // namespace
}  // namespace tvx::platform
