#include "platform/devices/extended_attributes.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tvx::platform {

namespace {

bool notKept(int error) {
  return error == ENOTSUP || error == EOPNOTSUPP || error == EPERM || error == EACCES;
}

// The whole of a list or value, grown until it fits: another process may
// change it between the call that sizes it and the one that reads it.
template <typename Read>
int readWhole(std::vector<char>& out, Read read) {
  for (int tries = 0; tries < 8; ++tries) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return errno;
    out.resize(static_cast<std::size_t>(size));
    const ssize_t got = read(out.data(), out.size());
    if (got >= 0) {
      out.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
  return ERANGE;
}

}  // namespace

int copyExtendedAttributes(const FileInFolder& from, int to) {
  // Opened by its folder and name without being read, so that a file the
  // user may write but not read keeps its attributes too.
  const int source =
      ::openat(from.folder->fd(), from.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (source < 0) return errno == ENOENT ? 0 : errno;
  const std::string self = "/proc/self/fd/" + std::to_string(source);
  std::vector<char> names;
  int error = readWhole(names, [&](char* buffer, std::size_t size) {
    return ::listxattr(self.c_str(), buffer, size);
  });
  if (error != 0) {
    ::close(source);
    // No /proc, or a file system without attributes: nothing to keep.
    return notKept(error) || error == ENOENT ? 0 : error;
  }
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    error = readWhole(value, [&](char* buffer, std::size_t size) {
      return ::getxattr(self.c_str(), name.c_str(), buffer, size);
    });
    if (error == ENODATA) continue;  // removed meanwhile
    if (error == 0 && ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
      error = errno;
    if (error != 0 && !notKept(error)) break;
    error = 0;
  }
  ::close(source);
  return error;
}

}  // namespace tvx::platform
