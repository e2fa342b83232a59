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
#include "plan/plan_reading.h"
#include "platform/devices/file_access.h"
#include "platform/devices/inherited_descriptors.h"
#include "platform/devices/lock_file.h"
#include "platform/devices/synced_append.h"
#include "platform/devices/system_devices.h"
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

// The real name of the file the values are written to; a device, a pipe or
// a directory holds no results file that could be read back and replaced.
std::string resultsFilePlace(const std::string& resultsPath) {
  try {
    return platform::replacedFilePath(resultsPath);
  } catch (const platform::DeviceError& error) {
    if (error.number == 75 && error.systemError != EISDIR)
      throw Refused{"cannot record in " + resultsPath +
                    ": it is not a file (a device or a pipe); give the name of a results file"};
    if (error.number == 75)
      throw Refused{"cannot record in " + resultsPath +
                    ": it is a directory; give the name of a results file"};
    throw CannotWrite{
        "cannot write " + resultsPath + ": " +
        (error.systemError != 0 ? std::strerror(error.systemError) : "not a usable file name")};
  }
}

}  // namespace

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
      throw cli::UsageError{a +
                            " is not an option of record: give PLAN.toml --results RESULTS.csv"};
    } else if (plan) {
      throw cli::UsageError{a + " is one file too many: record takes one plan"};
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

int runRecordCommand(int argc, char** argv) {
  // Made before the lock is opened, so the lock is none of the descriptors
  // a results name may reach.
  platform::SystemDevices devices{
      platform::PrinterSettings{}, {}, platform::InheritedDescriptors::openNow()};
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  RecordArguments args;
  plan::TestPlan testPlan;
  ResumedResults resumed;
  std::string historyPath;
  platform::TerminalSystem system;
  // Two sessions on one file would each write back only their own values.
  std::optional<platform::LockFile> lock;
  try {
    args = parseRecordArguments(arguments);
    // The command line's help, where record is explained with the others.
    if (args.help) return runCommandLine(argc, argv);
    const std::string planText = cli::readInputFile(args.planPath);
    testPlan = plan::readPlan(planText, args.planPath, isoDate(system.date()));
    if (testPlan.units.size() > kMostUnits)
      throw Refused{args.planPath + " has " + std::to_string(testPlan.units.size()) +
                    " units; record takes at most " + std::to_string(kMostUnits) +
                    ": give the others a plan of their own"};
    // Locked where the values go, so that a second name for the same file
    // (a symlink, another path) finds the lock too.
    const std::string place = resultsFilePlace(args.resultsPath);
    const std::string lockPath = place + ".lock";
    historyPath = plan::historyPathFor(place);
    lock.emplace(lockPath);
    if (!lock->held()) {
      std::cerr << "tvxtest: "
                << (lock->error() == EWOULDBLOCK
                        ? args.resultsPath +
                              " is being recorded by another tvxtest record: finish that one "
                              "first"
                        : "cannot lock " + args.resultsPath + " (" + lockPath +
                              "): " + std::strerror(lock->error()))
                << "\n";
      return 1;
    }
    // No file yet is a sheet to begin.
    resumed = resumeResults(testPlan, cli::readInputFileIfThere(args.resultsPath), args.resultsPath,
                            cli::readInputFileIfThere(historyPath), historyPath);
  } catch (const cli::UsageError& e) {
    std::cerr << "tvxtest: " << e.message << "\n";
    return 2;
  } catch (const Refused& e) {
    std::cerr << "tvxtest: " << e.message << "\n";
    return 2;
  } catch (const plan::PlanError& e) {
    std::cerr << "tvxtest: " << e.message << "\n";
    return 2;
  } catch (const plan::ResultsError& e) {
    std::cerr << "tvxtest: " << e.message << "\n";
    return 2;
  } catch (const CannotWrite& e) {
    std::cerr << "tvxtest: " << e.message << "\n";
    return 1;
  }

  // Nothing is written for a run that cannot go on.
  if (!terminalCanBeTaken()) return kNoTerminalStatus;
  const std::string path = args.resultsPath;
  // The history is appended to after its last whole line.
  std::uintmax_t historyBytes = resumed.history.completeBytes;
  HistoryLog history{[&system] { return system.localDateTime(); },
                     [&historyBytes, &historyPath](const plan::HistoryLine& change) {
                       const std::string bytes = (historyBytes == 0 ? plan::historyHeader() : "") +
                                                 plan::historyLineText(change);
                       try {
                         platform::appendSynced(historyPath, bytes, historyBytes);
                       } catch (const std::system_error& error) {
                         throw cli::OutputFailure{error.what()};
                       }
                       historyBytes += bytes.size();
                     }};
  Recording recording(
      std::move(resumed.result), resumed.style,
      [&devices, path](std::string_view bytes) { cli::writeFileAtomically(devices, path, bytes); },
      std::move(history));
  // Written before the terminal is taken, so a file that cannot be written
  // is told before any value is typed; a change the last run did not get
  // into the file is in it then.
  if (const std::string failure = recording.save(); !failure.empty()) {
    std::cerr << "tvxtest: " << failure << "\n";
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
