#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
inline namespace core {

// The exact value of a decimal as printed or typed (blanks around it
// allowed), in double precision, so that "47.2" and "47.20" compare equal and
// nothing is lost to single precision. The text must be a number the dialog
// takes; an empty text is none.
std::optional<double> decimalValue(std::string_view text);

// The text without the blanks (spaces and tabs) around it.
inline std::string withoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace core
}  // namespace tvx
