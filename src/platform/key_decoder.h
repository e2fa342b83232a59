#pragma once
#include <cstddef>
#include <string_view>

#include "platform/key.h"

namespace tvx::platform {

// Turns the bytes a terminal sends for keystrokes into PC keys.
//
// Ordinary keys become one code-page-437 character (UTF-8 is mapped back to
// the code page; RETURN and line feed are 13; DEL and backspace are 8);
// cursor, editing and function keys become their PC scan codes, in the
// xterm, VT220, rxvt and Linux console forms, with or without modifiers.
// Sequences that are no key (focus reports, unknown functions, terminal
// answers that came late) are skipped whole rather than typed as text.
//
// Given "\x1B[A", the result is Key::scan(72), 3 bytes; given "\x1B[1" while
// more may follow, the result is NeedMore.

enum class DecodeStatus {
  Decoded,   // `key` is a key
  Skipped,   // the bytes were no key and are dropped
  NeedMore,  // the bytes start a longer sequence; wait for the rest
};

struct DecodedKey {
  DecodeStatus status = DecodeStatus::Skipped;
  Key key;
  std::size_t length = 0;  // bytes taken from the front of the input
};

// Decodes the key at the front of `input` (which must not be empty). When
// `moreMayFollow` is false the terminal has gone quiet: an unfinished escape
// sequence then stands for the ESC key alone, the rest being typed keys.
DecodedKey decodeKey(std::string_view input, bool moreMayFollow);

}  // namespace tvx::platform
