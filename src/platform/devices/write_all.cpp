#include "platform/devices/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace tvx::platform {

namespace {

// A descriptor that takes nothing, again and again, without an error would
// otherwise be asked for ever.
constexpr int kMostEmptyWrites = 100;

}  // namespace

int writeAll(int fd, std::string_view bytes) noexcept {
  int empty = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0 && ++empty == kMostEmptyWrites) return EIO;
    if (n > 0) empty = 0;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace tvx::platform
