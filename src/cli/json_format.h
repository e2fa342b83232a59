#pragma once

namespace tvx::cli {

// The first key of every JSON output, "format": its version. It goes up
// when a reader written for the previous one could misread the new output:
// a key removed or renamed, a value of another type, unit or meaning, a
// value moved elsewhere. New keys alone leave it as it is, so readers skip
// the keys they do not know.
inline constexpr int kJsonFormatVersion = 1;

}  // namespace tvx::cli
