/*
 * Reads a whole plan or results file into memory, from a path or from standard input, within a
 * size bound set by its kind. A path goes through readInputFileIfThere, which alone opens files
 * and reports a missing one as absent; readInputFile turns that absence into a failure. Standard
 * input has its own loop but shares the bound and the too-large message.
 */
#include "platform/devices/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <iterator>
#include <utility>

#include "core/failure.h"
#include "platform/devices/bounded_read.h"
#include "platform/shown_name.h"

namespace tvx::platform {

std::size_t mostInputBytes(InputKind kind) {
  constexpr std::size_t kMebibyte = 1024 * 1024;
  return kind == InputKind::Plan ? kMebibyte : 16 * kMebibyte;
}

// The sizes in this text repeat those in mostInputBytes, so the two must change together.
std::string tooLargeMessage(const std::string& path, InputKind kind) {
  return "cannot read " + shownName(path) + ": it is larger than " +
         (kind == InputKind::Plan ? "1 MiB, more than any plan"
                                  : "16 MiB, more than any results file");
}

std::optional<std::string> readInputFileIfThere(const std::string& path, InputKind kind) {
  // Throws on every path; the code after each call relies on it not returning.
  auto refuse = [&](int error) {
    if (error == EFBIG) throw core::Failure{core::ExitStatus::Refused, tooLargeMessage(path, kind)};
    throw core::Failure{core::ExitStatus::Refused,
                        "cannot read " + shownName(path) + ": " + std::strerror(error)};
  };
  // Non-blocking, so that a FIFO nobody writes does not hang the command.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // Only ENOENT means absent: a path that runs through a plain file (ENOTDIR) is refused.
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0) refuse(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    refuse(error);
  }
  // Opening a directory read-only succeeds on Linux, so it is caught here rather than at the open.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    if (S_ISDIR(info.st_mode)) refuse(EISDIR);
    throw core::Failure{core::ExitStatus::Refused, "cannot read " + shownName(path) +
                                                       ": it is not a file (a device or a pipe)"};
  }
  std::string bytes;
  const int error = readAtMost(fd, mostInputBytes(kind), bytes);
  ::close(fd);
  if (error != 0) refuse(error);
  return bytes;
}

std::string readInputFile(const std::string& path, InputKind kind) {
  std::optional<std::string> bytes = readInputFileIfThere(path, kind);
  if (!bytes)
    throw core::Failure{core::ExitStatus::Refused,
                        "cannot read " + shownName(path) + ": " + std::strerror(ENOENT)};
  return std::move(*bytes);
}

std::string readNamedInput(const std::string& path, InputKind kind, std::istream& standardInput) {
  // A file really called "-" can still be named as "./-".
  if (path != kStandardStream) return readInputFile(path, kind);
  // Read no further than one byte past the bound, so a stream without end
  // is refused in bounded memory.
  const std::size_t most = mostInputBytes(kind);
  std::string bytes;
  std::istreambuf_iterator<char> at(standardInput);
  // At exactly `most` bytes the loop takes one more, so a plan stops at 1048577 bytes and the size
  // test below can tell full from too large.
  for (const std::istreambuf_iterator<char> end; at != end && bytes.size() <= most; ++at)
    bytes.push_back(*at);
  if (standardInput.bad())
    throw core::Failure{core::ExitStatus::Refused, "cannot read the standard input"};
  if (bytes.size() > most)
    throw core::Failure{core::ExitStatus::Refused, tooLargeMessage("the standard input", kind)};
  return bytes;
}

std::string inputName(const std::string& path) {
  return path == kStandardStream ? "standard input" : path;
}

}  // namespace tvx::platform
