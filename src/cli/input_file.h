#pragma once
#include <optional>
#include <string>

namespace tvx::cli {

// The whole of a file named on the command line.
// Throws UsageError naming the path and the reason when it cannot be read.
std::string readInputFile(const std::string& path);

// The same for a file that may not be there yet: absent when nothing has
// the name, and throws UsageError for any other reason it cannot be read.
std::optional<std::string> readInputFileIfThere(const std::string& path);

}  // namespace tvx::cli
