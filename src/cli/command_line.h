#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "record/record_command.h"

namespace tvx {

// Started with arguments, the program is a command-line tool; without, it
// is the interactive program.
bool hasCommandLineArguments(int argc);

// Carries out `tvxtest table|range|plot|plan|sheet|report ...` (or --help,
// --version) with the process's standard streams and today's date, and
// starts `tvxtest record ...` on the terminal (record::runRecordCommand,
// whose status it returns). Returns the exit status: 0 done, 1 an output
// could not be written (nothing partial is left), 2 the command line was
// refused (one line on standard error, nothing written).
int runCommandLine(int argc, char** argv);

namespace cli {

struct CommandLineIo {
  std::ostream& out;
  std::ostream& err;
  // The date of a table's first line, "mm-dd-yyyy".
  std::string today;
  // Whether `out` is a terminal that shows UTF-8: a text table written there
  // is in UTF-8 unless --encoding says otherwise.
  bool utf8Terminal = false;
  // What a plan or results file named "-" is read from; none, and "-" is
  // refused.
  std::istream* in = nullptr;
};

// The same with the arguments after the program name and the given streams;
// table and plot write their -o files through `devices`.
int runCommandLine(const std::vector<std::string>& arguments, const CommandLineIo& io,
                   platform::Devices& devices);

// `record`'s options (`arguments` are those after the program name, record
// first) as the argument library parses them, once its own check has passed;
// nothing when the help is asked for, which is shown with the others'.
// Throws core::Failure (Refused).
std::optional<record::RecordOptions> recordOptions(const std::vector<std::string>& arguments);

}  // namespace cli
}  // namespace tvx
