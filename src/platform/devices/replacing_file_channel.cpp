#include "platform/devices/replacing_file_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/devices/device_error_numbers.h"
#include "platform/devices/extended_attributes.h"
#include "platform/devices/temporary_files.h"
#include "platform/devices/write_all.h"

namespace tvx::platform {

namespace {

constexpr std::size_t kBufferSize = 65536;

// A file system without Unix modes and owners (a FAT stick mounted
// without "quiet") refuses to take them: the data is whole all the same,
// and the file has what that file system gives every file.
bool keepsNoModes(int error) { return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP; }

// Only root may give a file away, and a group only to one of its own
// groups: false when the new file stays the writer's, which is no fault.
bool keepOwner(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group) == 0 || ::fchown(fd, static_cast<uid_t>(-1), group) == 0;
}

// The file systems that cannot make a file without a name say so in one
// of these ways.
bool noUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

}  // namespace

ReplacingFileChannel::ReplacingFileChannel(FileInFolder target, mode_t mode, uid_t owner,
                                           gid_t group, std::shared_ptr<FileIdentity> identity)
    : target_(std::move(target)),
      mode_(mode),
      owner_(owner),
      group_(group),
      identity_(std::move(identity)) {
  fd_ = ::openat(target_.folder->fd(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0 && noUnnamedFiles(errno)) fd_ = makeNamedTemporary(target_, 0600, temporary_);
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

bool ReplacingFileChannel::nameStillHoldsIdentity() const {
  struct stat now;
  if (::fstatat(target_.folder->fd(), target_.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT && !identity_->present;
  return identity_->present && S_ISREG(now.st_mode) && now.st_dev == identity_->device &&
         now.st_ino == identity_->inode;
}

void ReplacingFileChannel::close() {
  if (state_ == State::Replaced) return;
  if (state_ == State::GivenUp) throw DeviceError{fileErrorNumber(EBADF), EBADF};
  if (int error = flush()) fail(error);
  // The owner first: changing it clears set-id bits that the mode then
  // puts back. The access list after the mode, whose group bits it sets.
  static_cast<void>(keepOwner(fd_, owner_, group_));
  if (::fchmod(fd_, mode_) != 0 && !keepsNoModes(errno)) fail(errno);
  if (identity_->present)
    if (int error = copyExtendedAttributes(target_, fd_)) fail(error);
  // Some file systems report a failed write-back only at the sync or the
  // close.
  if (::fsync(fd_) != 0) fail(errno);
  struct stat made;
  if (::fstat(fd_, &made) != 0) fail(errno);
  if (!nameStillHoldsIdentity()) {
    abandon();
    DeviceError replaced{kPathFileAccessError, ESTALE};
    replaced.replacedMeanwhile = true;
    throw replaced;
  }
  if (temporary_.empty())
    if (int error = nameTemporary(fd_, target_, temporary_)) fail(error);
  if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) fail(errno);
  if (::renameat(target_.folder->fd(), temporary_.c_str(), target_.folder->fd(),
                 target_.name.c_str()) != 0)
    fail(errno);
  state_ = State::Replaced;
  *identity_ = {true, made.st_dev, made.st_ino};
  // The rename is only durable once the folder is. A file system that
  // cannot sync a folder at all says EINVAL; any other failure means the
  // new name may not outlive a power cut.
  if (::fsync(target_.folder->fd()) != 0 && errno != EINVAL)
    throw DeviceError{fileErrorNumber(errno), errno};
}

void ReplacingFileChannel::abandon() noexcept {
  if (state_ != State::Open) return;
  state_ = State::GivenUp;
  buffer_.clear();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temporary_.empty()) ::unlinkat(target_.folder->fd(), temporary_.c_str(), 0);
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
