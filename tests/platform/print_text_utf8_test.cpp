/*
 * Pins the UTF-8 that printTextToUtf8 gives for code page 437 bytes: ASCII, tab, line ends, form
 * feed and NUL stay as they are, while the arrow codes and high bytes become multi-byte
 * characters.
 */
#include "platform/print_text_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::platform {
namespace {

TEST(PrintTextToUtf8, TranslatesTheProgramsCharacters) {
  const struct {
    // These are strings, not char pointers, so that the NUL case keeps its byte.
    std::string cp437;
    std::string utf8;
  } cases[] = {
      {"Reach 1.5 ohms", "Reach 1.5 ohms"},
      {"\xE0\xE1\xE7\xE9\xED", "\xCE\xB1\xC3\x9F\xCF\x84\xCE\x98\xCF\x86"},  // α ß τ Θ φ
      {"\xF1\xF8\xFD", "\xC2\xB1\xC2\xB0\xC2\xB2"},                          // ± ° ²
      {"\xDA\xC4\xBF\xB3\xC0\xD9",
       "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\xE2\x94\x82"
       "\xE2\x94\x94\xE2\x94\x98"},  // ┌─┐│└┘
      {"\xD5\xCD\xB8\xC6\xB5\xD4\xBE",
       "\xE2\x95\x92\xE2\x95\x90\xE2\x95\x95\xE2\x95\x9E"
       "\xE2\x95\xA1\xE2\x95\x98\xE2\x95\x9B"},  // ╒═╕╞╡╘╛
      {"\x18\x19", "\xE2\x86\x91\xE2\x86\x93"},  // ↑ ↓
      {"\xFF", "\xC2\xA0"},
      {"\x80\x9E\x7F", "\xC3\x87\xE2\x82\xA7\xE2\x8C\x82"},  // Ç ₧ ⌂
      {"a\tb\r\n\x0C", "a\tb\r\n\x0C"},
      {std::string("\0", 1), std::string("\0", 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(printTextToUtf8(c.cp437), c.utf8) << c.cp437;
}

}  // namespace
}  // namespace tvx::platform
