#include "platform/devices/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tvx::platform {

LockFile::LockFile(std::string path) : path_(std::move(path)) {
  for (;;) {
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      error_ = errno;
      return;
    }
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      error_ = errno;
      ::close(fd);
      return;
    }
    // The holder before us removes the file as it lets go; a lock taken on
    // a file that is no longer under the name guards nothing, so try anew.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0) {
      error_ = errno;
      ::close(fd);
      return;
    }
    const bool isNamed = ::stat(path_.c_str(), &named) == 0;
    if (isNamed && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      fd_ = fd;
      return;
    }
    const int why = errno;
    ::close(fd);
    if (!isNamed && why != ENOENT) {
      error_ = why;
      return;
    }
  }
}

LockFile::~LockFile() {
  if (fd_ < 0) return;
  // Removed while still held, so that no one locks it in between.
  ::unlink(path_.c_str());
  ::close(fd_);
}

}  // namespace tvx::platform
