#include "record/record_command.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "cli/atomic_file.h"
#include "cli/input_file.h"
#include "cli/usage_error.h"
#include "commands/command_line.h"
#include "formats/plan_reading.h"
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

struct Refused {
  std::string message;
};

// Told like a results file that cannot be saved.
struct CannotWrite {
  std::string message;
};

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
      throw CannotWrite{platform::shownName(error.untrustedLink) +
                        " is a link made by another user in a shared folder: not followed"};
    if (error.number == 75 && error.systemError != EISDIR)
      throw Refused{"cannot record in " + shown +
                    ": it is not a file (a device or a pipe); give the name of a results file"};
    if (error.number == 75)
      throw Refused{"cannot record in " + shown +
                    ": it is a directory; give the name of a results file"};
    throw CannotWrite{
        "cannot write " + shown + ": " +
        (error.systemError != 0 ? std::strerror(error.systemError) : "not a usable file name")};
  }
}

// The results as the session finds them, read through its folder.
std::optional<std::string> resultsText(platform::SessionFile& session, const std::string& path) {
  try {
    return session.read(cli::mostInputBytes(cli::InputKind::Results));
  } catch (const platform::DeviceError& error) {
    if (error.systemError == EFBIG)
      throw Refused{cli::tooLargeMessage(path, cli::InputKind::Results)};
    if (error.number == 75 && error.systemError != EISDIR)
      throw Refused{"cannot record in " + platform::shownName(path) +
                    ": it is not a file (a device or a pipe); give the name of a results file"};
    throw Refused{"cannot read " + platform::shownName(path) + ": " +
                  std::strerror(error.systemError != 0 ? error.systemError : EIO)};
  }
}

// The history of the results, absent when there is none yet; read in the
// results' folder, bounded as a results file is.
std::optional<std::string> historyText(const platform::FileInFolder& history,
                                       const std::string& path) {
  try {
    return platform::readAppended(history, platform::shownName(path),
                                  cli::mostInputBytes(cli::InputKind::Results));
  } catch (const std::system_error& error) {
    if (error.code().value() == EFBIG)
      throw Refused{cli::tooLargeMessage(path, cli::InputKind::Results)};
    throw Refused{error.what()};
  }
}

}  // namespace

SaveResults savingTo(platform::SessionFile& session, std::string path) {
  return [&session, path = std::move(path)](std::string_view bytes) {
    cli::writeWholeOutput([&] { return session.replace(); }, path, bytes);
  };
}

bool isRecordCommand(int argc, char** argv) {
  return argc > 1 && std::string_view(argv[1]) == "record";
}

RecordArguments parseRecordArguments(const std::vector<std::string>& arguments) {
  RecordArguments out;
  std::optional<std::string> plan, results;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      out.help = true;
      return out;
    }
    if (a == "--results" || a.starts_with("--results=")) {
      if (results) throw cli::UsageError{"--results is given twice"};
      if (a == "--results") {
        if (i + 1 == arguments.size()) throw cli::UsageError{"--results needs a file name"};
        results = arguments[++i];
      } else {
        results = a.substr(std::string_view("--results=").size());
      }
      if (results->empty()) throw cli::UsageError{"--results needs a file name"};
    } else if (a.starts_with("-") && a != "-") {
      throw cli::UsageError{platform::shownName(a) +
                            " is not an option of record: give PLAN.toml --results RESULTS.csv"};
    } else if (plan) {
      throw cli::UsageError{platform::shownName(a) +
                            " is one file too many: record takes one plan"};
    } else {
      plan = a;
    }
  }
  if (!plan)
    throw cli::UsageError{"record needs the plan: tvxtest record PLAN.toml --results RESULTS.csv"};
  if (!results)
    throw cli::UsageError{"record needs --results RESULTS.csv, the file the values go to"};
  out.planPath = *plan;
  out.resultsPath = *results;
  return out;
}

void refuseStandardStreams(const RecordArguments& arguments) {
  if (arguments.planPath == "-")
    throw cli::UsageError{
        "record reads its keys from the terminal, so the plan cannot be - (standard input): "
        "give PLAN.toml"};
  if (arguments.resultsPath == "-")
    throw cli::UsageError{
        "record keeps the values in a file it resumes from, so --results cannot be - (standard "
        "output): give RESULTS.csv"};
}

int runRecordCommand(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  RecordArguments args;
  core::TestPlan testPlan;
  ResumedResults resumed;
  std::string historyPath;
  platform::TerminalSystem system;
  // Two sessions on one file would each write back only their own values.
  std::optional<platform::SessionFile> session;
  std::optional<platform::LockFile> lock;
  std::optional<platform::FileInFolder> history;
  try {
    args = parseRecordArguments(arguments);
    // The command line's help, where record is explained with the others.
    if (args.help) return runCommandLine(argc, argv);
    refuseStandardStreams(args);
    const std::string planText = cli::readInputFile(args.planPath, cli::InputKind::Plan);
    testPlan = formats::readPlan(planText, args.planPath, isoDate(system.date()));
    if (testPlan.units.size() > kMostUnits)
      throw Refused{platform::shownName(args.planPath) + " has " +
                    std::to_string(testPlan.units.size()) + " units; record takes at most " +
                    std::to_string(kMostUnits) + ": give the others a plan of their own"};
    session.emplace(resultsSession(args.resultsPath));
    // Locked where the values go, so that a second name for the same file
    // (a symlink, another path) finds the lock too.
    lock.emplace(session->beside(session->name() + ".lock"));
    // The history is beside the file the values go to, in the same folder.
    history.emplace(session->beside(plan::historyPathFor(session->name())));
    historyPath = plan::historyPathFor(args.resultsPath);
    if (!lock->held()) {
      const std::string shown = platform::shownName(args.resultsPath);
      std::cerr << "tvxtest: "
                << (lock->error() == EWOULDBLOCK
                        ? shown +
                              " is being recorded by another tvxtest record: finish that one "
                              "first"
                        : "cannot lock " + shown + " (" +
                              platform::shownName(session->realPath() + ".lock") +
                              "): " + std::strerror(lock->error()))
                << "\n";
      return 1;
    }
    // No file yet is a sheet to begin.
    resumed = resumeResults(testPlan, resultsText(*session, args.resultsPath), args.resultsPath,
                            historyText(*history, historyPath), historyPath);
  } catch (const cli::UsageError& e) {
    std::cerr << "tvxtest: " << platform::safeMessage(e.message) << "\n";
    return 2;
  } catch (const Refused& e) {
    std::cerr << "tvxtest: " << platform::safeMessage(e.message) << "\n";
    return 2;
  } catch (const formats::PlanError& e) {
    std::cerr << "tvxtest: " << platform::safeMessage(e.message) << "\n";
    return 2;
  } catch (const formats::ResultsError& e) {
    std::cerr << "tvxtest: " << platform::safeMessage(e.message) << "\n";
    return 2;
  } catch (const CannotWrite& e) {
    std::cerr << "tvxtest: " << platform::safeMessage(e.message) << "\n";
    return 1;
  }

  // Nothing is written for a run that cannot go on.
  if (!terminalCanBeTaken()) return kNoTerminalStatus;
  // What killed sessions before this one left, now that none can be writing.
  session->removeStaleTemporaries();
  const std::string path = args.resultsPath;
  // The history is appended to after its last whole line.
  std::uintmax_t historyBytes = resumed.history.completeBytes;
  const std::string historyShown = platform::shownName(historyPath);
  const bool withTests = plan::asksBeyondReadings(testPlan);
  HistoryLog changes{
      [&system] { return system.localDateTime(); },
      [&historyBytes, &history, &historyShown, withTests](const plan::HistoryLine& change) {
        const std::string bytes = (historyBytes == 0 ? plan::historyHeader(withTests) : "") +
                                  plan::historyLineText(change);
        try {
          platform::appendSynced(*history, historyShown, bytes, historyBytes);
        } catch (const std::system_error& error) {
          throw cli::OutputFailure{error.what()};
        }
        historyBytes += bytes.size();
      }};
  Recording recording(std::move(resumed.result), resumed.style, savingTo(*session, path),
                      std::move(changes));
  // Written before the terminal is taken, so a file that cannot be written
  // is told before any value is typed; a change the last run did not get
  // into the file is in it then.
  if (const std::string failure = recording.save(); !failure.empty()) {
    std::cerr << "tvxtest: " << platform::safeMessage(failure) << "\n";
    return 1;
  }
  return runOnTerminal([&](platform::TerminalPlatform& terminal) {
    Session session(terminal.platform());
    if (terminal.monochrome()) session.profile.setMonochrome();
    RecordPlan(session, testPlan, recording, args.resultsPath);
    return 0;
  });
}

}  // namespace tvx::record
