#include "platform/devices/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/devices/descriptor_channel.h"
#include "platform/devices/device_error_numbers.h"
#include "platform/devices/file_paths.h"
#include "platform/devices/output_place.h"
#include "platform/devices/printer_device_channel.h"
#include "platform/devices/replacing_file_channel.h"

namespace tvx::platform {

namespace {

constexpr int kNoSurprises = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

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

// The test the shell's ">" makes: may this user write the file itself?
// (Root may, whatever its mode; nobody may on a read-only disk.)
void checkWritable(const FileInFolder& file) {
  if (::faccessat(file.folder->fd(), file.name.c_str(), W_OK, AT_EACCESS) != 0) refuse(errno);
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::unique_ptr<OutputChannel> replaceExisting(const OutputPlace& place,
                                               std::shared_ptr<FileIdentity> identity) {
  try {
    return std::make_unique<ReplacingFileChannel>(place.file, place.info.st_mode & 07777,
                                                  place.info.st_uid, place.info.st_gid,
                                                  std::move(identity));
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
std::unique_ptr<OutputChannel> openDirectly(const FileInFolder& file) {
  const int fd = ::openat(file.folder->fd(), file.name.c_str(), O_WRONLY | O_APPEND | kNoSurprises);
  if (fd < 0) refuse(errno);
  struct stat info;
  if (::fstat(fd, &info) != 0 ||
      !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISREG(info.st_mode))) {
    ::close(fd);
    throw DeviceError{kPathFileAccessError, 0};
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
  if (!isUsableFileName(path)) return kBadFileName;
  int fd = ::open(path.c_str(), O_RDONLY | kNoSurprises);
  if (fd < 0) return fileOpenErrorNumber(path, errno);
  // Linux opens a directory for reading without complaint.
  int result = isDirectory(fd) ? kPathFileAccessError : 0;
  ::close(fd);
  return result;
}

std::unique_ptr<OutputChannel> openOutputFile(const std::string& path,
                                              const InheritedDescriptors& inherited) {
  if (!isUsableFileName(path)) throw DeviceError{kBadFileName, EINVAL};
  const OutputPlace place = findOutputPlace(path);
  switch (place.kind) {
    case OutputPlace::Kind::NewFile:
    case OutputPlace::Kind::RegularFile:
      return replaceFileAt(place, std::make_shared<FileIdentity>(identityOf(place)));
    case OutputPlace::Kind::OwnDescriptor:
      return writeToDescriptor(std::stoi(place.file.name), inherited);
    case OutputPlace::Kind::Direct:
      break;
  }
  return openDirectly(place.file);
}

FileIdentity identityOf(const OutputPlace& place) {
  if (place.kind != OutputPlace::Kind::RegularFile) return {};
  return {true, place.info.st_dev, place.info.st_ino};
}

std::unique_ptr<OutputChannel> replaceFileAt(const OutputPlace& place,
                                             std::shared_ptr<FileIdentity> identity) {
  if (place.kind == OutputPlace::Kind::NewFile)
    return std::make_unique<ReplacingFileChannel>(place.file, newFileMode(), static_cast<uid_t>(-1),
                                                  static_cast<gid_t>(-1), std::move(identity));
  checkWritable(place.file);
  return replaceExisting(place, std::move(identity));
}

std::string replacedFilePath(const std::string& path) {
  if (!isUsableFileName(path)) throw DeviceError{kBadFileName, EINVAL};
  const OutputPlace place = findOutputPlace(path);
  if (place.kind != OutputPlace::Kind::NewFile && place.kind != OutputPlace::Kind::RegularFile)
    throw DeviceError{kPathFileAccessError, 0};
  return realPathOf(place.file);
}

std::string realPathOf(const FileInFolder& file) {
  char directory[PATH_MAX];
  const std::string self = "/proc/self/fd/" + std::to_string(file.folder->fd());
  const ssize_t n = ::readlink(self.c_str(), directory, sizeof directory);
  if (n <= 0 || static_cast<std::size_t>(n) == sizeof directory)
    refuse(n < 0 ? errno : ENAMETOOLONG);
  const std::string real(directory, static_cast<std::size_t>(n));
  return (real.back() == '/' ? real : real + "/") + file.name;
}

std::unique_ptr<OutputChannel> openPrinterDevice(const std::string& path,
                                                 const Interruption* interruption,
                                                 const WaitClock& clock) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | kNoSurprises);
  if (fd < 0) throw DeviceError{printerDeviceErrorNumber(errno)};
  // It stays non-blocking: the channel waits for the printer itself.
  return std::make_unique<PrinterDeviceChannel>(fd, interruption, PrinterWait::kPatience, clock);
}

}  // namespace tvx::platform
