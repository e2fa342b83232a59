#pragma once
#include <string>
#include <string_view>

namespace tvx::record {

// UTF-8 text from a plan (names of stations, bays, units) as code-page-437
// bytes for the text screen; a character the code page lacks, or a byte that
// is not UTF-8, becomes "?".
std::string screenText(std::string_view utf8);

// The text as it is when it has at most `width` characters, otherwise cut
// to `width` with "..." as its last three, so that it is seen to go on.
std::string shortened(std::string text, std::size_t width);

// The text cut to `width` characters, or padded with blanks to it.
std::string fitted(std::string text, std::size_t width);

}  // namespace tvx::record
