#pragma once
#include <string>

#include "platform/devices/folder_handle.h"

namespace tvx::platform {

// An advisory lock (flock) held on a file of its own for as long as the
// object lives, so that two processes never work on the same data at
// once. The data file itself cannot carry the lock: it is replaced by
// renaming, and a lock on the old file would not stop a process that opens
// the new one.
class LockFile {
 public:
  // Takes the lock on `path` without waiting, making the file when it is
  // not there.
  explicit LockFile(const std::string& path);
  // The same for the file `lock` in its folder, which is never looked up by
  // a pathname again (nor is a link at that name followed).
  explicit LockFile(FileInFolder lock);
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why it is not held: EWOULDBLOCK when another process holds it,
  // otherwise why the file could not be made or locked. 0 when held.
  int error() const { return error_; }

 private:
  void take();

  FileInFolder lock_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace tvx::platform
