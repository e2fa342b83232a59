#pragma once
#include <iosfwd>
#include <optional>
#include <string>

namespace tvx::cli {

// The whole of a file named on the command line.
// Throws UsageError naming the path and the reason when it cannot be read.
std::string readInputFile(const std::string& path);

// The same for a file that may not be there yet: absent when nothing has
// the name, and throws UsageError for any other reason it cannot be read.
std::optional<std::string> readInputFileIfThere(const std::string& path);

// A plan or results file as named on the command line: "-" is the whole of
// `standardInput`.
// Throws UsageError as readInputFile does, and when standard input cannot be
// read.
std::string readNamedInput(const std::string& path, std::istream& standardInput);

// How messages and reports name such an input: "standard input" for "-".
std::string inputName(const std::string& path);

}  // namespace tvx::cli
