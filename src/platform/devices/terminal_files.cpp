/*
 * Recognises the terminal by device number: add() collects the numbers of terminals that are open,
 * and reachedBy() looks for the number behind a path among them.
 */
#include "platform/devices/terminal_files.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>

namespace tvx::platform {

namespace {

// /dev/tty: whichever terminal controls the process.
const dev_t kControllingTerminal = makedev(5, 0);

}  // namespace

TerminalFiles TerminalFiles::ofStandardStreams() {
  TerminalFiles terminal;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) terminal.add(fd);
  return terminal;
}

void TerminalFiles::add(int fd) {
  struct stat info;
  if (!::isatty(fd) || ::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return;
  for (dev_t device : {info.st_rdev, kControllingTerminal})
    if (std::find(devices_.begin(), devices_.end(), device) == devices_.end())
      devices_.push_back(device);
}

bool TerminalFiles::reachedBy(const std::string& path) const {
  struct stat info;
  // A path that cannot be looked up, such as a file not yet made, does not count as the terminal.
  // The type test comes first because st_rdev has a meaning only for device nodes.
  if (devices_.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return false;
  return std::find(devices_.begin(), devices_.end(), info.st_rdev) != devices_.end();
}

}  // namespace tvx::platform
