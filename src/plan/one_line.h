#pragma once
#include <string>
#include <string_view>

namespace tvx::plan {

// A message that echoes texts from a file, kept on one line: a control
// character is written as \n, \r, \t or \xHH, so a name holding a line
// break neither splits the message nor moves the terminal's cursor.
std::string oneLine(std::string_view text);

}  // namespace tvx::plan
