#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor_channel.h"
#include "platform/device_error_numbers.h"
#include "platform/file_paths.h"
#include "platform/printer_device_channel.h"

namespace tvx::platform {

namespace {

constexpr int kNoSurprises = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// O_NONBLOCK only keeps the open from waiting; writes should wait as usual.
void makeBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

bool isDirectory(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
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

std::unique_ptr<OutputChannel> createFileChannel(const std::string& path) {
  if (!isUsableFileName(path)) throw DeviceError{64};
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | kNoSurprises, 0666);
  // Creating fails as "missing" only when the way to the file does not
  // lead anywhere, for instance through a link into a directory that is gone.
  if (fd < 0) throw DeviceError{errno == ENOENT ? 76 : fileOpenErrorNumber(path, errno)};
  makeBlocking(fd);
  // Whether the file was new or emptied, an abandoned table leaves nothing;
  // the channel itself declines anything but a regular file.
  return std::make_unique<DescriptorChannel>(fd, fileErrorNumber, path);
}

std::unique_ptr<OutputChannel> openPrinterDevice(const std::string& path,
                                                 const TerminalSignals* signals) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | kNoSurprises);
  if (fd < 0) throw DeviceError{printerDeviceErrorNumber(errno)};
  // It stays non-blocking: the channel waits for the printer itself.
  return std::make_unique<PrinterDeviceChannel>(fd, signals);
}

}  // namespace tvx::platform
