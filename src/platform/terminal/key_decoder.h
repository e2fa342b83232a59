#pragma once
#include <cstddef>
#include <string_view>

#include "platform/key.h"

namespace tvx::platform {

// Turns the bytes a terminal sends for keystrokes into PC keys.
//
// Ordinary keys become one code-page-437 character together with the typed
// character (UTF-8 is mapped back to the code page; RETURN and line feed are
// 13; DEL and backspace are 8). Cursor, editing and function keys become
// their PC scan codes, in the xterm, VT220, rxvt and Linux console forms;
// a key held with Shift, Ctrl or Alt becomes the code the PC gives that
// combination (Shift-F1 84, Ctrl-F1 94, Alt-F1 104, Ctrl-Left 115, ...),
// and where several are held Alt counts before Ctrl and Ctrl before Shift,
// as on the PC. ESC followed by a printable key is that key with Alt (the
// form terminals send for Alt): Alt-D is the extended key 32. Sequences that
// are no key (focus reports, unknown functions, terminal answers that came
// late) are skipped whole rather than typed as text.
//
// Given "\x1B[A", the result is Key::scan(72), 3 bytes; given "\x1B[1;5D",
// Key::scan(115) (Ctrl-Left); given "\x1B[1" while more may follow, the
// result is NeedMore.

enum class DecodeStatus {
  Decoded,      // `key` is a key
  Skipped,      // the bytes were no key and are dropped
  NeedMore,     // the bytes start a longer sequence; wait for the rest
  PasteBegins,  // what follows was pasted: decode it with decodePasted
  PasteEnds,    // the paste is over
};

struct DecodedKey {
  DecodeStatus status = DecodeStatus::Skipped;
  Key key;
  std::size_t length = 0;  // bytes taken from the front of the input
};

// Decodes the key at the front of `input` (which must not be empty). When
// `moreMayFollow` is false the terminal has gone quiet: an unfinished escape
// sequence then stands for the key typed with Alt (ESC and one character) or
// for the ESC key alone, the rest being typed keys. With
// EscapeKey::AlwaysAlone an ESC that does not start a key's sequence
// ("\x1B[", "\x1BO") or a terminal's report is the ESC key, however soon
// the next key follows: "\x1B1" is ESC and then 1.
DecodedKey decodeKey(std::string_view input, bool moreMayFollow,
                     EscapeKey escape = EscapeKey::MayStartAlt);

// Decodes pasted text (between the terminal's paste brackets): characters
// only, marked as pasted. Control characters, line ends and escape sequences in it are
// dropped, so a paste can neither press a key nor end an entry; the closing
// bracket gives PasteEnds.
DecodedKey decodePasted(std::string_view input, bool moreMayFollow);

// The PC's extended code for a printable ASCII key held with Alt (Alt-A 30,
// Alt-1 120, ...): by the key's place on the US keyboard, so shifted
// characters give the code of their key. 0 where the PC has none.
std::uint8_t altCode(char key);

}  // namespace tvx::platform
