#include "platform/devices/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/devices/file_paths.h"

namespace tvx::platform {

LockFile::LockFile(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  lock_ = {openFolder(AT_FDCWD, directoryPart(path)),
           slash == std::string::npos ? path : path.substr(slash + 1)};
  if (!lock_.folder) {
    error_ = errno;
    return;
  }
  take();
}

LockFile::LockFile(FileInFolder lock) : lock_(std::move(lock)) { take(); }

void LockFile::take() {
  const int folder = lock_.folder->fd();
  for (;;) {
    const int fd =
        ::openat(folder, lock_.name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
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
    const bool isNamed = ::fstatat(folder, lock_.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;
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
  ::unlinkat(lock_.folder->fd(), lock_.name.c_str(), 0);
  ::close(fd_);
}

}  // namespace tvx::platform
