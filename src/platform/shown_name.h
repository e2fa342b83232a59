#pragma once
#include <string>
#include <string_view>

namespace tvx::platform {

// A file name, a plan's text or a key as a message shows it: unchanged when
// it is plain text, otherwise quoted the way coreutils quotes such a name,
// $'...' with its control characters, the characters that change the
// writing direction and the bytes that are no UTF-8 escaped (\e, \a, \t,
// \n, ... or \ooo per byte), so that nothing in it can act on the terminal
// the message is shown on: "x\e]2;T\a.toml" is shown as $'x\e]2;T\a.toml'.
std::string shownName(std::string_view name);

// A text in double quotes, or as shownName quotes it when it needs
// escaping: "Zone 1", but $'Zone\e[2J'.
std::string shownQuoted(std::string_view text);

// True when `name` holds anything shownName would escape.
bool needsEscaping(std::string_view name);

// A whole message made safe to show: every character shownName would
// escape is written as \ooo per byte, the rest kept. For messages that
// already show their names with shownName this changes nothing.
std::string safeMessage(std::string_view message);

}  // namespace tvx::platform
