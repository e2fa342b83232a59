#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tvx::platform {

// Appends the UTF-8 form of one Unicode character (any plane).
void appendUtf8(std::string& out, char32_t ch);

// The character a UTF-8 text starts with. `valid` only for a well-formed
// sequence (no overlong form, no surrogate, nothing beyond U+10FFFF); then
// `length` is its bytes. Otherwise `length` is the bytes that belong to the
// bad sequence: 1 for a byte no character starts with, those before the
// first byte that does not continue it, or the whole sequence when it
// decodes to no character. `truncated` when the text ends inside the
// sequence (`length` is then the whole text).
struct Utf8Read {
  char32_t ch = 0;
  std::size_t length = 0;
  bool valid = false;
  bool truncated = false;
};
Utf8Read readUtf8(std::string_view text);

}  // namespace tvx::platform
