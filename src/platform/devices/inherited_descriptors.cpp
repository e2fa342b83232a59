/*
 * Takes a snapshot of the open descriptors from /proc/self/fd and later answers whether a number
 * was in it.
 */
#include "platform/devices/inherited_descriptors.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>

namespace tvx::platform {

InheritedDescriptors InheritedDescriptors::openNow() {
  InheritedDescriptors inherited;
  // Set before anything is found, since contains() accepts every number while the list is unset.
  inherited.recorded_.emplace();
  DIR* listing = ::opendir("/proc/self/fd");
  if (!listing) {
    // Without /proc no descriptor can be named anyway but the streams.
    inherited.recorded_ = {0, 1, 2};
    return inherited;
  }
  const int own = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // The whole name must be a number, which drops "." and ".."; the listing's own descriptor is
    // left out because it closes below.
    if (end != entry->d_name && *end == '\0' && fd != own)
      inherited.recorded_->push_back(static_cast<int>(fd));
  }
  ::closedir(listing);
  return inherited;
}

bool InheritedDescriptors::contains(int fd) const {
  return !recorded_ || std::find(recorded_->begin(), recorded_->end(), fd) != recorded_->end();
}

}  // namespace tvx::platform
