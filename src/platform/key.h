#pragma once
#include <cstdint>

namespace tvx::platform {

// One keystroke as the program sees it: an ordinary key is one code-page-437
// character (RETURN is 13); an extended key is the PC scan code that follows
// the 0 prefix (72 up, 80 down, 59 F1, 68 F10, ...).
struct Key {
  bool extended = false;
  std::uint8_t code = 0;

  static constexpr Key ordinary(std::uint8_t c) { return Key{false, c}; }
  static constexpr Key scan(std::uint8_t c) { return Key{true, c}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;

  // Upper-cased ordinary letter; other keys unchanged.
  constexpr Key upper() const {
    if (!extended && code >= 'a' && code <= 'z') return Key{false, static_cast<std::uint8_t>(code - 32)};
    return *this;
  }
  constexpr bool is(char c) const { return !extended && code == static_cast<std::uint8_t>(c); }
};

namespace keys {
inline constexpr std::uint8_t kReturn = 13;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kTab = 9;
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
}  // namespace keys

}  // namespace tvx::platform
