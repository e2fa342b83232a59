#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/devices.h"
#include "platform/devices/output_place.h"
#include "platform/devices/replacing_file_channel.h"

namespace tvx::platform {

// A file a session reads once and then replaces again and again (the
// recorder's results). Its name is followed once, when the session begins;
// from then on the file is known by its folder, held open, and its name
// there: the lock, the temporaries, the renames and the syncs all happen in
// that folder, whatever is later done to the links or folders on the way.
// A file that someone else replaces or removes meanwhile is not written
// over: the next replacement fails with `replacedMeanwhile`.
class SessionFile {
 public:
  // Follows `path` as openOutputFile does. Throws DeviceError: 75 for a
  // name that reaches no file (EISDIR for a directory), `untrustedLink` for
  // a link another user planted in a shared folder.
  explicit SessionFile(const std::string& path);

  // The file's real pathname, for messages.
  std::string realPath() const;
  // The file's name in its folder (links followed).
  const std::string& name() const { return place_.file.name; }
  // Another file of the session in the same folder (the lock, "r.csv.lock"
  // beside "r.csv", say), by that folder and `name`: opened relative to
  // the folder, it is beside the session's file whatever becomes of links.
  FileInFolder beside(const std::string& name) const;

  // The file's contents as they are now, absent when there is no file, and
  // from now on the file a replacement must find. Throws DeviceError (with
  // EFBIG for a file of more than `most` bytes).
  std::optional<std::string> read(std::size_t most);

  // Removes the temporaries earlier sessions left when they were killed;
  // only while holding the session's lock.
  void removeStaleTemporaries() const;

  // The channel for a new version of the file. Throws DeviceError.
  std::unique_ptr<OutputChannel> replace();

 private:
  OutputPlace place_;
  std::shared_ptr<FileIdentity> identity_;
};

}  // namespace tvx::platform
