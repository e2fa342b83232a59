#pragma once
#include <string>

#include "platform/devices/session_file.h"
#include "record/recording.h"

namespace tvx::record {

// What `tvxtest record PLAN.toml --results RESULTS.csv` names, as the
// command line parsed it.
struct RecordOptions {
  std::string planPath;
  std::string resultsPath;
};

// "-" names standard input or output elsewhere; record takes its keys from
// the terminal and keeps its values in a file, so it takes neither.
// Throws core::Failure (Refused) saying so.
void refuseStandardStreams(const RecordOptions& options);

// Saves a session's results as `session`'s next version; messages name the
// file `path`. `session` must outlive what this returns.
SaveResults savingTo(platform::SessionFile& session, std::string path);

// Checks the plan and the results file (refusing, with the reason and status
// 2, a file made for other settings), locks the results file against a
// second session (RESULTS.csv.lock beside it, removed at the end), writes
// the blank sheet when there is no file yet, then runs the bench session on
// the terminal. Returns the exit status: 0 left normally, 1 the results file
// could not be used (another session has it, or it cannot be written) or
// the terminal failed, 2 refused (the command line, the plan, the results
// file's contents, no terminal); 128 + a signal that ended it. A failure is
// told on standard error.
int runRecordCommand(const RecordOptions& options);

}  // namespace tvx::record
