#pragma once
#include <string>

namespace tvx::cli {

// A command line that cannot be carried out as given: a refused, missing or
// meaningless option. The message is one line naming the option, the value
// and what is allowed; the command writes nothing and exits with status 2.
struct UsageError {
  std::string message;
};

// `range` was asked about a test current that is not acceptable, or about
// settings that have none. Its report is written; the message says why and
// the command exits with status 1.
struct NotAcceptable {
  std::string message;
};

// An output that could not be written (the file, or standard output). The
// command exits with status 1; no partial file is left behind.
struct OutputFailure {
  std::string message;
};

}  // namespace tvx::cli
