#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/devices/folder_handle.h"

namespace tvx::platform {

// Which file a name held when an output began: a replacement goes in only
// while the name still holds it.
struct FileIdentity {
  bool present = false;  // false: nothing had the name
  dev_t device = 0;
  ino_t inode = 0;
};

// The new contents of a regular file, collected in a temporary file in its
// folder. Only a complete output replaces the file: close() flushes and
// syncs the temporary and renames it over the target in one step, so
// whoever looks sees the old file or the whole new one, never a part, and a
// failure at any step leaves the old file as it was. The temporary has no
// name until it is complete (O_TMPFILE, where the file system has it), so
// an output killed midway leaves nothing behind; otherwise, and for the
// moment between naming and renaming, it has a temporary name (see
// temporary_files.h).
class ReplacingFileChannel : public OutputChannel {
 public:
  // `target` is the file by its folder and name (links already followed).
  // The new file gets `mode`, where the system allows the given owner (the
  // replaced file's, so replacing it changes nothing but the contents), and
  // the replaced file's extended attributes. `identity` is what the name
  // must still hold when the output is complete (otherwise close() fails
  // with `replacedMeanwhile` and writes nothing); it becomes the new file
  // once that is in place, so that one identity serves a session's every
  // output. Throws DeviceError when the temporary cannot be made.
  ReplacingFileChannel(FileInFolder target, mode_t mode, uid_t owner, gid_t group,
                       std::shared_ptr<FileIdentity> identity);
  // An unfinished output is abandoned.
  ~ReplacingFileChannel() override;
  ReplacingFileChannel(const ReplacingFileChannel&) = delete;
  ReplacingFileChannel& operator=(const ReplacingFileChannel&) = delete;

  void write(std::string_view bytes) override;
  // Also fails, after the rename, when the folder cannot be synced: the new
  // name might not outlive a power cut.
  void close() override;
  void abandon() noexcept override;

 private:
  // Returns 0 or the errno of the write that failed.
  int flush() noexcept;
  [[noreturn]] void fail(int error);
  bool nameStillHoldsIdentity() const;

  FileInFolder target_;
  std::string temporary_;  // empty while the temporary has no name
  mode_t mode_;
  uid_t owner_;
  gid_t group_;
  std::shared_ptr<FileIdentity> identity_;
  int fd_ = -1;
  enum class State { Open, Replaced, GivenUp } state_ = State::Open;
  std::string buffer_;
};

}  // namespace tvx::platform
