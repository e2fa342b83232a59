#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "report/canvas.h"

namespace tvx::report {

// The text in the canvas's current font, broken into lines at most `width`
// wide: at spaces, and a word wider than a line at a character. Nothing is
// left out; an empty text is one empty line.
std::vector<std::string> wrappedLines(Canvas& canvas, std::string_view utf8, double width);

}  // namespace tvx::report
