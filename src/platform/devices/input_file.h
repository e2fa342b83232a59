#pragma once
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::platform {

// The name of standard output for -o, and of standard input for a plan or
// results file.
inline constexpr std::string_view kStandardStream = "-";

// What an input file is, and so how large it may be: no plan comes near
// 1 MiB, no results file (nor its history) near 16 MiB, and a larger one is
// refused before it is read rather than taking the memory it would need.
enum class InputKind { Plan, Results };

// The most bytes a file of `kind` may have.
std::size_t mostInputBytes(InputKind kind);

// The whole of a file named on the command line.
// Throws core::Failure (Refused) naming the path and the reason when it cannot be read,
// among them a file larger than its kind may be.
std::string readInputFile(const std::string& path, InputKind kind);

// The same for a file that may not be there yet: absent when nothing has
// the name, and throws core::Failure (Refused) for any other reason it cannot be read.
std::optional<std::string> readInputFileIfThere(const std::string& path, InputKind kind);

// The refusal of a file of `kind` that is larger than it may be.
std::string tooLargeMessage(const std::string& path, InputKind kind);

// A plan or results file as named on the command line: "-" is the whole of
// `standardInput`, bounded as a file of `kind` is.
// Throws core::Failure (Refused) as readInputFile does, and when standard input cannot be
// read.
std::string readNamedInput(const std::string& path, InputKind kind, std::istream& standardInput);

// How messages and reports name such an input: "standard input" for "-".
std::string inputName(const std::string& path);

}  // namespace tvx::platform
