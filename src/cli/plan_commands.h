#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argument_library.h"
#include "cli/command_line.h"
#include "cli/command_options.h"
#include "platform/devices.h"

namespace tvx::cli {

// What `plan`, `sheet`, `report` and `record` take from the command line.
// `record` is listed and explained with the others, but it takes the
// terminal: the process's command line starts it (recordOptions), the batch
// one given other streams refuses it.
struct PlanCommands {
  CLI::App* plan = nullptr;
  CLI::App* sheet = nullptr;
  CLI::App* report = nullptr;
  CLI::App* record = nullptr;
  std::string planPath;
  std::string output;
  std::string results;
  TextOption sheetFormat, reportFormat;
  std::vector<std::string> previous;  // earlier reports, for report
  std::string asFound;                // readings before adjusting, for report
  bool decimalComma = false;
  bool force = false;

  bool parsed() const {
    return cli::parsed(plan) || cli::parsed(sheet) || cli::parsed(report) || cli::parsed(record);
  }
};

// Adds those of the four commands that `wanted` names; `commands` receives
// what is parsed and must outlive the parse.
void addPlanCommands(CLI::App& program, PlanCommands& commands,
                     const std::function<bool(std::string_view)>& wanted);

// Carries out the one that was parsed.
// Throws core::Failure: Refused for a plan or results file refused, a wrong
// output name, or `record`, which is no batch command; Failed for an output
// that cannot be written.
void runPlanCommand(const PlanCommands& commands, const CommandLineIo& io,
                    platform::Devices& devices);

}  // namespace tvx::cli
