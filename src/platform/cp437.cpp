#include "platform/cp437.h"

#include "platform/utf8.h"

namespace tvx::platform {

std::optional<std::uint8_t> cp437FromUnicode(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  if (ch == U'\u00A0') return std::uint8_t{0xFF};
  for (int byte = 0x80; byte < 0xFF; ++byte) {
    if (kCp437Glyphs[byte] == ch) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

namespace {

bool keepsItsFunction(unsigned char byte) {
  return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

// What a printer gets for a byte: the screen's glyph, except that the line
// and page controls keep their function, NUL stays NUL and the field eraser
// is the code page's no-break space.
char32_t printedCharacter(unsigned char byte) {
  if (keepsItsFunction(byte) || byte == 0) return byte;
  if (byte == 0xFF) return U'\u00A0';
  return cp437Glyph(byte);
}

}  // namespace

std::string printTextToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  for (char c : cp437) {
    auto byte = static_cast<unsigned char>(c);
    appendUtf8(out, printedCharacter(byte));
  }
  return out;
}

}  // namespace tvx::platform
