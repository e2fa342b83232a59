#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace tvx::platform {

// An output channel over an open file descriptor, buffered, with every
// write and the close checked.
class DescriptorChannel : public OutputChannel {
 public:
  using ErrorNumbers = int (*)(int error);

  // Takes ownership of `fd`. Failures are reported as errorNumbers(errno).
  // With `removablePath`, abandon() removes the file at that path, provided
  // it is still the regular file `fd` refers to: the caller passes it only
  // for a regular file it has just created or emptied.
  DescriptorChannel(int fd, ErrorNumbers errorNumbers, std::optional<std::string> removablePath);
  // An unfinished channel is abandoned.
  ~DescriptorChannel() override;
  DescriptorChannel(const DescriptorChannel&) = delete;
  DescriptorChannel& operator=(const DescriptorChannel&) = delete;

  void write(std::string_view bytes) override;
  void close() override;
  void abandon() noexcept override;

 private:
  // Returns 0 or the errno of the write that failed; the buffer is empty
  // afterwards either way.
  int flush() noexcept;
  void removeIfStillOurs() noexcept;

  int fd_;
  ErrorNumbers errorNumbers_;
  std::optional<std::string> removablePath_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool finished_ = false;
  std::string buffer_;
};

}  // namespace tvx::platform
