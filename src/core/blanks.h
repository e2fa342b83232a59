#pragma once
#include <string>
#include <string_view>

namespace tvx {
inline namespace core {

// Spaces and tabs: what a typed or read field may have around its text.
inline constexpr std::string_view kBlanks = " \t";

// The text without the `blanks` around it, at both ends, at the front or
// at the back; an all-blank text gives "".
inline std::string withoutBlanks(std::string_view text, std::string_view blanks = kBlanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}
inline std::string withoutLeadingBlanks(std::string_view text, std::string_view blanks = kBlanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  return first == std::string_view::npos ? "" : std::string(text.substr(first));
}
inline std::string withoutTrailingBlanks(std::string_view text, std::string_view blanks = kBlanks) {
  const std::size_t last = text.find_last_not_of(blanks);
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

}  // namespace core
}  // namespace tvx
