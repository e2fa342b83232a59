#include "platform/devices/output_place.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/devices.h"
#include "platform/devices/device_error_numbers.h"
#include "platform/devices/file_paths.h"

namespace tvx::platform {

namespace {

constexpr int kMostLinks = 40;  // as the system itself follows them

[[noreturn]] void refuse(int error) { throw DeviceError{fileErrorNumber(error), error}; }

std::string lastName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Folder folderOf(int at, const std::string& path, const std::string& shown) {
  Folder folder = openFolder(at, directoryPart(path));
  if (!folder) {
    const int error = errno;
    throw DeviceError{fileOpenErrorNumber(shown, error), error};
  }
  return folder;
}

// The kernel's rule for links in shared folders: such a link is followed
// only when the follower or the folder's owner made it.
bool mayFollow(const FolderHandle& folder, const struct stat& link) {
  struct stat where;
  if (::fstat(folder.fd(), &where) != 0) return false;
  const bool shared = (where.st_mode & S_ISVTX) && (where.st_mode & S_IWOTH);
  return !shared || link.st_uid == ::geteuid() || link.st_uid == where.st_uid;
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N are links the system keeps in
// /proc to an open descriptor: what they reach has no name of its own that
// could be replaced, so they are written like a device.
bool inProc(const FolderHandle& folder) {
  struct statfs where;
  return ::fstatfs(folder.fd(), &where) == 0 && where.f_type == PROC_SUPER_MAGIC;
}

bool ownDescriptorFolder(const FolderHandle& folder) {
  struct stat directory;
  struct stat own;
  return ::fstat(folder.fd(), &directory) == 0 && ::stat("/proc/self/fd", &own) == 0 &&
         directory.st_dev == own.st_dev && directory.st_ino == own.st_ino;
}

std::string linkText(const FileInFolder& link) {
  char target[PATH_MAX];
  const ssize_t n = ::readlinkat(link.folder->fd(), link.name.c_str(), target, sizeof target);
  if (n < 0) refuse(errno);
  if (static_cast<std::size_t>(n) == sizeof target) refuse(ENAMETOOLONG);
  return std::string(target, static_cast<std::size_t>(n));
}

}  // namespace

OutputPlace findOutputPlace(const std::string& path) {
  // A name ending in "/" names a directory or nothing at all.
  if (!path.empty() && path.back() == '/') {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
      const int error = errno;
      throw DeviceError{fileOpenErrorNumber(path, error), error};
    }
    throw DeviceError{kPathFileAccessError, S_ISDIR(info.st_mode) ? EISDIR : 0};
  }
  FileInFolder at{folderOf(AT_FDCWD, path, path), lastName(path)};
  std::string shown = path;  // the name as the user would write it
  for (int links = 0;; ++links) {
    struct stat info;
    if (::fstatat(at.folder->fd(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      const int error = errno;
      if (error != ENOENT) refuse(error);
      return {OutputPlace::Kind::NewFile, at, path, {}};
    }
    if (S_ISLNK(info.st_mode)) {
      if (inProc(*at.folder)) {
        const bool own = ownDescriptorFolder(*at.folder) && !at.name.empty() &&
                         at.name.size() <= 9 &&
                         at.name.find_first_not_of("0123456789") == std::string::npos;
        return {own ? OutputPlace::Kind::OwnDescriptor : OutputPlace::Kind::Direct, at, path, info};
      }
      if (!mayFollow(*at.folder, info)) {
        DeviceError refused{fileErrorNumber(EACCES), EACCES};
        refused.untrustedLink = shown;
        throw refused;
      }
      if (links == kMostLinks) refuse(ELOOP);
      const std::string target = linkText(at);
      if (target.empty()) refuse(ENOENT);
      if (target.back() == '/') throw DeviceError{kPathFileAccessError, EISDIR};
      shown = target.front() == '/' ? target : directoryPart(shown) + "/" + target;
      at = {folderOf(target.front() == '/' ? AT_FDCWD : at.folder->fd(), target, shown),
            lastName(target)};
      continue;
    }
    if (S_ISREG(info.st_mode)) return {OutputPlace::Kind::RegularFile, at, path, info};
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
      return {OutputPlace::Kind::Direct, at, path, info};
    throw DeviceError{kPathFileAccessError, S_ISDIR(info.st_mode) ? EISDIR : 0};
  }
}

}  // namespace tvx::platform
