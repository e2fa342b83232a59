/*
 * Reads an open descriptor into a string under a size limit, checked once against fstat and again
 * after each read, because the file can grow in between.
 */
#include "platform/devices/bounded_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tvx::platform {

int readAtMost(int fd, std::size_t most, std::string& out) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return errno;
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > most) return EFBIG;
  out.clear();
  out.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    // One byte past the bound tells a file that grew.
    const std::size_t wanted = std::min(sizeof buffer, most + 1 - out.size());
    // With a bound of 10 and 10 bytes held, one more is asked for: 0 means the end, 1 makes 11 and
    // EFBIG.
    const ssize_t got = ::read(fd, buffer, wanted);
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    out.append(buffer, static_cast<std::size_t>(got));
    if (out.size() > most) {
      out.clear();
      out.shrink_to_fit();
      return EFBIG;
    }
  }
}

}  // namespace tvx::platform
