/*
 * Feeds parseProbeReplies the bytes a terminal might send after a capability probe. The parser
 * splits one buffer in two: recognised answers fill support and deviceAttributesSeen, and whatever
 * is left, such as keys pressed meanwhile, stays in typed in its original order.
 */
#include "platform/probe_replies.h"

#include <gtest/gtest.h>

namespace tvx::platform {
namespace {

TEST(ProbeReplies, KittyAndSixelTerminal) {
  // Size reports give height before width, so 6;20;10 is a cell 10 wide and 20 high.
  ProbeReplies r = parseProbeReplies("\x1B_Gi=31;OK\x1B\\\x1B[6;20;10t\x1B[?62;4;22c");
  EXPECT_TRUE(r.support.kitty);
  EXPECT_TRUE(r.support.sixel);
  EXPECT_TRUE(r.deviceAttributesSeen);
  EXPECT_EQ(r.support.cellWidth, 10);
  EXPECT_EQ(r.support.cellHeight, 20);
  EXPECT_EQ(r.typed, "");
}

TEST(ProbeReplies, SixelOnlyWhenTheAttributesListFour) {
  struct Case {
    const char* reply;
    bool sixel;
  };
  // Numbers are matched whole, so 14 does not count as 4.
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
    EXPECT_EQ(r.typed, "") << testing::PrintToString(c.reply);
  }
}

TEST(ProbeReplies, KittyRefusalOrAnotherImageIsNoKitty) {
  EXPECT_FALSE(parseProbeReplies("\x1B_Gi=31;ENOTSUPPORTED:no\x1B\\\x1B[?62c").support.kitty);
  // Image 310 begins with the digits of 31 but is a different image.
  EXPECT_FALSE(parseProbeReplies("\x1B_Gi=310;OK\x1B\\\x1B[?62c").support.kitty);
  // A refusal is still an answer, so it must not leak into the typed keys.
  EXPECT_EQ(parseProbeReplies("\x1B_Gi=31;EINVAL\x1B\\").typed, "");
}

TEST(ProbeReplies, WindowSizesAndCellSizeDerivedFromThem) {
  ProbeReplies r = parseProbeReplies("\x1B[4;500;800t\x1B[8;25;80t\x1B[?62c");
  EXPECT_EQ(r.support.windowWidthPx, 800);
  EXPECT_EQ(r.support.windowHeightPx, 500);
  // 800 / 80 columns = 10 and 500 / 25 rows = 20.
  EXPECT_EQ(r.support.cellWidth, 10);
  EXPECT_EQ(r.support.cellHeight, 20);
  // A reported cell size wins over the derived one.
  ProbeReplies both = parseProbeReplies("\x1B[6;17;9t\x1B[4;500;800t\x1B[8;25;80t\x1B[?62c");
  EXPECT_EQ(both.support.cellWidth, 9);
  EXPECT_EQ(both.support.cellHeight, 17);
}

TEST(ProbeReplies, KeysTypedAmongTheAnswersAreKeptInOrder) {
  ProbeReplies r =
      parseProbeReplies("a\x1B_Gi=31;OK\x1B\\\x1B[A\r\x1B[6;16;8tb\x1B[11~\x1B[?62;4cc\x1B");
  // Cursor and function key sequences look much like answers but are kept. In "4cc" the first c
  // ends the attributes and the second is a key; the lone ESC at the end is kept too.
  EXPECT_EQ(r.typed, "a\x1B[A\rb\x1B[11~c\x1B");
  EXPECT_TRUE(r.support.kitty);
  EXPECT_TRUE(r.support.sixel);
  EXPECT_EQ(r.support.cellWidth, 8);
}

TEST(ProbeReplies, NoAnswerOrAnAnswerCutShort) {
  ProbeReplies none = parseProbeReplies("");
  EXPECT_FALSE(none.deviceAttributesSeen);
  EXPECT_FALSE(none.support.pixels());
  ProbeReplies cut = parseProbeReplies("x\x1B[?62;4");
  EXPECT_FALSE(cut.deviceAttributesSeen);
  EXPECT_FALSE(cut.support.sixel);
  // An answer without its final letter proves nothing, so its bytes stay with the typed ones.
  EXPECT_EQ(cut.typed, "x\x1B[?62;4");
}

}  // namespace
}  // namespace tvx::platform
