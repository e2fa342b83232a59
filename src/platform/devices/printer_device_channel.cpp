#include "platform/devices/printer_device_channel.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/devices/device_error_numbers.h"

namespace tvx::platform {

namespace {

constexpr std::size_t kBufferSize = 4096;
// Some printer drivers have no readiness test: poll() calls them ready
// while a write still answers "try again". Such a device is asked again
// after this pause instead of in a tight loop.
constexpr std::chrono::milliseconds kRetryPause{50};

}  // namespace

PrinterDeviceChannel::PrinterDeviceChannel(int fd, const Interruption* interruption,
                                           std::chrono::milliseconds patience,
                                           const WaitClock& clock)
    : fd_(fd), interruption_(interruption), clock_(clock), patience_(patience) {
  buffer_.reserve(kBufferSize);
}

PrinterDeviceChannel::~PrinterDeviceChannel() { abandon(); }

void PrinterDeviceChannel::write(std::string_view bytes) {
  if (fd_ < 0) throw DeviceError{printerDeviceErrorNumber(EBADF)};
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) flush();
}

void PrinterDeviceChannel::close() {
  if (fd_ < 0) return;
  flush();
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) throw DeviceError{printerDeviceErrorNumber(errno)};
}

void PrinterDeviceChannel::abandon() noexcept {
  buffer_.clear();
  if (fd_ < 0) return;
  // A serial line's close waits up to half a minute for output the printer
  // has not taken; what it has not taken of an abandoned table is dropped.
  if (::isatty(fd_)) ::tcflush(fd_, TCOFLUSH);
  ::close(std::exchange(fd_, -1));
}

void PrinterDeviceChannel::flush() {
  std::string_view rest = buffer_;
  PrinterWait wait(interruption_, clock_, patience_);
  bool saidReady = false;
  while (!rest.empty()) {
    ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n > 0) {
      rest.remove_prefix(static_cast<std::size_t>(n));
      wait.restart();
      saidReady = false;
      continue;
    }
    int error = n < 0 ? errno : EAGAIN;
    if (error == EINTR) {
      wait.endIfSignalled();
      continue;
    }
    if (error != EAGAIN && error != EWOULDBLOCK) {
      buffer_.clear();
      throw DeviceError{printerDeviceErrorNumber(error)};
    }
    if (saidReady) wait.pauseFor(kRetryPause);
    if (wait.expired() || !wait.waitFor(fd_, POLLOUT)) {
      buffer_.clear();
      throw DeviceError{kDeviceTimeout};
    }
    saidReady = true;
  }
  buffer_.clear();
}

}  // namespace tvx::platform
