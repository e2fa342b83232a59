/*
 * Escapes a text's control characters, one byte at a time.
 */
#include "plan/one_line.h"

#include <cstdio>

namespace tvx::plan {

std::string oneLine(std::string_view text) {
  std::string out;
  for (char ch : text) {
    // Unsigned, because the bytes of UTF-8 letters may be negative as char and would pass for
    // control characters.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace tvx::plan
