#pragma once
#include <string>

namespace tvx::platform {

// Appends the UTF-8 form of one Unicode character (any plane).
void appendUtf8(std::string& out, char32_t ch);

}  // namespace tvx::platform
