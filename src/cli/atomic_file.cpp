#include "cli/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/usage_error.h"

namespace tvx::cli {

namespace {

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a directory that cannot be synced (some
// file systems refuse) does not make the written file wrong.
void syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

[[noreturn]] void fail(const std::string& path, int error) {
  throw OutputFailure{"cannot write " + path + ": " + std::strerror(error)};
}

// Creates the temporary beside the target, lets `fill` write it through the
// open descriptor or by name, makes it durable and renames it over the
// target. Any failure removes the temporary.
void replaceWith(const std::string& path,
                 const std::function<bool(int fd, const std::string&)>& fill) {
  if (path.empty() || path.back() == '/') fail(path, EISDIR);
  const std::string directory = directoryOf(path);
  std::string pattern = directory + "/." + baseNameOf(path) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');

  const int fd = ::mkstemp(name.data());
  if (fd < 0) fail(path, errno);
  const std::string temporary(name.data());
  auto giveUp = [&](int error) {
    ::unlink(temporary.c_str());
    fail(path, error);
  };

  errno = EIO;  // for a writer that fails without saying why
  if (!fill(fd, temporary) || ::fchmod(fd, newFileMode(path)) != 0 || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    giveUp(error);
  }
  if (::close(fd) != 0) giveUp(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) giveUp(errno);
  syncDirectory(directory);
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  replaceWith(path, [bytes](int fd, const std::string&) { return writeAll(fd, bytes); });
}

void writeFileAtomically(const std::string& path,
                         const std::function<bool(const std::string& temporary)>& writeTemporary) {
  // fsync of the descriptor still open on the temporary flushes what the
  // writer wrote through its own descriptor: both name the same file.
  replaceWith(path, [&writeTemporary](int, const std::string& temporary) {
    return writeTemporary(temporary);
  });
}

}  // namespace tvx::cli
