/*
 * Lets a session read one file and replace it as a whole many times, reaching it through its open
 * folder and its name there. The constructor resolves the path and notes the file's identity;
 * read() renews that note, and replace() compares it with what the name holds before it asks for a
 * channel. The identity is shared with the channel, so a finished replacement updates it and the
 * next replace() accepts the new file.
 */
#include "platform/devices/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/devices/bounded_read.h"
#include "platform/devices/device_error_numbers.h"
#include "platform/devices/file_access.h"
#include "platform/devices/temporary_files.h"

namespace tvx::platform {

namespace {

[[noreturn]] void refuse(int error) { throw DeviceError{fileErrorNumber(error), error}; }

}  // namespace

SessionFile::SessionFile(const std::string& path) : place_(findOutputPlace(path)) {
  if (place_.kind != OutputPlace::Kind::NewFile && place_.kind != OutputPlace::Kind::RegularFile)
    throw DeviceError{kPathFileAccessError, 0};
  identity_ = std::make_shared<FileIdentity>(identityOf(place_));
}

std::string SessionFile::realPath() const { return realPathOf(place_.file); }

FileInFolder SessionFile::beside(const std::string& name) const {
  return {place_.file.folder, name};
}

std::optional<std::string> SessionFile::read(std::size_t most) {
  // O_NONBLOCK keeps the open from hanging should the name have become a FIFO; the S_ISREG test
  // below then turns it away.
  const int fd = ::openat(place_.file.folder->fd(), place_.file.name.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    *identity_ = {};
    place_.kind = OutputPlace::Kind::NewFile;
    return std::nullopt;
  }
  // Links were followed when the session began, so one found at the name now (ELOOP from
  // O_NOFOLLOW) means the file was exchanged, which ESTALE says.
  if (fd < 0) refuse(errno == ELOOP ? ESTALE : errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = errno;
    ::close(fd);
    if (S_ISDIR(info.st_mode)) refuse(EISDIR);
    throw DeviceError{kPathFileAccessError, error};
  }
  std::string bytes;
  const int error = readAtMost(fd, most, bytes);
  ::close(fd);
  // A failed read leaves the identity untouched; only a complete one makes this the file a
  // replacement must find.
  if (error != 0) refuse(error);
  *identity_ = {true, info.st_dev, info.st_ino};
  place_.kind = OutputPlace::Kind::RegularFile;
  place_.info = info;
  return bytes;
}

void SessionFile::removeStaleTemporaries() const { platform::removeStaleTemporaries(place_.file); }

std::unique_ptr<OutputChannel> SessionFile::replace() {
  // The mode and owner to keep are those of the file as it is now, when it
  // is still the session's.
  OutputPlace now = place_;
  struct stat info;
  if (identity_->present &&
      ::fstatat(now.file.folder->fd(), now.file.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      info.st_dev == identity_->device && info.st_ino == identity_->inode) {
    now.kind = OutputPlace::Kind::RegularFile;
    now.info = info;
  } else if (identity_->present) {
    DeviceError replaced{kPathFileAccessError, ESTALE};
    replaced.replacedMeanwhile = true;
    throw replaced;
  } else {
    // Nothing is looked up here: a file that has since taken the name is found by the channel's
    // close(), because the identity still says absent.
    now.kind = OutputPlace::Kind::NewFile;
  }
  return replaceFileAt(now, identity_);
}

}  // namespace tvx::platform
