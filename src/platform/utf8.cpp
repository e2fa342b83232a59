/*
 * Converts between characters and UTF-8 bytes. Writing picks the length from the character's
 * range; reading takes it from the lead byte, gathers six bits from each following byte and judges
 * the value at the end.
 */
#include "platform/utf8.h"

namespace tvx::platform {

void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2500 becomes E2 94 80.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

Utf8Read readUtf8(std::string_view text) {
  Utf8Read out;
  if (text.empty()) return out;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length;
  char32_t smallest;
  if (lead < 0x80) {
    out.ch = lead, out.length = 1, out.valid = true;
    return out;
  } else if ((lead & 0xE0) == 0xC0) {
    // smallest exposes overlong forms: C0 80 decodes to 0, below 0x80, and is invalid with length
    // 2.
    length = 2, out.ch = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, out.ch = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, out.ch = lead & 0x07, smallest = 0x10000;
  } else {
    out.length = 1;
    return out;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) {
      out.length = i;
      out.truncated = true;
      return out;
    }
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      // The byte that does not fit is left out: E2 41 gives length 1, so the 41 can be read next.
      out.length = i;
      return out;
    }
    out.ch = (out.ch << 6) | (next & 0x3F);
  }
  out.length = length;
  // The upper limit matters because four bytes can exceed it: F4 90 80 80 decodes to 0x110000.
  out.valid = out.ch >= smallest && out.ch <= 0x10FFFF && !(out.ch >= 0xD800 && out.ch <= 0xDFFF);
  return out;
}

}  // namespace tvx::platform
