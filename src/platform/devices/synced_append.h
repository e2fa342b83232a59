#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tvx::platform {

// Appends `bytes` to the file at `path` and has them on the disk before it
// returns: opened for appending (made with 0666 less the umask when it is
// not there), cut back to `keepBytes` first when it is longer (the end of a
// line a power loss left unfinished), written, synced, and, when the file
// was made, its folder synced too so that the new name lasts.
// Throws std::system_error with the system's reason; the bytes may then be
// partly written.
void appendSynced(const std::string& path, std::string_view bytes, std::uintmax_t keepBytes);

}  // namespace tvx::platform
