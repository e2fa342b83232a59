#pragma once
#include <cstddef>
#include <string>

namespace tvx::platform {

// Reads the whole of the regular file open on `fd` into `out`, when it has
// at most `most` bytes: a larger one is refused by its size before a byte
// is read, and one that grows meanwhile by stopping at the bound, so that
// no input takes more memory than the bound. Returns 0, EFBIG for a file
// over the bound, or the errno of the read that failed.
int readAtMost(int fd, std::size_t most, std::string& out);

}  // namespace tvx::platform
