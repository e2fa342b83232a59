#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/system.h"

namespace tvx {

// Where the cursor goes when RETURN ends an entry.
enum class AfterEntry { StayOnLine, NextRow };

// The longest line an entry takes (the width of the pathname field).
inline constexpr std::size_t kMaxEntryLength = 70;

// The message of a refused number entry.
inline constexpr std::string_view kRedoMessage = "Redo from start";

// Reads a line at the cursor with echo in the current colours and no prompt
// character; Backspace removes the last character and blanks it, RETURN
// ends. Code-page-437 characters 32-126 and 128-254 are taken up to
// maxLength, and never past the last column of the row the entry starts on,
// so an entry neither wraps nor scrolls; further keys, other control keys and
// extended keys are dropped. A cursor waiting to wrap starts the entry on the
// next row. After RETURN the cursor stays behind the text (StayOnLine) or
// goes to column 1 of the next row (NextRow).
std::string readText(platform::Console& console, AfterEntry after,
                     std::size_t maxLength = kMaxEntryLength);

// Reads a pathname at the cursor like readText (70 positions at most), but
// gives the characters as typed, in UTF-8: a letter the code page lacks is
// shown as platform::keys::kNoGlyph and kept in the name. A key that finds the field
// full beeps.
std::string readPathname(platform::Console& console, platform::System& system, AfterEntry after);

// Reads a number at the cursor. A refused text is blanked, kRedoMessage is
// written at column 1 of the row below the entry (the row above when the
// entry is on row 25), on a row of its own, and the number is read again at
// the same field position; the rows of a dialog therefore never move. Once a
// number is accepted the message row is blanked and the cursor is placed as
// for readText.
float readNumber(platform::Console& console, AfterEntry after);

}  // namespace tvx
