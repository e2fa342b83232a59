/*
 * Turns plan text into bytes for the text screen, one byte to a column, so that the cutting and
 * padding helpers can go by size alone; text therefore has to be converted before it is cut.
 */
#include "record/screen_text.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace tvx::record {

std::string screenText(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const platform::Utf8Read read = platform::readUtf8(utf8);
    const std::optional<std::uint8_t> byte =
        read.valid && read.ch >= 32 ? platform::cp437FromUnicode(read.ch) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
    // A bad read still uses up one byte, or the loop would not end.
    utf8.remove_prefix(read.valid ? read.length : 1);
  }
  return out;
}

std::string shortened(std::string text, std::size_t width) {
  constexpr std::string_view kGoesOn = "...";
  if (text.size() <= width) return text;
  if (width < kGoesOn.size()) return text.substr(0, width);
  return text.substr(0, width - kGoesOn.size()) + std::string(kGoesOn);
}

std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace tvx::record
