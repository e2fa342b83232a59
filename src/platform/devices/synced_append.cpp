/*
 * Appends to a file durably and reads it back, both through the folder's descriptor and a name in
 * it. Failures leave as std::system_error built from errno, so an error number that a helper
 * returns, or one chosen here, is put into errno before fail() is called. The append runs in a
 * fixed order: open or make, check the type, cut back, write, sync the file, then the folder.
 */
#include "platform/devices/synced_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/devices/bounded_read.h"
#include "platform/devices/write_all.h"

namespace tvx::platform {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor whatever happens on the way.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void appendSynced(const FileInFolder& file, const std::string& shownAs, std::string_view bytes,
                  std::uintmax_t keepBytes) {
  const int folder = file.folder->fd();
  const char* name = file.name.c_str();
  bool made = false;
  Descriptor out{::openat(folder, name, O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC)};
  if (out.fd < 0 && errno == ENOENT) {
    // O_EXCL makes this call either the creator or a failure: a file that appeared since the first
    // open gives EEXIST, so `made` is true only when the name is new and the folder needs its
    // sync.
    out.fd = ::openat(folder, name, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    made = out.fd >= 0;
  }
  if (out.fd < 0) fail("cannot open " + shownAs);
  struct stat status {};
  if (::fstat(out.fd, &status) != 0) fail("cannot read " + shownAs);
  if (!S_ISREG(status.st_mode)) {
    errno = EINVAL;
    fail(shownAs + " is not a file");
  }
  // With keepBytes at 100, a file of 130 bytes loses its last 30, while one of 80 is neither cut
  // nor padded. O_APPEND then writes at the end as it is after the cut.
  if (static_cast<std::uintmax_t>(status.st_size) > keepBytes &&
      ::ftruncate(out.fd, static_cast<off_t>(keepBytes)) != 0)
    fail("cannot mend " + shownAs);
  if (const int error = writeAll(out.fd, bytes); error != 0) {
    errno = error;
    fail("cannot write " + shownAs);
  }
  if (::fsync(out.fd) != 0) fail("cannot sync " + shownAs);
  if (made && ::fsync(folder) != 0) fail("cannot sync the folder of " + shownAs);
  // Closed by hand because the destructor cannot report a failure. The number is cleared before
  // the result is tested, or the throw would have the destructor close it again.
  const int closed = ::close(out.fd);
  out.fd = -1;
  if (closed != 0) fail("cannot close " + shownAs);
}

std::optional<std::string> readAppended(const FileInFolder& file, const std::string& shownAs,
                                        std::size_t most) {
  Descriptor in{::openat(file.folder->fd(), file.name.c_str(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0 && errno == ENOENT) return std::nullopt;
  if (in.fd < 0) fail("cannot read " + shownAs);
  struct stat status {};
  if (::fstat(in.fd, &status) != 0) fail("cannot read " + shownAs);
  if (!S_ISREG(status.st_mode)) {
    errno = EINVAL;
    fail(shownAs + " is not a file");
  }
  std::string bytes;
  if (const int error = readAtMost(in.fd, most, bytes); error != 0) {
    errno = error;
    fail("cannot read " + shownAs);
  }
  return bytes;
}

}  // namespace tvx::platform
