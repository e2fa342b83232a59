#pragma once
#include <string>
#include <string_view>

namespace tvx::platform {

// Code-page-437 text as UTF-8 for a printer that takes Unicode text: every
// byte becomes the character it shows on the IBM PC screen, except tab,
// line feed, form feed and carriage return, which keep their function on
// paper.
std::string printTextToUtf8(std::string_view cp437);

}  // namespace tvx::platform
