// Keys typed with Alt, Ctrl or Shift are other keys than the plain ones, and
// the menus ignore them: Alt-D does not choose item D, Shift-Down does not
// stand for a letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/menu_selector.h"
#include "support/memory_platform.h"

namespace tvx {
namespace {

const std::vector<std::string> kMain = {
    " Main Menu ",
    " A)  M1 Phase Units -       Zone 1 ",
    " B)  MT/M3 Phase Units -    Zone 2/3 ",
    " C)  M4 Phase Units -       Zone 4 ",
    " D)  MOB Phase Unit ",
    " E)  M1G Ground Units -     Zone 1 ",
    " F)  MTG/M3G Ground Units - Zone 2/3 ",
    " G)  M4G Ground Units -     Zone 4 ",
    " H)  Program Description ",
    " I)  Exit The Program ",
};

TEST(ModifiedKeys, MenusIgnoreAltLettersAndModifiedFunctionKeys) {
  // The terminal's bytes, then RETURN: item A unless something moved the
  // bar or chose an item.
  const char* kIgnored[] = {
      "\x1B"
      "d",
      "\x1B"
      "D",
      "\x1B"
      "e",
      "\x1B"
      "i",
      "\x1B"
      "a",
      "\x1B"
      "1",
      "\x1B\r",
      "\x1B[1;2P",
      "\x1B[1;5P",
      "\x1B[1;3P",
      "\x1B[21;2~",
      "\x1B[1;5D",
      "\x1B[1;5C",
      "\x1B[1;5H",
      "\x1B[5;5~",
      "\x1B[1;3B",
      "\x1B\x1B[B",
      "\x1BOb",
      "\x1B[1;5B",
  };
  for (const char* bytes : kIgnored) {
    platform::MemoryPlatform mp;
    ScreenContext session{mp.platform};
    mp.console.typeUtf8(bytes);
    mp.console.type("\r");
    EXPECT_EQ(MenuSelector(session, kMain, 1, 7), 1) << testing::PrintToString(bytes);
  }
  // Shift with a grey cursor key is that key on the PC: the bar moves.
  platform::MemoryPlatform mp;
  ScreenContext session{mp.platform};
  mp.console.typeUtf8("\x1B[1;2B\x1B[b\r");
  EXPECT_EQ(MenuSelector(session, kMain, 1, 7), 3);
}

// Text pasted while a menu is shown chooses nothing.
TEST(ModifiedKeys, APasteChoosesNoMenuItem) {
  platform::MemoryPlatform mp;
  ScreenContext session{mp.platform};
  for (char c : std::string("/home/ann/h.txt\r"))
    mp.console.press(platform::Key::ordinary(static_cast<std::uint8_t>(c)).fromPaste());
  mp.console.press(platform::Key::scan(platform::keys::kDown));
  mp.console.type("\r");
  EXPECT_EQ(MenuSelector(session, kMain, 1, 7), 2);
}

}  // namespace
}  // namespace tvx
