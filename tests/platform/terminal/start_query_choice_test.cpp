// What the start-up question asks, by the graphics setting, and how a
// forced mode picks its picture form without asking.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/terminal/terminal_graphics_query.h"

namespace tvx::platform {
namespace {

// The text of the setting first becomes a cap through graphicsModeCap, and graphicsQueryFor
// chooses the question from that cap alone. A forced mode still asks for sizes, while 0 asks
// nothing at all.
TEST(StartQueryChoice, TheSettingDecidesWhatIsAsked) {
  const struct {
    const char* setting;
    GraphicsQuery query;
  } kCases[] = {
      {nullptr, GraphicsQuery::Everything}, {"", GraphicsQuery::Everything},
      {"auto", GraphicsQuery::Everything},  {"0", GraphicsQuery::Nothing},
      {"2", GraphicsQuery::SizesOnly},      {"9", GraphicsQuery::SizesOnly},
      {"11", GraphicsQuery::SizesOnly},     {"12", GraphicsQuery::SizesOnly},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(graphicsQueryFor(graphicsModeCap(c.setting)), c.query)
        << (c.setting ? c.setting : "(unset)");
  }
}

// Either argument is enough by itself: the first must equal xterm-kitty as a whole, so a longer
// name with that beginning fails, and a set second argument overrides an unrelated first. Both may
// be null.
TEST(StartQueryChoice, KittyOnlyWhereTheTerminalNamesItself) {
  EXPECT_TRUE(namesKitty("xterm-kitty", nullptr));
  EXPECT_TRUE(namesKitty("xterm-256color", "1"));
  EXPECT_FALSE(namesKitty("xterm-256color", nullptr));
  EXPECT_FALSE(namesKitty("xterm-256color", ""));
  EXPECT_FALSE(namesKitty("xterm-kitty-not", nullptr));
  EXPECT_FALSE(namesKitty(nullptr, nullptr));
}

}  // namespace
}  // namespace tvx::platform
