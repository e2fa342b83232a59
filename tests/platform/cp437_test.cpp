/*
 * Checks the translation between code page 437 and Unicode three ways: byte to screen glyph, typed
 * character back to byte, and print text to UTF-8. The round trip feeds the glyphs of the first
 * mapping into the second, so the two have to agree. Screen and print part ways on some bytes:
 * 0x0C is drawn as ♀ but stays a form feed in print text.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::platform {
namespace {

TEST(Cp437, GlyphsOfTheCharactersTheProgramUses) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0xDA, U'┌'}, {0xC4, U'─'}, {0xBF, U'┐'}, {0xB3, U'│'}, {0xC0, U'└'}, {0xD9, U'┘'},
      {0xD5, U'╒'}, {0xCD, U'═'}, {0xB8, U'╕'}, {0xC6, U'╞'}, {0xB5, U'╡'}, {0xD4, U'╘'},
      {0xBE, U'╛'}, {0x18, U'↑'}, {0x19, U'↓'}, {0xE0, U'α'}, {0xE1, U'ß'}, {0xE7, U'τ'},
      {0xE9, U'Θ'}, {0xED, U'φ'}, {0xF1, U'±'}, {0xF8, U'°'}, {0xFD, U'²'}, {0xFF, U' '},
      {0x00, U' '}, {'A', U'A'},  {'~', U'~'},  {0x0C, U'♀'}, {0x7F, U'⌂'}, {0x82, U'é'},
  };
  for (const Case& c : cases) {
    // The byte goes out as an int because a std::uint8_t would stream as a raw character.
    EXPECT_EQ(static_cast<std::uint32_t>(cp437Glyph(c.byte)), static_cast<std::uint32_t>(c.glyph))
        << "byte 0x" << std::hex << int(c.byte);
  }
}

TEST(Cp437, NoByteReachesTheTerminalAsAControlCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(byte));
    // Rules out the C0 controls, DEL and the C1 range 0x80 to 0x9F; 0xA0 is the first value
    // allowed again.
    EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F && !(glyph >= 0x80 && glyph < 0xA0))
        << "byte 0x" << std::hex << byte;
  }
}

TEST(Cp437, TypedCharactersMapBackToTheirByte) {
  for (int byte = 0x20; byte < 0xFF; ++byte) {
    if (byte == 0x7F) continue;  // typed DEL is the backspace key, never the glyph
    auto back = cp437FromUnicode(cp437Glyph(static_cast<std::uint8_t>(byte)));
    // Stops at the first unmapped byte, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << "byte 0x" << std::hex << byte;
    EXPECT_EQ(*back, byte) << "byte 0x" << std::hex << byte;
  }
  EXPECT_EQ(cp437FromUnicode(U'\u00A0'), std::uint8_t{0xFF});
  EXPECT_EQ(cp437FromUnicode(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(cp437FromUnicode(U'\u4E00'), std::nullopt);
}

TEST(PrintTextToUtf8, TranslatesTheProgramsCharacters) {
  const struct {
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
  // Tab, CR, LF, form feed and NUL must pass unchanged, while 0x18, 0x19 and 0x7F become their
  // glyphs.
  for (const auto& c : cases) EXPECT_EQ(printTextToUtf8(c.cp437), c.utf8) << c.cp437;
}

}  // namespace
}  // namespace tvx::platform
