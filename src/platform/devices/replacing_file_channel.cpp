#include "platform/devices/replacing_file_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/devices/device_error_numbers.h"
#include "platform/devices/file_paths.h"
#include "platform/write_all.h"

namespace tvx::platform {

namespace {

constexpr std::size_t kBufferSize = 65536;
// Long enough to tell whose temporary it is, short enough that the
// temporary's name stays within the system's limit for any target.
constexpr std::size_t kNameKept = 64;

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temporaryPattern(const std::string& target) {
  std::string directory = directoryPart(target);
  if (directory.back() != '/') directory += '/';
  return directory + "." + baseName(target).substr(0, kNameKept) + ".XXXXXX";
}

// The rename is only durable once the directory is; a directory that
// cannot be synced (some file systems refuse) leaves the file itself right.
void syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A file system without Unix modes and owners (a FAT stick mounted
// without "quiet") refuses to take them: the data is whole all the same,
// and the file has what that file system gives every file.
bool keepsNoModes(int error) { return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP; }

// Only root may give a file away, and a group only to one of its own
// groups: false when the new file stays the writer's, which is no fault.
bool keepOwner(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group) == 0 || ::fchown(fd, static_cast<uid_t>(-1), group) == 0;
}

}  // namespace

ReplacingFileChannel::ReplacingFileChannel(std::string target, mode_t mode, uid_t owner,
                                           gid_t group)
    : target_(std::move(target)), mode_(mode), owner_(owner), group_(group) {
  temporary_ = temporaryPattern(target_);
  fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    state_ = State::GivenUp;
    throw DeviceError{fileErrorNumber(error), error};
  }
  buffer_.reserve(kBufferSize);
}

ReplacingFileChannel::~ReplacingFileChannel() { abandon(); }

void ReplacingFileChannel::write(std::string_view bytes) {
  if (state_ != State::Open) throw DeviceError{fileErrorNumber(EBADF), EBADF};
  buffer_.append(bytes);
  if (buffer_.size() < kBufferSize) return;
  if (int error = flush()) fail(error);
}

void ReplacingFileChannel::close() {
  if (state_ == State::Replaced) return;
  if (state_ == State::GivenUp) throw DeviceError{fileErrorNumber(EBADF), EBADF};
  if (int error = flush()) fail(error);
  // The owner first: changing it clears set-id bits that the mode then
  // puts back.
  static_cast<void>(keepOwner(fd_, owner_, group_));
  if (::fchmod(fd_, mode_) != 0 && !keepsNoModes(errno)) fail(errno);
  // Some file systems report a failed write-back only at the sync or the
  // close.
  if (::fsync(fd_) != 0) fail(errno);
  if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) fail(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
  state_ = State::Replaced;
  syncDirectory(directoryPart(target_));
}

void ReplacingFileChannel::abandon() noexcept {
  if (state_ != State::Open) return;
  state_ = State::GivenUp;
  buffer_.clear();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  ::unlink(temporary_.c_str());
}

int ReplacingFileChannel::flush() noexcept {
  const int error = writeAll(fd_, buffer_);
  buffer_.clear();
  return error;
}

void ReplacingFileChannel::fail(int error) {
  abandon();
  throw DeviceError{fileErrorNumber(error), error};
}

}  // namespace tvx::platform
