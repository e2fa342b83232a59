/*
 * Builds a typed key, with kNoGlyph as its code when the conversion finds no byte.
 */
#include "platform/key.h"

namespace tvx::platform {

Key Key::typed(char32_t ch) {
  const std::optional<std::uint8_t> byte = cp437FromUnicode(ch);
  return Key{false, byte ? *byte : keys::kNoGlyph, ch};
}

}  // namespace tvx::platform
