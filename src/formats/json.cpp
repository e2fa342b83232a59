#include "formats/json.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace tvx::formats {

Json jsonNumber(float value) {
  if (!std::isfinite(value)) return nullptr;
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  // A whole number stays as short as the float writes it ("5", not "5.0").
  if (text.find_first_of(".e") == std::string_view::npos) {
    long long whole = 0;
    std::from_chars(text.data(), text.data() + text.size(), whole);
    return whole;
  }
  double widened = 0;
  std::from_chars(text.data(), text.data() + text.size(), widened);
  // The double nearest to the float's shortest decimal prints as that decimal.
  return widened;
}

}  // namespace tvx::formats
