/*
 * Repeats the write until the view is empty, because one call may take only part of the bytes.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace tvx::platform {

int writeAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace tvx::platform
