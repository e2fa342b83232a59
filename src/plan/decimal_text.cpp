#include "plan/decimal_text.h"

#include <charconv>
#include <string>

#include "platform/line_entry.h"

namespace tvx::plan {

std::optional<double> decimalValue(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  std::string t(text.substr(first, text.find_last_not_of(" \t") - first + 1));
  if (!platform::parseNumber(t)) return std::nullopt;
  if (t.front() == '+') t.erase(0, 1);
  double value = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}

}  // namespace tvx::plan
