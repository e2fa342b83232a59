#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace tvx::cli {

// A command's output: to `standardOutput` for "-o -", past the file writer
// (standard output is written as it comes, like any stream), else to the
// file, whole or not at all (writeFileAtomically).
// Throws core::Failure (Failed) when either cannot be written.
void deliverOutput(const std::string& path, std::ostream& standardOutput,
                   platform::Devices& devices, std::string_view bytes);

}  // namespace tvx::cli
