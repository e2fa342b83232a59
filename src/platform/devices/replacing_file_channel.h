#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/devices.h"

namespace tvx::platform {

// The new contents of a regular file, collected in a temporary file beside
// it. Only a complete output replaces the file: close() flushes and syncs
// the temporary and renames it over the target in one step, so whoever
// looks sees the old file or the whole new one, never a part, and a failure
// at any step leaves the old file as it was. Nothing is left behind but the
// target.
class ReplacingFileChannel : public OutputChannel {
 public:
  // `target` is the file's real name (links already followed). The new
  // file gets `mode` and, where the system allows, the given owner (the
  // replaced file's, so replacing it changes nothing but the contents).
  // Throws DeviceError when the temporary cannot be made.
  ReplacingFileChannel(std::string target, mode_t mode, uid_t owner, gid_t group);
  // An unfinished output is abandoned.
  ~ReplacingFileChannel() override;
  ReplacingFileChannel(const ReplacingFileChannel&) = delete;
  ReplacingFileChannel& operator=(const ReplacingFileChannel&) = delete;

  void write(std::string_view bytes) override;
  void close() override;
  void abandon() noexcept override;

  const std::string& temporaryPath() const { return temporary_; }

 private:
  // Returns 0 or the errno of the write that failed.
  int flush() noexcept;
  [[noreturn]] void fail(int error);

  std::string target_;
  std::string temporary_;
  mode_t mode_;
  uid_t owner_;
  gid_t group_;
  int fd_ = -1;
  enum class State { Open, Replaced, GivenUp } state_ = State::Open;
  std::string buffer_;
};

}  // namespace tvx::platform
