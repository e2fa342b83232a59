#pragma once
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace tvx::platform {

// An output channel over an open file descriptor, buffered, with every
// write and the close checked. What it wrote stays written: abandoning it
// only closes the descriptor.
class DescriptorChannel : public OutputChannel {
 public:
  using ErrorNumbers = int (*)(int error);

  // Takes ownership of `fd`. Failures are reported as errorNumbers(errno).
  DescriptorChannel(int fd, ErrorNumbers errorNumbers);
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

  int fd_;
  ErrorNumbers errorNumbers_;
  bool finished_ = false;
  std::string buffer_;
};

}  // namespace tvx::platform
