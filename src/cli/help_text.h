#pragma once
#include <string>
#include <string_view>

namespace tvx::cli {

inline constexpr std::size_t kHelpWidth = 80;

// Help text with every line no wider than `width`, broken between words. An
// option's description goes on under itself; an example command goes on
// after a backslash, indented two more columns, so that it can still be
// pasted into a shell; other text goes on at its own indentation. A single
// word wider than the line is left whole.
std::string wrappedHelp(std::string_view text, std::size_t width = kHelpWidth);

}  // namespace tvx::cli
