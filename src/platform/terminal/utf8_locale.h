#pragma once

namespace tvx::platform {

// Takes the locale `category` (LC_ALL or LC_CTYPE) from the environment.
// Where that gives no UTF-8 characters (LANG unset, as under some service
// managers, or naming a locale that is not installed) the characters come
// from C.UTF-8 instead: the terminals the program meets all take UTF-8.
// Returns whether characters now go out as UTF-8 (not where even C.UTF-8
// is missing).
bool useUtf8Locale(int category);

}  // namespace tvx::platform
