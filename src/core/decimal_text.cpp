/*
 * Reads a decimal strictly: parseNumber decides which forms are accepted, then from_chars converts
 * the whole text or nothing, whatever the locale.
 */
#include "core/decimal_text.h"

#include <charconv>
#include <string>

#include "core/blanks.h"
#include "core/number_format.h"

namespace tvx {
inline namespace core {

std::optional<double> decimalValue(std::string_view text) {
  std::string t = withoutBlanks(text);
  if (t.empty() || !core::parseNumber(t)) return std::nullopt;
  // from_chars takes a leading minus but no plus.
  if (t.front() == '+') t.erase(0, 1);
  double value = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}

}  // namespace core
}  // namespace tvx
