/*
 * Reads a whole input into memory, from a named file through POSIX calls or from the standard
 * input through a stream, and turns failures into UsageError. readNamedInput chooses between the
 * two; its file path goes through readInputFile, which relies on readInputFileIfThere and makes an
 * absent file an error.
 */
#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <iterator>
#include <utility>

#include "cli/output_form.h"
#include "cli/usage_error.h"

namespace tvx::cli {

std::optional<std::string> readInputFileIfThere(const std::string& path) {
  auto refuse = [&](int error) {
    throw UsageError{"cannot read " + path + ": " + std::strerror(error)};
  };
  // Non-blocking, so that a FIFO nobody writes does not hang the command.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // ENOENT alone means absent; a denied permission, say, is refused below.
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0) refuse(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Kept before close, which may set errno itself and so change the reason reported.
    const int error = errno;
    ::close(fd);
    refuse(error);
  }
  // Asked of the open descriptor, so the file checked is the very one read below.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    if (S_ISDIR(info.st_mode)) refuse(EISDIR);
    throw UsageError{"cannot read " + path + ": it is not a file (a device or a pipe)"};
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the call before any byte came: the read is repeated.
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      refuse(error);
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

std::string readInputFile(const std::string& path) {
  std::optional<std::string> bytes = readInputFileIfThere(path);
  if (!bytes) throw UsageError{"cannot read " + path + ": " + std::strerror(ENOENT)};
  return std::move(*bytes);
}

std::string readNamedInput(const std::string& path, std::istream& standardInput) {
  if (path != kStandardStream) return readInputFile(path);
  std::string bytes{std::istreambuf_iterator<char>(standardInput),
                    std::istreambuf_iterator<char>()};
  if (standardInput.bad()) throw UsageError{"cannot read the standard input"};
  return bytes;
}

std::string inputName(const std::string& path) {
  return path == kStandardStream ? "standard input" : path;
}

}  // namespace tvx::cli
