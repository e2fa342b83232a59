/*
 * Walks a text one UTF-8 sequence at a time and copies it, replacing the pieces that would upset a
 * single line with visible escapes.
 */
#include "formats/one_line.h"

#include <cstdio>

#include "platform/shown_name.h"
#include "platform/utf8.h"

namespace tvx::formats {

std::string oneLine(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const platform::Utf8Read read = platform::readUtf8(text);
    // A read length of 0 still consumes one byte; without that the loop would never end.
    const std::size_t length = read.length == 0 ? 1 : read.length;
    const std::string_view piece = text.substr(0, length);
    text.remove_prefix(length);
    if (piece == "\n") {
      out += "\\n";
    } else if (piece == "\r") {
      out += "\\r";
    } else if (piece == "\t") {
      out += "\\t";
    } else if (platform::needsEscaping(piece)) {
      for (char ch : piece) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(ch));
        out += escaped;
      }
    } else {
      out += piece;
    }
  }
  return out;
}

}  // namespace tvx::formats
