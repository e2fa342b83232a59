#pragma once
#include <sys/stat.h>

#include <string>

#include "platform/devices/folder_handle.h"

namespace tvx::platform {

// What an output name reaches, found once: every link on the way is read
// relative to the folder that holds it, and a file is then known by that
// folder (held open) and its name there, never by the name again.
struct OutputPlace {
  enum class Kind { NewFile, RegularFile, Direct, OwnDescriptor } kind;
  FileInFolder file;    // every kind: where the name ends up
  std::string path;     // as given
  struct stat info {};  // of what is there (not for a new file)
};

// Follows `path` to what it reaches. A link in a sticky folder that anyone
// may write to (/tmp, say) is followed only when it is the user's own or
// the folder owner's, as the kernel's fs.protected_symlinks decides for the
// shell's ">", whatever the system's own setting: another user could have
// put it there to send the output onto a file of the user's. Throws
// DeviceError: 70 with `untrustedLink` for such a link, 75 for a directory
// (EISDIR) or what is no file or device, the system's reason otherwise.
OutputPlace findOutputPlace(const std::string& path);

}  // namespace tvx::platform
