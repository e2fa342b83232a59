#pragma once
#include <sys/types.h>

#include <string>

#include "platform/devices/folder_handle.h"

namespace tvx::platform {

// The temporary names a file's new contents are given beside it before
// they replace it: "." + the file's name (its first 64 bytes, so that the
// temporary's name stays within the system's limit for any target) + "." +
// six letters or digits, as mkstemp makes them.

// Makes a new, empty file under a fresh temporary name of `target`, with
// `mode`; returns its descriptor and sets `name`, or -1 with errno.
int makeNamedTemporary(const FileInFolder& target, mode_t mode, std::string& name);

// Links the unnamed file `fd` (made with O_TMPFILE) into the folder under a
// fresh temporary name of `target`; returns 0 and sets `name`, or errno.
int nameTemporary(int fd, const FileInFolder& target, std::string& name);

// True when `entry` is a temporary name of `target`.
bool isTemporaryNameOf(const std::string& entry, const std::string& target);

// Removes what earlier outputs to `target` left behind when they were
// killed: only regular files of this user under one of its temporary
// names. The caller holds the target's lock, so none of them is in use.
void removeStaleTemporaries(const FileInFolder& target);

}  // namespace tvx::platform
