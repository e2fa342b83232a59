/*
 * Collects output in memory and passes it to a file descriptor in larger pieces. write() flushes
 * once the buffer reaches its limit, close() flushes the rest, and abandon() drops it; fd_ becomes
 * -1 as soon as the descriptor is given up.
 */
#include "platform/devices/descriptor_channel.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/devices/write_all.h"

namespace tvx::platform {

namespace {

constexpr std::size_t kBufferSize = 8192;

}  // namespace

DescriptorChannel::DescriptorChannel(int fd, ErrorNumbers errorNumbers)
    : fd_(fd), errorNumbers_(errorNumbers) {
  buffer_.reserve(kBufferSize);
}

DescriptorChannel::~DescriptorChannel() {
  if (!finished_) abandon();
}

void DescriptorChannel::write(std::string_view bytes) {
  if (fd_ < 0) throw DeviceError{errorNumbers_(EBADF), EBADF};
  buffer_.append(bytes);
  if (buffer_.size() < kBufferSize) return;
  if (int error = flush()) throw DeviceError{errorNumbers_(error), error};
}

void DescriptorChannel::close() {
  if (fd_ < 0) {
    if (finished_) return;
    throw DeviceError{errorNumbers_(EBADF), EBADF};
  }
  // The descriptor is closed even when the flush failed, and the flush's error is the one
  // reported. EINTR from close is ignored because Linux has already released the descriptor.
  int error = flush();
  // Some file systems report a failed write-back only here.
  if (::close(std::exchange(fd_, -1)) != 0 && error == 0 && errno != EINTR) error = errno;
  // Throwing leaves finished_ false with fd_ at -1, so another close() throws EBADF instead of
  // passing for success.
  if (error) throw DeviceError{errorNumbers_(error), error};
  finished_ = true;
}

void DescriptorChannel::abandon() noexcept {
  if (finished_) return;
  buffer_.clear();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  finished_ = true;
}

int DescriptorChannel::flush() noexcept {
  const int error = writeAll(fd_, buffer_);
  buffer_.clear();
  return error;
}

}  // namespace tvx::platform
