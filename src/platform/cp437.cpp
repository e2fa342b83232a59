/*
 * Finds the code page 437 byte of a Unicode character: ASCII keeps its value, the no-break space
 * is 0xFF, and others are searched for in kCp437Glyphs.
 */
#include "platform/cp437.h"

namespace tvx::platform {

std::optional<std::uint8_t> cp437FromUnicode(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  if (ch == U'\u00A0') return std::uint8_t{0xFF};
  for (int byte = 0x80; byte < 0xFF; ++byte) {
    if (kCp437Glyphs[byte] == ch) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

}  // namespace tvx::platform
