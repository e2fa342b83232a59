#include "platform/terminal/terminal_output.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <string>

namespace tvx::platform {
namespace {

// The terminfo description of one terminal type, loaded for the test (no
// terminal needed: nothing is written to the descriptor).
class Terminfo : public ::testing::Test {
 protected:
  void load(const char* type) {
    if (cur_term != nullptr) del_curterm(cur_term);
    int error = 0;
    const int fd = open("/dev/null", O_WRONLY);
    ASSERT_EQ(setupterm(type, fd, &error), OK) << type;
    close(fd);
  }
  void TearDown() override {
    if (cur_term != nullptr) del_curterm(cur_term);
    cur_term = nullptr;
  }
  StringSink sink;
};

const TerminalStyle kYellowOnBlue{11, 4, false, false};
const TerminalStyle kBlueOnGrey{4, 7, false, false};

TEST_F(Terminfo, CharactersInARowNeedOneMoveAndOneColourChange) {
  load("xterm-256color");
  TerminalOutput out(ColorDepth::Ansi16, sink);
  out.setSize(25, 80);
  for (int column = 10; column < 13; ++column) {
    out.moveTo(4, column);
    out.setStyle(kYellowOnBlue);
    out.put(U'5');
  }
  out.flush();
  EXPECT_EQ(sink.bytes, "\x1b[5;11H\x1b(B\x1b[m\x1b[93m\x1b[44m555");
  sink.bytes.clear();
  // The next character where the cursor stands, in the same colours.
  out.moveTo(4, 13);
  out.setStyle(kYellowOnBlue);
  out.put(U'ß');
  out.flush();
  EXPECT_EQ(sink.bytes, "\xc3\x9f");
}

TEST_F(Terminfo, MovesTakeTheShortestForm) {
  load("xterm-256color");
  TerminalOutput out(ColorDepth::Ansi16, sink);
  out.setSize(25, 80);
  struct Step {
    int row, column;
    const char* sent;
  };
  const Step steps[] = {
      {2, 30, "\x1b[3;31H"},  // from nowhere: the full position
      {2, 31, "\x1b[C"},      // one to the right
      {2, 29, "\b\b"},        // two back
      {2, 0, "\r"},           // to the row's start
      {2, 60, "\x1b[61G"},    // along the row
      {7, 60, "\x1b[8;61H"},  // another row
      {7, 60, ""},            // already there
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.column);
    EXPECT_EQ(out.moveCost(s.row, s.column), std::string(s.sent).size());
    out.moveTo(s.row, s.column);
    out.flush();
    EXPECT_EQ(sink.bytes, s.sent);
    sink.bytes.clear();
  }
}

TEST_F(Terminfo, AttributesEndWithAResetAndTheColoursComeBack) {
  load("xterm");
  TerminalOutput out(ColorDepth::Ansi8, sink);
  out.setSize(25, 80);
  out.moveTo(0, 0);
  out.setStyle({3, 4, true, false});
  out.put(U'a');
  out.setStyle({3, 4, true, false});
  out.put(U'b');
  out.setStyle({4, 7, false, false});
  out.put(U'c');
  out.flush();
  EXPECT_EQ(sink.bytes,
            "\x1b[1;1H\x1b(B\x1b[m\x1b[1m\x1b[33m\x1b[44mab\x1b(B\x1b[m\x1b[34m\x1b[47mc");
  sink.bytes.clear();
  out.forget();  // someone else wrote: everything is sent again
  out.moveTo(0, 3);
  out.setStyle({4, 7, false, false});
  out.put(U'd');
  out.flush();
  EXPECT_EQ(sink.bytes, "\x1b[1;4H\x1b(B\x1b[m\x1b[34m\x1b[47md");
}

// Every direct colour goes out as its red, green and blue, the dark ones
// too: xterm-direct's own setaf would turn 0x000000 into ANSI black.
TEST_F(Terminfo, DirectColourIsAlwaysRgb) {
  for (const char* type : {"xterm-direct", "kitty-direct"}) {
    SCOPED_TRACE(type);
    load(type);
    TerminalOutput out(ColorDepth::Direct, sink);
    out.setSize(25, 80);
    out.moveTo(0, 0);
    out.setStyle({0x000000, 0x0000AA, false, false});
    out.put(U'a');
    out.setStyle({0x000007, 0x000000, false, false});
    out.put(U'b');
    out.setStyle({0xFFFF55, 0x000000, false, false});
    out.put(U'c');
    out.flush();
    EXPECT_EQ(sink.bytes,
              "\x1b[1;1H\x1b(B\x1b[m\x1b[38;2;0;0;0m\x1b[48;2;0;0;170ma"
              "\x1b[38;2;0;0;7m\x1b[48;2;0;0;0mb\x1b[38;2;255;255;85mc");
    sink.bytes.clear();
  }
}

// vt100 asks for delays after some sequences; a terminal emulator would
// show them as text.
TEST_F(Terminfo, NoPaddingDelaysAreSent) {
  load("vt100");
  TerminalOutput out(ColorDepth::Monochrome, sink);
  out.setSize(24, 80);
  out.moveTo(3, 4);
  out.setStyle({-1, -1, true, true});
  out.put(U'x');
  out.clearScreen();
  out.flush();
  EXPECT_EQ(sink.bytes.find("$<"), std::string::npos) << sink.bytes;
  EXPECT_EQ(sink.bytes, "\x1b[4;5H\x1b[m\x0f\x1b[1m\x1b[7mx\x1b[m\x0f\x1b[H\x1b[J");
}

// Writing the bottom-right cell must not scroll the screen.
TEST_F(Terminfo, BottomRightCellNeverScrolls) {
  struct Case {
    const char* type;
    const char* sent;  // for the last cell of the last row
    const char* back;  // to the row's start afterwards
  };
  const Case cases[] = {
      // The wrap waits for the next character; where the cursor is then is
      // not known, so it is moved again in full.
      {"xterm", "z", "\x1b[25;1H"},
      // Would scroll, and cannot stop it: left out; the cursor stays.
      {"ansi", "", "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    load(c.type);
    TerminalOutput out(ColorDepth::Monochrome, sink);
    out.setSize(25, 80);
    out.moveTo(24, 79);
    out.setStyle({});
    out.flush();
    sink.bytes.clear();
    out.put(U'z');
    out.flush();
    EXPECT_EQ(sink.bytes, c.sent);
    sink.bytes.clear();
    out.moveTo(24, 0);
    out.flush();
    EXPECT_EQ(sink.bytes, c.back);
    sink.bytes.clear();
  }
}

}  // namespace
}  // namespace tvx::platform
