#pragma once
#include <nlohmann/json.hpp>

namespace tvx::formats {

// The one header that includes the JSON library: every JSON the program
// reads or writes is a Json, keys in the order written.
using Json = nlohmann::ordered_json;

// The first key of every JSON output, "format": its version. It goes up
// when a reader written for the previous one could misread the new output:
// a key removed or renamed, a value of another type, unit or meaning, a
// value moved elsewhere. New keys alone leave it as it is, so readers skip
// the keys they do not know.
inline constexpr int kJsonFormatVersion = 1;

// A single-precision value as JSON: the shortest decimal that reads back as
// the very same float (0.1f is written 0.1, not as the double it widens
// to; 5.0f is written 5). JSON has no infinities, so those become null.
Json jsonNumber(float value);

}  // namespace tvx::formats
