#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace tvx::platform {

// Where the cursor goes when RETURN ends an entry.
enum class AfterEntry { StayOnLine, NextRow };

// The longest line an entry takes (the width of the pathname field).
inline constexpr std::size_t kMaxEntryLength = 70;

// A typed number: a decimal with optional sign, point and exponent, blanks
// around it allowed. An empty (or all-blank) text is 0. Anything else, and
// values outside the single-precision range, NaN and infinities, is refused.
std::optional<float> parseNumber(std::string_view text);

// Reads a line at the cursor with echo; Backspace edits, RETURN ends.
std::string readText(Console& console, AfterEntry after,
                     std::size_t maxLength = kMaxEntryLength);

// Reads a number at the cursor. A refused text shows "Redo from start" on a
// line of its own and is read again.
float readNumber(Console& console, AfterEntry after);

}  // namespace tvx::platform
