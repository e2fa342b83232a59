#include "platform/devices/file_access.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/devices/descriptor_channel.h"
#include "platform/devices/device_error_numbers.h"
#include "platform/devices/file_paths.h"
#include "platform/devices/printer_device_channel.h"
#include "platform/devices/replacing_file_channel.h"

namespace tvx::platform {

namespace {

constexpr int kNoSurprises = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
constexpr int kMostLinks = 40;  // as the system itself follows them

[[noreturn]] void refuse(int error) { throw DeviceError{fileErrorNumber(error), error}; }

// O_NONBLOCK only keeps the open from waiting; writes should wait as usual.
void makeBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

bool isDirectory(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N are links the system keeps in
// /proc to an open descriptor: what they reach has no name of its own that
// could be replaced, so they are written like a device.
bool namesADescriptor(const std::string& link) {
  struct statfs where;
  return ::statfs(directoryPart(link).c_str(), &where) == 0 && where.f_type == PROC_SUPER_MAGIC;
}

std::string linkTarget(const std::string& link) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
  if (n < 0) refuse(errno);
  if (static_cast<std::size_t>(n) == sizeof target) refuse(ENAMETOOLONG);
  const std::string text(target, static_cast<std::size_t>(n));
  if (!text.empty() && text.front() == '/') return text;
  return directoryPart(link) + "/" + text;
}

// The descriptor of this process that a name in its /proc/self/fd stands
// for, or -1 for any other name.
int ownDescriptor(const std::string& link) {
  struct stat directory;
  struct stat own;
  if (::stat(directoryPart(link).c_str(), &directory) != 0 || ::stat("/proc/self/fd", &own) != 0 ||
      directory.st_dev != own.st_dev || directory.st_ino != own.st_ino)
    return -1;
  const std::size_t slash = link.find_last_of('/');
  const std::string number = slash == std::string::npos ? link : link.substr(slash + 1);
  if (number.empty() || number.size() > 9 ||
      number.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stoi(number);
}

struct OutputPlace {
  enum class Kind { NewFile, RegularFile, Direct, OwnDescriptor } kind;
  std::string path;  // the real file's name for a file, as given otherwise
  struct stat info;  // of a regular file
};

OutputPlace findOutputPlace(const std::string& path) {
  std::string name = path;
  for (int links = 0;; ++links) {
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0) {
      const int error = errno;
      if (error != ENOENT) refuse(error);
      // A missing name is a new file only where its directory is.
      const int number = fileOpenErrorNumber(name, ENOENT);
      if (number != 53) throw DeviceError{number, ENOENT};
      return {OutputPlace::Kind::NewFile, name, {}};
    }
    if (S_ISLNK(info.st_mode)) {
      if (namesADescriptor(name)) {
        if (ownDescriptor(name) >= 0) return {OutputPlace::Kind::OwnDescriptor, name, {}};
        return {OutputPlace::Kind::Direct, path, {}};
      }
      if (links == kMostLinks) refuse(ELOOP);
      name = linkTarget(name);
      continue;
    }
    if (S_ISREG(info.st_mode)) return {OutputPlace::Kind::RegularFile, name, info};
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
      return {OutputPlace::Kind::Direct, path, info};
    throw DeviceError{75, S_ISDIR(info.st_mode) ? EISDIR : 0};
  }
}

// The test the shell's ">" makes: may this user write the file itself?
// (Root may, whatever its mode; nobody may on a read-only disk.)
void checkWritable(const std::string& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) refuse(errno);
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::unique_ptr<OutputChannel> replaceExisting(const OutputPlace& place) {
  try {
    return std::make_unique<ReplacingFileChannel>(place.path, place.info.st_mode & 07777,
                                                  place.info.st_uid, place.info.st_gid);
  } catch (DeviceError& e) {
    // The file itself passed the shell's test; only its directory is left.
    e.directoryRefused = e.systemError == EACCES || e.systemError == EPERM;
    throw;
  }
}

// Written where it is: a device or FIFO as it comes, a file reached through
// a descriptor's name at its end (the system opens that file anew, at its
// start, and the shell that opened it, with ">" or ">>", has already put
// everything there that should stay).
std::unique_ptr<OutputChannel> openDirectly(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | kNoSurprises);
  if (fd < 0) refuse(errno);
  struct stat info;
  if (::fstat(fd, &info) != 0 ||
      !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISREG(info.st_mode))) {
    ::close(fd);
    throw DeviceError{75, 0};
  }
  makeBlocking(fd);
  return std::make_unique<DescriptorChannel>(fd, fileErrorNumber);
}

// One of this process's own descriptors (/dev/stdout, /dev/fd/N) is
// written as it is: the same open file, with the offset and the appending
// the shell gave it, even where the user could not open that file or pipe
// anew (one made by another user, say).
std::unique_ptr<OutputChannel> writeToDescriptor(int descriptor,
                                                 const InheritedDescriptors& inherited) {
  if (!inherited.contains(descriptor)) refuse(EBADF);
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0) refuse(errno);
  if ((flags & O_ACCMODE) == O_RDONLY) refuse(EBADF);
  const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) refuse(errno);
  return std::make_unique<DescriptorChannel>(fd, fileErrorNumber);
}

}  // namespace

int probeFileForReading(const std::string& path) {
  if (!isUsableFileName(path)) return 64;
  int fd = ::open(path.c_str(), O_RDONLY | kNoSurprises);
  if (fd < 0) return fileOpenErrorNumber(path, errno);
  // Linux opens a directory for reading without complaint.
  int result = isDirectory(fd) ? 75 : 0;
  ::close(fd);
  return result;
}

std::unique_ptr<OutputChannel> openOutputFile(const std::string& path,
                                              const InheritedDescriptors& inherited) {
  if (!isUsableFileName(path)) throw DeviceError{64, EINVAL};
  const OutputPlace place = findOutputPlace(path);
  switch (place.kind) {
    case OutputPlace::Kind::NewFile:
      return std::make_unique<ReplacingFileChannel>(place.path, newFileMode(),
                                                    static_cast<uid_t>(-1), static_cast<gid_t>(-1));
    case OutputPlace::Kind::RegularFile:
      checkWritable(place.path);
      return replaceExisting(place);
    case OutputPlace::Kind::OwnDescriptor:
      return writeToDescriptor(ownDescriptor(place.path), inherited);
    case OutputPlace::Kind::Direct:
      break;
  }
  return openDirectly(place.path);
}

std::string replacedFilePath(const std::string& path) {
  if (!isUsableFileName(path)) throw DeviceError{64, EINVAL};
  const OutputPlace place = findOutputPlace(path);
  if (place.kind != OutputPlace::Kind::NewFile && place.kind != OutputPlace::Kind::RegularFile)
    throw DeviceError{75, 0};
  char directory[PATH_MAX];
  if (!::realpath(directoryPart(place.path).c_str(), directory)) refuse(errno);
  const std::size_t slash = place.path.find_last_of('/');
  const std::string name = slash == std::string::npos ? place.path : place.path.substr(slash + 1);
  const std::string real = directory;
  return (real.back() == '/' ? real : real + "/") + name;
}

std::unique_ptr<OutputChannel> openPrinterDevice(const std::string& path,
                                                 const TerminalSignals* signals) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | kNoSurprises);
  if (fd < 0) throw DeviceError{printerDeviceErrorNumber(errno)};
  // It stays non-blocking: the channel waits for the printer itself.
  return std::make_unique<PrinterDeviceChannel>(fd, signals);
}

}  // namespace tvx::platform
