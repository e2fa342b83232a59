#include <gtest/gtest.h>

#include <string>

#include "support/memory_platform.h"

namespace tvx::platform {
namespace {

struct Sequence {
  const char* name;
  const char* bytes;
};

// Only the plain keys are the traps' keys; every modified form is another
// key, which reaches the program as an ordinary extended key.
TEST(TrapKeys, OnlyPlainF1AndF10FireTheirTraps) {
  const Sequence kTrapKeys[] = {
      {"F1 (SS3)", "\x1BOP"},
      {"F1 (VT220)", "\x1B[11~"},
      {"F1 (console)", "\x1B[[A"},
      {"F10", "\x1B[21~"},
  };
  const Sequence kOtherKeys[] = {
      {"Shift-F1", "\x1B[1;2P"},
      {"Ctrl-F1", "\x1B[1;5P"},
      {"Alt-F1", "\x1B[1;3P"},
      {"Shift-F1 (SS3)", "\x1BO2P"},
      {"Ctrl-F1 (rxvt)", "\x1B[11^"},
      {"Alt-F1 (rxvt)", "\x1B\x1BOP"},
      {"Shift-F10", "\x1B[21;2~"},
      {"Ctrl-F10", "\x1B[21;5~"},
      {"Alt-F10", "\x1B[21;3~"},
      {"Shift-F10 (rxvt)", "\x1B[34~"},
      {"Ctrl-F10 (rxvt)", "\x1B[21^"},
      {"Alt-F10 (rxvt)", "\x1B\x1B[21~"},
      {"Ctrl-Alt-Shift-F10", "\x1B[21;8~"},
      {"F11", "\x1B[23~"},
  };
  for (const Sequence& s : kTrapKeys) {
    MemoryPlatform p;
    p.console.armTrap(TrapKey::F1, true);
    p.console.armTrap(TrapKey::F10, true);
    p.console.typeUtf8(s.bytes);
    EXPECT_THROW(p.console.readKey(), TrapFired) << s.name;
  }
  for (const Sequence& s : kOtherKeys) {
    MemoryPlatform p;
    p.console.armTrap(TrapKey::F1, true);
    p.console.armTrap(TrapKey::F10, true);
    p.console.typeUtf8(s.bytes);
    std::optional<Key> key;
    EXPECT_NO_THROW(key = p.console.readKey()) << s.name;
    ASSERT_TRUE(key.has_value()) << s.name;
    EXPECT_TRUE(key->extended) << s.name;
    EXPECT_NE(key->code, keys::kF1) << s.name;
    EXPECT_NE(key->code, keys::kF10) << s.name;
  }
}

// A paste holds more keys than a PC's type-ahead buffer did; none is lost.
TEST(TrapKeys, TheKeyQueueHoldsAWholePaste) {
  MemoryPlatform p;
  const std::string text(Console::kQueueSize, 'x');
  for (char c : text) p.console.pressAt(0, Key::ordinary(static_cast<std::uint8_t>(c)));
  std::string got;
  while (auto key = p.console.readKey()) got += static_cast<char>(key->code);
  EXPECT_EQ(got, text);
}

// A paste is text for a text entry; a menu or prompt reading single keys
// never sees it.
TEST(TrapKeys, OnlyATextEntryTakesPastedKeys) {
  MemoryPlatform menu;
  menu.console.press(Key::ordinary('a').fromPaste());
  menu.console.press(Key::ordinary('\r').fromPaste());
  menu.console.press(Key::ordinary('c'));
  EXPECT_EQ(menu.console.waitKey(), Key::ordinary('c'));

  MemoryPlatform polled;
  polled.console.press(Key::ordinary('a').fromPaste());
  EXPECT_EQ(polled.console.readKey(), std::nullopt);

  MemoryPlatform field;
  field.console.press(Key::ordinary('a').fromPaste());
  field.console.press(Key::ordinary('c'));
  EXPECT_EQ(field.console.waitTextKey(), Key::ordinary('a').fromPaste());
  EXPECT_EQ(field.console.waitTextKey(), Key::ordinary('c'));
}

}  // namespace
}  // namespace tvx::platform
