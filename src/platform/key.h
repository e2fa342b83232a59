#pragma once
#include <cstdint>

#include "platform/cp437.h"

namespace tvx::platform {

// One keystroke as the program sees it: an ordinary key is one code-page-437
// character (RETURN is 13) together with the character that was typed; an
// extended key is the PC scan code that follows the 0 prefix (72 up, 80
// down, 59 F1, 68 F10, 32 Alt-D, ...).
//
// `character` is what the user typed, which the code page may not have: a
// typed "ł" has the stand-in kNoGlyph as its `code` and U+0142 as its
// character, so a file name keeps the letter while the screen shows the
// stand-in. It is 0 for extended keys.
//
// A pasted key came from text the terminal marked as pasted: only a text
// entry takes it (see Console::waitTextKey).
// How a terminal's ESC before another key is read. The PC's programs take
// it as the start of that key with Alt, as terminals send Alt-letter; where
// Esc drops typed text and a digit after it must stay a digit, it is always
// the Esc key itself.
enum class EscapeKey { MayStartAlt, AlwaysAlone };

struct Key {
  bool extended = false;
  std::uint8_t code = 0;
  char32_t character = 0;
  bool pasted = false;

  // The code page's own character for the byte (control codes stand for
  // themselves, the field eraser for a no-break space).
  static constexpr Key ordinary(std::uint8_t c) {
    if (c < 0x20 || c == 0x7F) return Key{false, c, c};
    return Key{false, c, c == 0xFF ? U'\u00A0' : cp437Glyph(c)};
  }
  static constexpr Key scan(std::uint8_t c) { return Key{true, c, 0}; }
  // A typed character; the cell shows its code-page-437 form or kNoGlyph.
  static Key typed(char32_t ch);
  constexpr Key fromPaste() const {
    Key key = *this;
    key.pasted = true;
    return key;
  }
  friend constexpr bool operator==(const Key&, const Key&) = default;

  // Upper-cased ordinary letter; other keys unchanged.
  constexpr Key upper() const {
    if (extended || code < 'a' || code > 'z') return *this;
    Key key = ordinary(static_cast<std::uint8_t>(code - 32));
    key.pasted = pasted;
    return key;
  }
  constexpr bool is(char c) const { return !extended && code == static_cast<std::uint8_t>(c); }
};

namespace keys {
inline constexpr std::uint8_t kReturn = 13;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kTab = 9;
// Shown for a typed character the code page does not have (a small square).
inline constexpr std::uint8_t kNoGlyph = 0xFE;
// Scan codes of extended keys.
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF4 = 62;
inline constexpr std::uint8_t kF5 = 63;
inline constexpr std::uint8_t kF6 = 64;
inline constexpr std::uint8_t kF7 = 65;
inline constexpr std::uint8_t kF8 = 66;
inline constexpr std::uint8_t kF9 = 67;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kBackTab = 15;
}  // namespace keys

}  // namespace tvx::platform
