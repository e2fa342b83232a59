#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace tvx::platform {

// The terminal the program draws on, as files: a table written there would
// go over the screen, so an output naming it is refused. A terminal is
// known by its device, so every name that reaches it counts: its own
// /dev/pts/N, /dev/stdout, /dev/fd/N, /dev/tty, another node of the same
// device.
class TerminalFiles {
 public:
  // No terminal: nothing is refused.
  TerminalFiles() = default;
  // The standard streams that are terminals, and with them the controlling
  // terminal's own name.
  static TerminalFiles ofStandardStreams();
  // The terminal open on `fd` (nothing when it is not one), and the
  // controlling terminal's name.
  void add(int fd);

  bool reachedBy(const std::string& path) const;

 private:
  std::vector<dev_t> devices_;
};

}  // namespace tvx::platform
