#pragma once
#include <string>
#include <string_view>

namespace tvx::formats {

// A message that echoes texts from a file, kept on one line: a control
// character (C1 ones too), a writing-direction mark or a byte that is no
// UTF-8 is written as \n, \r, \t or \xHH per byte, so a name holding a
// line break neither splits the message nor moves the terminal's cursor.
std::string oneLine(std::string_view text);

}  // namespace tvx::formats
