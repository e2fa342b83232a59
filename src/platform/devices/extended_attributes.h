#pragma once
#include "platform/devices/folder_handle.h"

namespace tvx::platform {

// Gives the open file `to` the extended attributes of `from` (its access
// control list among them), so that a file replaced by a new one keeps
// them. Attributes the file system or the user's rights do not allow are
// left out, as when the file system keeps none: the data is whole all the
// same. Returns 0, or the errno of a failure that is none of those.
int copyExtendedAttributes(const FileInFolder& from, int to);

}  // namespace tvx::platform
