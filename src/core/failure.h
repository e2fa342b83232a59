#pragma once
#include <string>

namespace tvx {
inline namespace core {

// How a run ends, as a calling script reads it: 0 done; 1 it could not be
// done (an output that cannot be written, a test current that is not
// acceptable, a results file another session holds); 2 it was refused as
// given (the command line, a plan, a results file's contents), nothing
// written.
enum class ExitStatus : int { Done = 0, Failed = 1, Refused = 2 };

// What stops a command: one line saying why, and the status it ends with.
// It is thrown where the reason is found, by whatever layer finds it, and
// told in one place by each front end.
struct Failure {
  ExitStatus status;
  std::string message;
};

}  // namespace core
}  // namespace tvx
