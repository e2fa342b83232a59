#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace tvx::platform {

// Writes a whole output file or nothing, through the program's one output
// writer, the file `devices` creates: a file (or a new name) gets the bytes in a temporary beside
// it that replaces it only when complete, so a reader sees the old file or the complete new one,
// never a part; a symlink stays a link and its target is replaced (but a link another user made
// in a shared folder is refused); a replaced file keeps its permission bits and extended
// attributes, a new one gets 0666 less the umask. A device, a FIFO, /dev/stdout or /dev/fd/N
// is written directly. Throws core::Failure (Failed) naming the path and the system's reason; the
// file that was there is left as it was.
void writeFileAtomically(Devices& devices, const std::string& path, std::string_view bytes);

// The same through the channel `open` gives (a session's next version of
// its file, say); `path` is the name messages give.
void writeWholeOutput(const std::function<std::unique_ptr<OutputChannel>()>& open,
                      const std::string& path, std::string_view bytes);

}  // namespace tvx::platform
