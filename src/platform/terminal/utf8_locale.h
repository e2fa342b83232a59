#pragma once

namespace tvx::platform {

// Takes the characters (LC_CTYPE) from the environment, and no other part
// of the locale: numbers, times and messages are written the same whatever
// the locale says (a decimal comma would change what a value reads).
// Where that gives no UTF-8 characters (LANG unset, as under some service
// managers, or naming a locale that is not installed) the characters come
// from C.UTF-8 instead: the terminals the program meets all take UTF-8.
// Returns whether characters now go out as UTF-8 (not where even C.UTF-8
// is missing).
bool useUtf8Locale();

}  // namespace tvx::platform
