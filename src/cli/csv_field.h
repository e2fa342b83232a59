#pragma once
#include <string>
#include <string_view>

namespace tvx::cli {

// One CSV field as a spreadsheet reads it back: quoted, with its quotes
// doubled, when it holds the separator, a quote or a line end.
std::string csvField(std::string_view text, char separator = ',');

}  // namespace tvx::cli
