#pragma once
#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/devices/inherited_descriptors.h"
#include "platform/devices/output_place.h"
#include "platform/devices/replacing_file_channel.h"
#include "platform/waiting.h"

namespace tvx::platform {

// Files and device files by pathname, used as given: no shell, no expansion.
// Opening never waits for a partner: a FIFO nobody reads is refused
// instead of hanging the program.

// Opens `path` for reading and closes it: 0 when it is a file that can be
// read, otherwise its error number (53 missing, 76 path not found, 64 bad
// file name, 75 a directory or a name ending in "/").
int probeFileForReading(const std::string& path);

// Opens `path` for one whole output, by what the name reaches (found once,
// see findOutputPlace: a link another user planted in a shared folder is
// refused):
// - a regular file, or a name nothing has yet: the output goes to a
//   temporary file beside it and replaces it only when complete (see
//   ReplacingFileChannel), and only if the name still holds the file it
//   held at the open. A symlink is followed to the file it names, so
//   the link stays a link. The replaced file keeps its permission bits; a
//   new one gets 0666 less the umask. A file the user may not write (where
//   the shell's ">" would refuse it) is refused, whatever the directory
//   allows;
// - a character device, a FIFO, or the name of an open descriptor
//   (/dev/stdout, /dev/fd/N): written directly, never created, emptied,
//   renamed or removed; a FIFO without a reader is refused at once; one of
//   the `inherited` descriptors is written as it stands (a file at the
//   offset the shell's ">" or ">>" left it), any other descriptor of this
//   process is refused as a bad descriptor (EBADF), as is one open only
//   for reading;
// - anything else (a directory, a socket, a block device) is refused (75).
// Throws DeviceError.
std::unique_ptr<OutputChannel> openOutputFile(const std::string& path,
                                              const InheritedDescriptors& inherited = {});

// The real pathname of the file openOutputFile(`path`) would replace,
// reached the same way (symlinks followed to their file; for a name nothing
// has yet, the real path of its directory with that name), so that two
// names of one file give the same. Throws DeviceError: 75 for a name that
// reaches no such file (a device, a FIFO, a descriptor's name, a directory
// (EISDIR)), the system's reason when the name cannot be looked up.
std::string replacedFilePath(const std::string& path);

// The real pathname of a file by its folder and name. Throws DeviceError.
std::string realPathOf(const FileInFolder& file);

// What the name of a file `place` (NewFile or RegularFile) holds.
FileIdentity identityOf(const OutputPlace& place);

// The channel that replaces the file `place` (NewFile or RegularFile) as
// openOutputFile does, while the name holds `identity`. Throws DeviceError.
std::unique_ptr<OutputChannel> replaceFileAt(const OutputPlace& place,
                                             std::shared_ptr<FileIdentity> identity);

// Opens an existing device (or file) for writing at its end, the way a
// line-printer port is written; it is never created, emptied or removed.
// A printer that takes nothing for 10 s fails with 24; an ending signal in
// `interruption` (may be null) cuts a wait short; the patience runs on `clock`.
// Throws DeviceError, 68 when the device is not there.
std::unique_ptr<OutputChannel> openPrinterDevice(const std::string& path,
                                                 const Interruption* interruption,
                                                 const WaitClock& clock = steadyClock());

}  // namespace tvx::platform
