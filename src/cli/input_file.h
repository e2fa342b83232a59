#pragma once
#include <string>

namespace tvx::cli {

// The whole of a file named on the command line.
// Throws UsageError naming the path and the reason when it cannot be read.
std::string readInputFile(const std::string& path);

}  // namespace tvx::cli
