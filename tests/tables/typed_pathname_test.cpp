// The pathname the file dialogue opens is the characters typed: letters
// outside ASCII stay letters (in UTF-8), a whole 70-character entry is kept,
// keys beyond it beep, and "~/" is the home directory.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/key_decoder.h"
#include "screen/line_entry.h"
#include "support/screen_text.h"
#include "tables/table_run.h"

namespace tvx {
namespace {

using testing::TableCase;
using testing::TableRun;
using testing::textAt;

struct PathCase {
  const char* typed;    // UTF-8, as the terminal sends it
  const char* created;  // the file's name, UTF-8
  const char* shown;    // the field's cells, code page 437
};

const PathCase kPaths[] = {
    {"caf\xC3\xA9_\xCE\x98.txt", "caf\xC3\xA9_\xCE\x98.txt", "caf\x82_\xE9.txt"},
    {"Pr\xC3\xBC"
     "fung/t.txt",
     "Pr\xC3\xBC"
     "fung/t.txt",
     "Pr\x81"
     "fung/t.txt"},
    // Letters the code page lacks: a stand-in on screen, the letter in the name.
    {"\xC5\x82\xC3\xB3"
     "d\xC5\xBA.txt",
     "\xC5\x82\xC3\xB3"
     "d\xC5\xBA.txt",
     "\xFE\xA2"
     "d\xFE.txt"},
    {"\xE2\x82\xAC.txt", "\xE2\x82\xAC.txt", "\xFE.txt"},
    // A no-break space, typed or pasted, is part of the name.
    {"a\xC2\xA0"
     "b.txt",
     "a\xC2\xA0"
     "b.txt",
     "a\xFF"
     "b.txt"},
    // Backspace takes a whole letter, not a byte of it.
    {"\xCE\x98\xCE\x98\b.txt", "\xCE\x98.txt", "\xE9.txt"},
    {"~/t.txt", "/home/technician/t.txt", "~/t.txt"},
    {"~", "/home/technician", "~"},
    {"a~/t.txt", "a~/t.txt", "a~/t.txt"},
    {"~user/t.txt", "~user/t.txt", "~user/t.txt"},
};

TEST(TypedPathname, TheFileGetsTheNameAsTyped) {
  for (const PathCase& c : kPaths) {
    TableRun typing{TableCase{}};
    typing.mp.console.type("A");
    typing.mp.console.typeUtf8(c.typed);
    EXPECT_FALSE(typing.run(""));
    const int width = static_cast<int>(std::string(c.shown).size());
    EXPECT_EQ(textAt(typing.screen(), 13, 6, width + 1), c.shown + std::string(".")) << c.typed;

    TableRun run{TableCase{}};
    run.mp.console.type("A");
    run.mp.console.typeUtf8(c.typed);
    EXPECT_TRUE(run.run("\rE"));
    EXPECT_EQ(run.mp.devices.files.count(c.created), 1u) << c.typed;
    EXPECT_EQ(run.mp.devices.files.size(), 1u) << c.typed;
  }
}

TEST(TypedPathname, WithoutAHomeDirectoryTildeIsAName) {
  TableRun run{TableCase{}};
  run.mp.system.home = "";
  EXPECT_TRUE(run.run("A~/t.txt\rE"));
  EXPECT_EQ(run.mp.devices.files.count("~/t.txt"), 1u);
}

// A paste arrives all at once; the field takes all 70 positions of it and
// beeps once for every key beyond them.
TEST(TypedPathname, SeventyPositionsAreKeptAndEveryKeyBeyondBeeps) {
  const std::string name = std::string(60, 'p') + "\xC3\xA9" + "12345.txt";  // 70 letters
  const std::string cells = std::string(60, 'p') + "\x82" + "12345.txt";
  ASSERT_EQ(cells.size(), 70u);
  TableRun run{TableCase{}};
  run.mp.console.type("A");
  std::string pasted = name + "XYZ";
  double now = run.mp.clock.now;
  for (std::string_view rest = pasted; !rest.empty();) {
    platform::DecodedKey key = platform::decodeKey(rest, false);
    if (key.status == platform::DecodeStatus::Decoded)
      run.mp.console.pressAt(now, key.key.fromPaste());
    rest.remove_prefix(key.length);
  }
  run.mp.console.type("\rE");
  EXPECT_TRUE(run.run(""));
  EXPECT_EQ(run.mp.devices.files.count(name), 1u);
  EXPECT_EQ(run.mp.system.beeps, 3);
}

TEST(TypedPathname, NumbersStillTakeTheCodePageText) {
  platform::MemoryPlatform p;
  p.console.screen().locate(5, 10);
  p.console.typeUtf8("1\xC2\xB0\r");
  EXPECT_EQ(readText(p.console, AfterEntry::StayOnLine), "1\xF8");
  EXPECT_EQ(p.system.beeps, 0);
}

}  // namespace
}  // namespace tvx
