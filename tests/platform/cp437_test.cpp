/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions. Selected glyphs
 * are compared one by one; the other tests run over byte ranges for properties that must hold
 * throughout.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(static_cast<std::uint32_t>(cp437Glyph(c.byte)), static_cast<std::uint32_t>(c.glyph))
        << "byte 0x" << std::hex << int(c.byte);
  }
}

TEST(Cp437, NoByteReachesTheTerminalAsAControlCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(byte));
    // Shuts out the three control ranges: below 0x20, 0x7F, and 0x80 to 0x9F.
    EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F && !(glyph >= 0x80 && glyph < 0xA0))
        << "byte 0x" << std::hex << byte;
  }
}

TEST(Cp437, TypedCharactersMapBackToTheirByte) {
  // 0x00 and 0xFF both show as a space, which maps back to 0x20, so neither can make the round
  // trip. Starting at 0x20 also leaves out the glyphs of the low bytes, such as the arrows.
  for (int byte = 0x20; byte < 0xFF; ++byte) {
    if (byte == 0x7F) continue;  // typed DEL is the backspace key, never the glyph
    auto back = cp437FromUnicode(cp437Glyph(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << "byte 0x" << std::hex << byte;
    EXPECT_EQ(*back, byte) << "byte 0x" << std::hex << byte;
  }
  // The no-break space is what leads to 0xFF, although that byte is displayed as a plain space.
  EXPECT_EQ(cp437FromUnicode(U'\u00A0'), std::uint8_t{0xFF});
  EXPECT_EQ(cp437FromUnicode(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(cp437FromUnicode(U'\u4E00'), std::nullopt);
}

}  // namespace
}  // namespace tvx::platform
