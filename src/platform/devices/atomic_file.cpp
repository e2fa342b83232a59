/*
 * Writes one complete output through a channel and turns a DeviceError into a core::Failure whose
 * text names the path. writeFileAtomically only supplies a channel from the Devices object;
 * writeWholeOutput then opens, writes and closes in that order. Keeping the earlier file intact
 * rests with the channel, not with this code.
 */
#include "platform/devices/atomic_file.h"

#include <cerrno>
#include <cstring>

#include "core/failure.h"
#include "platform/shown_name.h"

namespace tvx::platform {

namespace {

std::string reason(const DeviceError& error) {
  // A system error outranks the number: kDiskFull with ENOSPC gives strerror's text, with
  // systemError 0 it gives "error 61".
  if (error.systemError != 0) return std::strerror(error.systemError);
  // Refusals of the program's own, without a system error behind them.
  switch (error.number) {
    case kBadFileName:
      return "not a usable file name";
    case kPathFileAccessError:
      return "not a file or a device that can be written";
    default:
      return "error " + std::to_string(error.number);
  }
}

}  // namespace

void writeFileAtomically(Devices& devices, const std::string& path, std::string_view bytes) {
  writeWholeOutput([&] { return devices.createFile(path); }, path, bytes);
}

void writeWholeOutput(const std::function<std::unique_ptr<OutputChannel>()>& open,
                      const std::string& path, std::string_view bytes) {
  const std::string shown = shownName(path);
  try {
    // The channel lives inside the try, so a throw from write() or close() destroys it before the
    // handler runs.
    const auto file = open();
    file->write(bytes);
    file->close();
  } catch (const DeviceError& error) {
    // The special refusals come first because reason() sees only systemError and number.
    if (!error.untrustedLink.empty())
      throw core::Failure{core::ExitStatus::Failed,
                          shownName(error.untrustedLink) +
                              " is a link made by another user in a shared folder: not followed"};
    if (error.replacedMeanwhile)
      throw core::Failure{core::ExitStatus::Failed,
                          "cannot write " + shown +
                              ": someone else replaced or removed the file since it was opened, so "
                              "nothing is written over theirs"};
    if (error.directoryRefused)
      throw core::Failure{core::ExitStatus::Failed,
                          "cannot replace " + shown + " safely: its directory is not writable"};
    throw core::Failure{core::ExitStatus::Failed, "cannot write " + shown + ": " + reason(error)};
  }
}

}  // namespace tvx::platform
