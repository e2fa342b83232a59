#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/devices/system_devices.h"

namespace tvx::testing {

// What one command line did.
struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline constexpr const char* kCliToday = "12-22-2026";

// `utf8Terminal`: standard output stands for a terminal showing UTF-8.
// `input`: what standard input holds, for a file named "-".
inline CliResult runCli(const std::vector<std::string>& arguments, bool utf8Terminal = false,
                        const std::string& input = "") {
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in(input);
  CliResult result;
  platform::SystemDevices devices{platform::PrinterSettings{}};
  result.status = cli::runCommandLine(arguments, {out, err, kCliToday, utf8Terminal, &in}, devices);
  result.out = out.str();
  result.err = err.str();
  return result;
}

}  // namespace tvx::testing
