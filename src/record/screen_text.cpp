#include "record/screen_text.h"

#include "platform/cp437.h"

namespace tvx::record {

std::string screenText(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    char32_t ch = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
    bool valid = length > 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      ch = (ch << 6) | (next & 0x3F);
    }
    const std::optional<std::uint8_t> byte =
        valid && ch >= 32 ? platform::cp437FromUnicode(ch) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
    i += valid ? static_cast<std::size_t>(length) : 1;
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
