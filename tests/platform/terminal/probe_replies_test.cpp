#include "platform/terminal/probe_replies.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"

namespace tvx::platform {
namespace {

TEST(ProbeReplies, KittyAndSixelTerminal) {
  // Three answers in one string: the kitty reply for image 31, the cell size, then the attributes.
  // The cell report gives height before width, so 6;20;10 means 10 wide and 20 high.
  ProbeReplies r = parseProbeReplies("\x1B_Gi=31;OK\x1B\\\x1B[6;20;10t\x1B[?62;4;22c");
  EXPECT_TRUE(r.support.kitty);
  EXPECT_TRUE(r.support.sixel);
  EXPECT_TRUE(r.deviceAttributesSeen);
  EXPECT_EQ(r.support.cellWidth, 10);
  EXPECT_EQ(r.support.cellHeight, 20);
}

TEST(ProbeReplies, SixelOnlyWhenTheAttributesListFour) {
  struct Case {
    const char* reply;
    bool sixel;
  };
  // The 4 must be a whole number after the first one. 62;14 has the digit but not the number, and
  // 63;1;2;4;6;9;22 shows that its place in the list does not matter.
  const Case cases[] = {
      {"\x1B[?62;4;22c", true},
      {"\x1B[?63;1;2;4;6;9;22c", true},
      {"\x1B[?64;1;2;6;22c", false},
      {"\x1B[?1;2c", false},
      {"\x1B[?6c", false},
      // 4 as the first number is the terminal's class, not sixel.
      {"\x1B[?4;6c", false},
      {"\x1B[?62;14c", false},
  };
  for (const Case& c : cases) {
    ProbeReplies r = parseProbeReplies(c.reply);
    EXPECT_TRUE(r.deviceAttributesSeen) << testing::PrintToString(c.reply);
    EXPECT_EQ(r.support.sixel, c.sixel) << testing::PrintToString(c.reply);
  }
}

TEST(ProbeReplies, KittyRefusalOrAnotherImageIsNoKitty) {
  EXPECT_FALSE(parseProbeReplies("\x1B_Gi=31;ENOTSUPPORTED:no\x1B\\\x1B[?62c").support.kitty);
  // The image number must match in full: 310 begins with 31 but answers for another image, so its
  // OK does not count.
  EXPECT_FALSE(parseProbeReplies("\x1B_Gi=310;OK\x1B\\\x1B[?62c").support.kitty);
  EXPECT_FALSE(parseProbeReplies("\x1B_Gi=31;EINVAL\x1B\\").support.kitty);
}

TEST(ProbeReplies, WindowSizesAndCellSizeDerivedFromThem) {
  // The window report is height then width in pixels, and the text area report is rows then
  // columns. The cell is their quotient: 800 / 80 = 10 wide and 500 / 25 = 20 high.
  ProbeReplies r = parseProbeReplies("\x1B[4;500;800t\x1B[8;25;80t\x1B[?62c");
  EXPECT_EQ(r.support.windowWidthPx, 800);
  EXPECT_EQ(r.support.windowHeightPx, 500);
  EXPECT_EQ(r.support.cellWidth, 10);
  EXPECT_EQ(r.support.cellHeight, 20);
  // A reported cell size wins over the derived one.
  ProbeReplies both = parseProbeReplies("\x1B[6;17;9t\x1B[4;500;800t\x1B[8;25;80t\x1B[?62c");
  EXPECT_EQ(both.support.cellWidth, 9);
  EXPECT_EQ(both.support.cellHeight, 17);
}

// Bytes around and between the answers (a terminal that adds garbage, keys
// typed meanwhile) do not hide the answers.
TEST(ProbeReplies, AnswersAreFoundAmongStrayBytes) {
  ProbeReplies r =
      parseProbeReplies("a\x1B_Gi=31;OK\x1B\\\x1B[A\r\x1B[6;16;8tb\x1B[11~\x1B[?62;4cc\x1B");
  EXPECT_TRUE(r.deviceAttributesSeen);
  EXPECT_TRUE(r.support.kitty);
  EXPECT_TRUE(r.support.sixel);
  EXPECT_EQ(r.support.cellWidth, 8);
  // What is no answer is kept for the keyboard, in order.
  EXPECT_EQ(r.typed, "a\x1B[A\rb\x1B[11~c\x1B");
}

TEST(ProbeReplies, NoAnswerOrAnAnswerCutShort) {
  ProbeReplies none = parseProbeReplies("");
  EXPECT_FALSE(none.deviceAttributesSeen);
  EXPECT_FALSE(none.support.pixels());
  ProbeReplies cut = parseProbeReplies("x\x1B[?62;4");
  EXPECT_FALSE(cut.deviceAttributesSeen);
  EXPECT_FALSE(cut.support.sixel);
  EXPECT_EQ(cut.typed, "x\x1B[?62;4");
}

// A cell size is believed only within bounds, reported or worked out from
// the text area; an implausible report does not hide a plausible one.
TEST(ProbeReplies, ImplausibleCellSizesAreNotBelieved) {
  // The accepted extremes are 2 by 4 and 256 by 512; a width of 1 or a height of 513 is refused. A
  // derived size meets the same test: 64000 / 80 = 800 and 50000 / 25 = 2000 is too large. With
  // zero rows and columns there is nothing to divide by, and the size stays zero.
  const struct {
    const char* reply;
    int width, height;
  } kCases[] = {
      {"\x1B[6;2000;2000t\x1B[?62;4c", 0, 0},
      {"\x1B[6;0;0t\x1B[?62;4c", 0, 0},
      {"\x1B[6;20;1t\x1B[?62;4c", 0, 0},
      {"\x1B[6;99999999;10t\x1B[?62;4c", 0, 0},
      {"\x1B[6;20;10t\x1B[?62;4c", 10, 20},
      {"\x1B[6;4;2t\x1B[?62;4c", 2, 4},
      {"\x1B[6;512;256t\x1B[?62;4c", 256, 512},
      {"\x1B[6;513;10t\x1B[?62;4c", 0, 0},
      {"\x1B[6;2000;2000t\x1B[4;500;800t\x1B[8;25;80t\x1B[?62c", 10, 20},
      {"\x1B[4;50000;64000t\x1B[8;25;80t\x1B[?62c", 0, 0},
      {"\x1B[4;500;800t\x1B[8;0;0t\x1B[?62c", 0, 0},
  };
  for (const auto& c : kCases) {
    ProbeReplies r = parseProbeReplies(c.reply);
    EXPECT_EQ(r.support.cellWidth, c.width) << testing::PrintToString(c.reply);
    EXPECT_EQ(r.support.cellHeight, c.height) << testing::PrintToString(c.reply);
    // Width and height stand or fall together: a report with one bad number, such as 513 by 10,
    // must not leave the good half behind.
    EXPECT_TRUE(plausibleCellSize(r.support.cellWidth, r.support.cellHeight) ||
                (r.support.cellWidth == 0 && r.support.cellHeight == 0));
  }
}

TEST(ProbeReplies, TheTerminalsOwnPictureLimit) {
  // Here width comes before height, the reverse of the cell and window reports. The 0 after the
  // item number 2 is the status of a successful read.
  ProbeReplies r = parseProbeReplies("\x1B[?2;0;1000;800S\x1B[?62;4c");
  EXPECT_EQ(r.support.pictureLimitWidth, 1000);
  EXPECT_EQ(r.support.pictureLimitHeight, 800);
  // A failed read (status 3) or another item tells nothing.
  for (const char* reply :
       {"\x1B[?2;3;0S\x1B[?62;4c", "\x1B[?1;0;256S\x1B[?62;4c", "\x1B[?2;0;0;0S\x1B[?62;4c"}) {
    // The last of these replies has a good status but a size of zero, which also counts as no
    // limit. The attributes after each reply must still be found, so a useless answer does not
    // stop the parsing.
    ProbeReplies none = parseProbeReplies(reply);
    EXPECT_EQ(none.support.pictureLimitWidth, 0) << testing::PrintToString(reply);
    EXPECT_EQ(none.support.pictureLimitHeight, 0) << testing::PrintToString(reply);
    EXPECT_TRUE(none.deviceAttributesSeen);
  }
}

}  // namespace
}  // namespace tvx::platform
