#pragma once
#include <string_view>

namespace tvx::platform {

// Writes every byte to the blocking descriptor `fd`, going on after an
// interrupted call; one that keeps taking nothing fails with EIO after a
// hundred tries. Returns 0, or the errno of the write that failed (what
// went before it has been written).
int writeAll(int fd, std::string_view bytes) noexcept;

}  // namespace tvx::platform
