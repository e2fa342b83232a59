/*
 * Returns a field unchanged unless it holds a special character, and otherwise quotes it: a"b
 * becomes "a""b".
 */
#include "cli/csv_field.h"

namespace tvx::cli {

std::string csvField(std::string_view text, char separator) {
  // The final null ends the set for find_first_of.
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

}  // namespace tvx::cli
