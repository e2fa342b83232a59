#include "cli/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "cli/usage_error.h"
#include "platform/devices/file_access.h"

namespace tvx::cli {

namespace {

std::string reason(const platform::DeviceError& error) {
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

void writeWhole(const std::function<std::unique_ptr<platform::OutputChannel>()>& open,
                const std::string& path, std::string_view bytes) {
  try {
    const auto file = open();
    file->write(bytes);
    file->close();
  } catch (const platform::DeviceError& error) {
    if (error.directoryRefused)
      throw OutputFailure{"cannot replace " + path + " safely: its directory is not writable"};
    throw OutputFailure{"cannot write " + path + ": " + reason(error)};
  }
}

}  // namespace

void writeFileAtomically(platform::Devices& devices, const std::string& path,
                         std::string_view bytes) {
  writeWhole([&] { return devices.createFile(path); }, path, bytes);
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  writeWhole([&] { return platform::openOutputFile(path); }, path, bytes);
}

}  // namespace tvx::cli
