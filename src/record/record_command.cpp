#include "record/record_command.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/failure.h"
#include "formats/plan_reading.h"
#include "formats/results_history.h"
#include "platform/devices/atomic_file.h"
#include "platform/devices/input_file.h"
#include "platform/devices/lock_file.h"
#include "platform/devices/session_file.h"
#include "platform/devices/synced_append.h"
#include "platform/shown_name.h"
#include "platform/terminal/terminal_system.h"
#include "record/record_menu.h"
#include "record/record_start.h"
#include "shell/terminal_program.h"

namespace tvx::record {

namespace {

// The one place where the command's failure becomes what the caller sees:
// its line on standard error and its exit status.
int reportFailure(const core::Failure& failure) {
  std::cerr << "tvxtest: " << platform::safeMessage(failure.message) << "\n";
  return static_cast<int>(failure.status);
}

// "yyyy-mm-dd" from the program's "mm-dd-yyyy".
std::string isoDate(const std::string& date) {
  return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2);
}

// The results file, followed once for the whole session; a device, a pipe
// or a directory holds no results file that could be read back and
// replaced.
platform::SessionFile resultsSession(const std::string& resultsPath) {
  const std::string shown = platform::shownName(resultsPath);
  try {
    return platform::SessionFile(resultsPath);
  } catch (const platform::DeviceError& error) {
    if (!error.untrustedLink.empty())
      throw core::Failure{core::ExitStatus::Failed,
                          platform::shownName(error.untrustedLink) +
                              " is a link made by another user in a shared folder: not followed"};
    if (error.number == platform::kPathFileAccessError && error.systemError != EISDIR)
      throw core::Failure{
          core::ExitStatus::Refused,
          "cannot record in " + shown +
              ": it is not a file (a device or a pipe); give the name of a results file"};
    if (error.number == platform::kPathFileAccessError)
      throw core::Failure{
          core::ExitStatus::Refused,
          "cannot record in " + shown + ": it is a directory; give the name of a results file"};
    throw core::Failure{
        core::ExitStatus::Failed,
        "cannot write " + shown + ": " +
            (error.systemError != 0 ? std::strerror(error.systemError) : "not a usable file name")};
  }
}

// The results as the session finds them, read through its folder.
std::optional<std::string> resultsText(platform::SessionFile& session, const std::string& path) {
  try {
    return session.read(platform::mostInputBytes(platform::InputKind::Results));
  } catch (const platform::DeviceError& error) {
    if (error.systemError == EFBIG)
      throw core::Failure{core::ExitStatus::Refused,
                          platform::tooLargeMessage(path, platform::InputKind::Results)};
    if (error.number == platform::kPathFileAccessError && error.systemError != EISDIR)
      throw core::Failure{
          core::ExitStatus::Refused,
          "cannot record in " + platform::shownName(path) +
              ": it is not a file (a device or a pipe); give the name of a results file"};
    throw core::Failure{core::ExitStatus::Refused,
                        "cannot read " + platform::shownName(path) + ": " +
                            std::strerror(error.systemError != 0 ? error.systemError : EIO)};
  }
}

// The history of the results, absent when there is none yet; read in the
// results' folder, bounded as a results file is.
std::optional<std::string> historyText(const platform::FileInFolder& history,
                                       const std::string& path) {
  try {
    return platform::readAppended(history, platform::shownName(path),
                                  platform::mostInputBytes(platform::InputKind::Results));
  } catch (const std::system_error& error) {
    if (error.code().value() == EFBIG)
      throw core::Failure{core::ExitStatus::Refused,
                          platform::tooLargeMessage(path, platform::InputKind::Results)};
    throw core::Failure{core::ExitStatus::Refused, error.what()};
  }
}

}  // namespace

SaveResults savingTo(platform::SessionFile& session, std::string path) {
  return [&session, path = std::move(path)](std::string_view bytes) {
    platform::writeWholeOutput([&] { return session.replace(); }, path, bytes);
  };
}

void refuseStandardStreams(const RecordOptions& options) {
  if (options.planPath == "-")
    throw core::Failure{
        core::ExitStatus::Refused,
        "record reads its keys from the terminal, so the plan cannot be - (standard input): "
        "give PLAN.toml"};
  if (options.resultsPath == "-")
    throw core::Failure{
        core::ExitStatus::Refused,
        "record keeps the values in a file it resumes from, so --results cannot be - (standard "
        "output): give RESULTS.csv"};
}

namespace {

// What a recording holds from its start to its end: the plan, the results
// file followed for the session and locked, its history beside it, and the
// results as the session resumes them.
struct OpenRecording {
  core::TestPlan testPlan;
  ResumedResults resumed;
  std::string historyPath;
  // Two sessions on one file would each write back only their own values.
  std::optional<platform::SessionFile> session;
  std::optional<platform::LockFile> lock;
  std::optional<platform::FileInFolder> history;
};

core::TestPlan recordedPlan(const std::string& planPath, const std::string& today) {
  const std::string planText = platform::readInputFile(planPath, platform::InputKind::Plan);
  core::TestPlan testPlan = formats::readPlan(planText, planPath, today);
  if (testPlan.units.size() > kMostUnits)
    throw core::Failure{core::ExitStatus::Refused, platform::shownName(planPath) + " has " +
                                                       std::to_string(testPlan.units.size()) +
                                                       " units; record takes at most " +
                                                       std::to_string(kMostUnits) +
                                                       ": give the others a plan of their own"};
  return testPlan;
}

void refuseUnheldLock(const platform::LockFile& lock, const platform::SessionFile& session,
                      const std::string& resultsPath) {
  if (lock.held()) return;
  const std::string shown = platform::shownName(resultsPath);
  throw core::Failure{core::ExitStatus::Failed,
                      lock.error() == EWOULDBLOCK
                          ? shown +
                                " is being recorded by another tvxtest record: finish that one "
                                "first"
                          : "cannot lock " + shown + " (" +
                                platform::shownName(session.realPath() + ".lock") +
                                "): " + std::strerror(lock.error())};
}

void openRecording(const RecordOptions& options, const std::string& today, OpenRecording& open) {
  refuseStandardStreams(options);
  open.testPlan = recordedPlan(options.planPath, today);
  open.session.emplace(resultsSession(options.resultsPath));
  // Locked where the values go, so that a second name for the same file
  // (a symlink, another path) finds the lock too.
  open.lock.emplace(open.session->beside(open.session->name() + ".lock"));
  // The history is beside the file the values go to, in the same folder.
  open.history.emplace(open.session->beside(formats::historyPathFor(open.session->name())));
  open.historyPath = formats::historyPathFor(options.resultsPath);
  refuseUnheldLock(*open.lock, *open.session, options.resultsPath);
  // No file yet is a sheet to begin.
  open.resumed = resumeResults(open.testPlan, resultsText(*open.session, options.resultsPath),
                               options.resultsPath, historyText(*open.history, open.historyPath),
                               open.historyPath);
}

// Each change appended to the history after its last whole line
// (`historyBytes` of it), the header first into an empty one.
HistoryLog historyAppender(platform::TerminalSystem& system, platform::FileInFolder& history,
                           const std::string& historyPath, std::uintmax_t& historyBytes,
                           bool withTests) {
  return HistoryLog{[&system] { return system.localDateTime(); },
                    [&historyBytes, &history, historyShown = platform::shownName(historyPath),
                     withTests](const core::HistoryLine& change) {
                      const std::string bytes =
                          (historyBytes == 0 ? formats::historyHeader(withTests) : "") +
                          formats::historyLineText(change);
                      try {
                        platform::appendSynced(history, historyShown, bytes, historyBytes);
                      } catch (const std::system_error& error) {
                        throw core::Failure{core::ExitStatus::Failed, error.what()};
                      }
                      historyBytes += bytes.size();
                    }};
}

}  // namespace

int runRecordCommand(const RecordOptions& options) {
  platform::TerminalSystem system;
  OpenRecording open;
  try {
    openRecording(options, isoDate(system.date()), open);
  } catch (const core::Failure& failure) {
    return reportFailure(failure);
  }

  // Nothing is written for a run that cannot go on.
  if (!terminalCanBeTaken()) return kNoTerminalStatus;
  // What killed sessions before this one left, now that none can be writing.
  open.session->removeStaleTemporaries();
  std::uintmax_t historyBytes = open.resumed.history.completeBytes;
  Recording recording(std::move(open.resumed.result), open.resumed.style,
                      savingTo(*open.session, options.resultsPath),
                      historyAppender(system, *open.history, open.historyPath, historyBytes,
                                      core::asksBeyondReadings(open.testPlan)));
  // Written before the terminal is taken, so a file that cannot be written
  // is told before any value is typed; a change the last run did not get
  // into the file is in it then.
  if (const std::string failure = recording.save(); !failure.empty())
    return reportFailure({core::ExitStatus::Failed, failure});
  return runOnTerminal([&](platform::TerminalPlatform& terminal) {
    Session session(terminal.platform());
    if (terminal.monochrome()) session.profile.setMonochrome();
    RecordPlan(session, open.testPlan, recording, options.resultsPath);
    return 0;
  });
}

}  // namespace tvx::record
