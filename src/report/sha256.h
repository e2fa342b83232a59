#pragma once
#include <string>
#include <string_view>

namespace tvx::report {

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits, so a
// report can name exactly the files it was made from.
//   sha256Hex("abc") ==
//     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"
std::string sha256Hex(std::string_view bytes);

}  // namespace tvx::report
