/*
 * Checks that oneLine keeps printable text such as the ohm sign and writes line breaks, control
 * characters, direction marks and invalid UTF-8 as visible escapes, byte by byte: U+008A becomes
 * \xC2\x8A.
 */
#include "formats/one_line.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::formats {
namespace {

TEST(OneLine, EscapesWhatWouldBreakTheLineOrActOnTheTerminal) {
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {"Zone 1 phase: 12.5 Ω", "Zone 1 phase: 12.5 Ω"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"\x1B[2J\x7F", "\\x1B[2J\\x7F"},
      {"saw '\u008A'", "saw '\\xC2\\x8A'"},
      {"raw \x9B", "raw \\x9B"},
      {"evil\u202Etxt", "evil\\xE2\\x80\\xAEtxt"},
      {"bad\xFF", "bad\\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(oneLine(c.text), c.line);
}

}  // namespace
}  // namespace tvx::formats
