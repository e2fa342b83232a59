#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tvx::cli {

// Writes a whole file or nothing: the bytes go to a new temporary file in
// the target's directory, are flushed to the disk and the temporary is then
// renamed over the target, so a reader sees the old file or the complete new
// one, never a part. A new file gets the usual permissions (0666 less the
// umask); a replaced one keeps its own.
// Throws OutputFailure naming the path and the reason; the temporary is
// removed and the target left as it was.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The same for a writer that opens a file by its name (a library's own file
// writer): `writeTemporary` is given the temporary's path, replaces its
// contents and returns false when it could not.
void writeFileAtomically(const std::string& path,
                         const std::function<bool(const std::string& temporary)>& writeTemporary);

}  // namespace tvx::cli
