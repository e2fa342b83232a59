#pragma once
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace tvx::cli {

// Writes a whole output file or nothing, through the program's one output
// writer, the file `devices` creates: a file (or a new name) gets the bytes in a temporary beside
// it that replaces it only when complete, so a reader sees the old file or the complete new one,
// never a part; a symlink stays a link and its target is replaced; a replaced file keeps its
// permission bits, a new one gets 0666 less the umask. A device, a FIFO, /dev/stdout or /dev/fd/N
// is written directly. Throws OutputFailure naming the path and the system's reason; the file that
// was there is left as it was.
void writeFileAtomically(platform::Devices& devices, const std::string& path,
                         std::string_view bytes);

}  // namespace tvx::cli
