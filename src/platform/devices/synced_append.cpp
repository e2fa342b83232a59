#include "platform/devices/synced_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/write_all.h"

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

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void appendSynced(const std::string& path, std::string_view bytes, std::uintmax_t keepBytes) {
  bool made = false;
  Descriptor file{::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)};
  if (file.fd < 0 && errno == ENOENT) {
    file.fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    made = file.fd >= 0;
  }
  if (file.fd < 0) fail("cannot open " + path);
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) fail("cannot read " + path);
  if (!S_ISREG(status.st_mode)) {
    errno = EINVAL;
    fail(path + " is not a file");
  }
  if (static_cast<std::uintmax_t>(status.st_size) > keepBytes &&
      ::ftruncate(file.fd, static_cast<off_t>(keepBytes)) != 0)
    fail("cannot mend " + path);
  if (const int error = writeAll(file.fd, bytes); error != 0) {
    errno = error;
    fail("cannot write " + path);
  }
  if (::fsync(file.fd) != 0) fail("cannot sync " + path);
  if (made) {
    Descriptor folder{::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0 || ::fsync(folder.fd) != 0) fail("cannot sync the folder of " + path);
  }
  const int closed = ::close(file.fd);
  file.fd = -1;
  if (closed != 0) fail("cannot close " + path);
}

}  // namespace tvx::platform
