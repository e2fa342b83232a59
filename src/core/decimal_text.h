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

}  // namespace core
}  // namespace tvx
