#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices/folder_handle.h"

namespace tvx::platform {

// Appends `bytes` to `file` and has them on the disk before it returns:
// opened in its folder for appending (made with 0666 less the umask when it
// is not there; a link is not followed), cut back to `keepBytes` first when
// it is longer (the end of a line a power loss left unfinished), written,
// synced, and, when the file was made, its folder synced too so that the
// new name lasts. Messages name the file `shownAs`.
// Throws std::system_error with the system's reason; the bytes may then be
// partly written.
void appendSynced(const FileInFolder& file, const std::string& shownAs, std::string_view bytes,
                  std::uintmax_t keepBytes);

// The whole of such an appended file, read in its folder; absent when it is
// not there. Throws std::system_error, with EFBIG for a file of more than
// `most` bytes.
std::optional<std::string> readAppended(const FileInFolder& file, const std::string& shownAs,
                                        std::size_t most);

}  // namespace tvx::platform
