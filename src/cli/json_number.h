#pragma once
#include <nlohmann/json.hpp>

namespace tvx::cli {

using Json = nlohmann::ordered_json;

// A single-precision value as JSON: the shortest decimal that reads back as
// the very same float (0.1f is written 0.1, not as the double it widens
// to; 5.0f is written 5). JSON has no infinities, so those become null.
Json jsonNumber(float value);

}  // namespace tvx::cli
