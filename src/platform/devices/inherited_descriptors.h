#pragma once
#include <optional>
#include <vector>

namespace tvx::platform {

// The descriptors the program was given when it started: the standard
// streams and any other its caller left open (a shell's "3>log"). Only
// these may be named as an output (/dev/fd/N): the program's own, such as
// its signal wake-up pipe or a print service's connection, are no place
// for a table.
class InheritedDescriptors {
 public:
  // Nothing recorded: every open descriptor counts.
  InheritedDescriptors() = default;
  // The descriptors open now; taken before the program opens any of its own.
  static InheritedDescriptors openNow();

  bool contains(int fd) const;

 private:
  std::optional<std::vector<int>> recorded_;
};

}  // namespace tvx::platform
