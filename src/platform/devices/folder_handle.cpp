#include "platform/devices/folder_handle.h"

#include <fcntl.h>
#include <unistd.h>

namespace tvx::platform {

FolderHandle::~FolderHandle() { ::close(fd_); }

Folder openFolder(int at, const std::string& path) {
  // For reading rather than O_PATH: only such a descriptor can be synced.
  const int fd = ::openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_shared<const FolderHandle>(fd);
}

}  // namespace tvx::platform
