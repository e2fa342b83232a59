/*
 * Rewrites text so that control characters, characters that change direction and invalid UTF-8
 * show as visible escapes. The loops take one piece at a time from pieceAt, which gives its length
 * and whether to escape it, and remove that many bytes until the text is empty. shownName scans
 * with needsEscaping first and builds the quoted form only when something was found, while
 * safeMessage escapes in a single pass and adds no quotes.
 */
#include "platform/shown_name.h"

#include <cstdio>

#include "platform/utf8.h"

namespace tvx::platform {

namespace {

// Characters that reorder the text shown after them: the embeddings,
// overrides and isolates, and the marks.
bool changesDirection(char32_t ch) {
  return ch == 0x061C || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
         (ch >= 0x2066 && ch <= 0x2069);
}

bool isControl(char32_t ch) { return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch <= 0x9F); }

// The character at the start of `text` and whether it must be escaped.
struct Piece {
  std::size_t length;
  bool escaped;
};

Piece pieceAt(std::string_view text) {
  const Utf8Read read = readUtf8(text);
  // At least one byte is taken, so the loops that remove piece.length always end.
  const std::size_t length = read.length == 0 ? 1 : read.length;
  return {length, !read.valid || isControl(read.ch) || changesDirection(read.ch)};
}

void appendOctal(std::string& out, std::string_view bytes) {
  for (char ch : bytes) {
    char octal[8];
    // Without the cast a byte above 0x7F would be sign-extended where char is signed. Three fixed
    // digits keep a following digit out of the escape: byte 1 before "7" gives \0017.
    std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(ch));
    out += octal;
  }
}

void appendEscaped(std::string& out, std::string_view bytes) {
  // Only single bytes have short forms; U+0085, the bytes C2 85, becomes \302\205.
  if (bytes.size() == 1) {
    switch (bytes[0]) {
      case '\a':
        out += "\\a";
        return;
      case '\b':
        out += "\\b";
        return;
      case '\t':
        out += "\\t";
        return;
      case '\n':
        out += "\\n";
        return;
      case '\v':
        out += "\\v";
        return;
      case '\f':
        out += "\\f";
        return;
      case '\r':
        out += "\\r";
        return;
      case '\x1B':
        out += "\\e";
        return;
      default:
        break;
    }
  }
  appendOctal(out, bytes);
}

}  // namespace

bool needsEscaping(std::string_view name) {
  while (!name.empty()) {
    const Piece piece = pieceAt(name);
    if (piece.escaped) return true;
    name.remove_prefix(piece.length);
  }
  return false;
}

std::string shownName(std::string_view name) {
  if (!needsEscaping(name)) return std::string(name);
  std::string out = "$'";
  while (!name.empty()) {
    const Piece piece = pieceAt(name);
    const std::string_view bytes = name.substr(0, piece.length);
    if (piece.escaped) {
      appendEscaped(out, bytes);
    } else if (bytes == "'" || bytes == "\\") {
      // Inside $'...' a bare quote would end the string and a bare backslash would start an
      // escape.
      out += '\\';
      out += bytes;
    } else {
      out += bytes;
    }
    name.remove_prefix(piece.length);
  }
  return out + "'";
}

std::string shownQuoted(std::string_view text) {
  if (needsEscaping(text)) return shownName(text);
  return "\"" + std::string(text) + "\"";
}

std::string safeMessage(std::string_view message) {
  std::string out;
  while (!message.empty()) {
    const Piece piece = pieceAt(message);
    const std::string_view bytes = message.substr(0, piece.length);
    if (piece.escaped)
      appendOctal(out, bytes);
    else
      out += bytes;
    message.remove_prefix(piece.length);
  }
  return out;
}

}  // namespace tvx::platform
