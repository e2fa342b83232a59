#pragma once
#include <memory>
#include <string>

namespace tvx::platform {

// A directory held open, so that every later step on the files in it
// (lock, temporary, rename, sync) happens in this very directory, whatever
// becomes of the names and links that led to it.
class FolderHandle {
 public:
  // Takes over `fd`, a directory opened for reading.
  explicit FolderHandle(int fd) : fd_(fd) {}
  ~FolderHandle();
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
};

using Folder = std::shared_ptr<const FolderHandle>;

// Opens the directory `path` (relative to `at`, a directory descriptor or
// AT_FDCWD); absent with errno set when it cannot be opened.
Folder openFolder(int at, const std::string& path);

// A file by its folder and its name there.
struct FileInFolder {
  Folder folder;
  std::string name;
};

}  // namespace tvx::platform
