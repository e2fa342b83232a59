/*
 * Makes, names and clears away the temporary files that stand beside a target in its folder. Their
 * names share one pattern, built by freshName() and recognised by isTemporaryNameOf(); the two
 * must change together, or leftovers would stay or other files would match. Making and naming both
 * draw a new name as long as the last one is taken, up to a fixed number of tries.
 */
#include "platform/devices/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string_view>

namespace tvx::platform {

namespace {

// Bounds the temporary's name however long the target's is: at most 1 + 64 + 1 + 6 = 72 bytes,
// well under the usual limit of 255.
constexpr std::size_t kNameKept = 64;
constexpr std::size_t kUniqueLetters = 6;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kMostTries = 100;

std::string prefixOf(const std::string& target) { return "." + target.substr(0, kNameKept) + "."; }

std::string freshName(const std::string& target) {
  unsigned char random[kUniqueLetters] = {};
  // Without random bytes the tries still differ by the clock and the count.
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
    static unsigned counter = 0;
    const unsigned long seed = static_cast<unsigned long>(::getpid()) * 7919u + ++counter +
                               static_cast<unsigned long>(::time(nullptr));
    for (std::size_t i = 0; i < kUniqueLetters; ++i)
      random[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string name = prefixOf(target);
  // The remainder maps each byte to one of 62 characters: 200 % 62 is 14, which gives "O".
  for (unsigned char byte : random) name += kLetters[byte % kLetters.size()];
  return name;
}

}  // namespace

int makeNamedTemporary(const FileInFolder& target, mode_t mode, std::string& name) {
  for (int tries = 0; tries < kMostTries; ++tries) {
    name = freshName(target.name);
    const int fd = ::openat(target.folder->fd(), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a taken name is worth another try. Any other failure goes back as -1 with errno still
    // set for the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

int nameTemporary(int fd, const FileInFolder& target, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int tries = 0; tries < kMostTries; ++tries) {
    name = freshName(target.name);
    // Through /proc any user may name the file; AT_EMPTY_PATH needs a
    // privilege, and is the way left where /proc is not mounted.
    if (::linkat(AT_FDCWD, self.c_str(), target.folder->fd(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return 0;
    if (errno == ENOENT && ::linkat(fd, "", target.folder->fd(), name.c_str(), AT_EMPTY_PATH) == 0)
      return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

bool isTemporaryNameOf(const std::string& entry, const std::string& target) {
  const std::string prefix = prefixOf(target);
  // For the target "r.csv" the prefix ".r.csv." has 7 characters, so ".r.csv.a1B2c3" matches with
  // 7 + 6 = 13, and a name one character longer does not.
  if (entry.size() != prefix.size() + kUniqueLetters || !entry.starts_with(prefix)) return false;
  return entry.find_first_not_of(kLetters, prefix.size()) == std::string::npos;
}

void removeStaleTemporaries(const FileInFolder& target) {
  // The listing gets a descriptor of its own: reading it moves its offset.
  const int listed = ::openat(target.folder->fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Clearing up is a best effort: a folder that cannot be listed just keeps its leftovers, and the
  // caller is not told.
  if (listed < 0) return;
  // Once this succeeds the stream owns the descriptor and closedir() closes it; after a failure it
  // is still ours to close.
  DIR* directory = ::fdopendir(listed);
  if (!directory) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (!isTemporaryNameOf(name, target.name)) continue;
    struct stat info;
    // A matching name is not enough for removal: the entry itself, not what a link points to, must
    // be a regular file owned by the effective user.
    if (::fstatat(target.folder->fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    ::unlinkat(target.folder->fd(), name.c_str(), 0);
  }
  ::closedir(directory);
}

}  // namespace tvx::platform
