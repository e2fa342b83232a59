/*
 * Passes the bytes to a file made by `devices` and turns a DeviceError on the way into an
 * OutputFailure with a readable reason.
 */
#include "cli/atomic_file.h"

#include <cerrno>
#include <cstring>

#include "cli/usage_error.h"

namespace tvx::cli {

namespace {

std::string reason(const platform::DeviceError& error) {
  // The program's own numbers count only when systemError is 0.
  if (error.systemError != 0) return std::strerror(error.systemError);
  // Refusals of the program's own, without a system error behind them.
  switch (error.number) {
    case 64:
      return "not a usable file name";
    case 75:
      return "not a file or a device that can be written";
    default:
      return "error " + std::to_string(error.number);
  }
}

}  // namespace

void writeFileAtomically(platform::Devices& devices, const std::string& path,
                         std::string_view bytes) {
  try {
    const auto file = devices.createFile(path);
    file->write(bytes);
    // Closed inside the try, so that a DeviceError thrown by close is reported like one from
    // write.
    file->close();
  } catch (const platform::DeviceError& error) {
    if (error.directoryRefused)
      throw OutputFailure{"cannot replace " + path + " safely: its directory is not writable"};
    throw OutputFailure{"cannot write " + path + ": " + reason(error)};
  }
}

}  // namespace tvx::cli
