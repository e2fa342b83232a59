#include "cli/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "cli/argument_check.h"
#include "cli/argument_library.h"
#include "cli/command_options.h"
#include "cli/help_text.h"
#include "cli/output_delivery.h"
#include "cli/output_form.h"
#include "cli/plan_commands.h"
#include "cli/plot_picture.h"
#include "cli/setting_refusals.h"
#include "core/failure.h"
#include "core/measuring_unit.h"
#include "formats/range_report.h"
#include "formats/table_data.h"
#include "formats/table_text.h"
#include "platform/cp437.h"
#include "platform/devices/system_devices.h"
#include "platform/shown_name.h"
#include "platform/terminal/terminal_system.h"
#include "platform/terminal/utf8_locale.h"
#include "record/record_command.h"
#include "tables/table_rows.h"

namespace tvx {

bool hasCommandLineArguments(int argc) { return argc > 1; }

namespace {

constexpr const char* kProgramName = "tvxtest";

// The one place where a command's failure becomes what the caller sees:
// its line on standard error and its exit status.
int reportFailure(const core::Failure& failure, std::ostream& err) {
  err << kProgramName << ": " << platform::safeMessage(failure.message) << "\n";
  return static_cast<int>(failure.status);
}

}  // namespace

namespace cli {

std::optional<record::RecordOptions> recordOptions(const std::vector<std::string>& arguments) {
  if (checkRecordArguments({arguments.begin() + 1, arguments.end()})) return std::nullopt;
  CLI::App program{"", kProgramName};
  PlanCommands commands;
  addPlanCommands(program, commands, [](std::string_view name) { return name == "record"; });
  std::vector<const char*> argv{kProgramName};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  try {
    program.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError&) {
    throw core::Failure{core::ExitStatus::Refused,
                        "the command line is not understood: tvxtest record --help lists what "
                        "it takes"};
  }
  return record::RecordOptions{commands.planPath, commands.results};
}

}  // namespace cli

namespace {

// Code page 437 would show as replacement characters on such a terminal.
// The characters are chosen as the interactive program chooses them; the
// rest of the locale stays "C", so numbers keep their decimal point.
bool standardOutputIsUtf8Terminal() {
  return isatty(STDOUT_FILENO) != 0 && platform::useUtf8Locale();
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The bench recorder takes the terminal: none of the batch tools' set-up
  // (their devices, which ignore SIGPIPE, their calendar and locale) comes
  // before its own. Its help is shown as theirs is, below.
  if (!arguments.empty() && arguments[0] == "record") {
    try {
      if (const std::optional<record::RecordOptions> options = cli::recordOptions(arguments))
        return record::runRecordCommand(*options);
    } catch (const core::Failure& failure) {
      return reportFailure(failure, std::cerr);
    }
  }
  // The interactive program's own calendar, as its file tables use it.
  platform::TerminalSystem system;
  // Taken first, so that only descriptors the caller gave can be named.
  platform::SystemDevices devices{
      platform::PrinterSettings{}, {}, platform::InheritedDescriptors::openNow()};
  return cli::runCommandLine(
      arguments, {std::cout, std::cerr, system.date(), standardOutputIsUtf8Terminal(), &std::cin},
      devices);
}

namespace cli {

namespace {

constexpr const char* kProgramFooter =
    R"(Without arguments tvxtest is the interactive program. table, range and plot
take the unit and its settings as options; plan, sheet, report and record
take a test plan file with the settings of every unit. record, like the
interactive program, takes the terminal. `tvxtest COMMAND --help` lists the
options.

Examples:
  tvxtest table M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15 \
    -o m1.txt
  tvxtest range M1G --rated 1 --reach 2 --theta-z1 75 --theta-z0 70 --k0 3.2 \
    --tau 90
  tvxtest plot M4 --rated 5 --direction forward --reach 5 --offset 0.2 \
    --theta-z1 75 --tau 90 --step 15 -o m4.png
  tvxtest sheet lakeport-4.toml -o sheet.csv
  tvxtest report lakeport-4.toml --results sheet.csv -o report.pdf
  tvxtest record lakeport-4.toml --results sheet.csv

Exit status: 0 done, 1 the output could not be written (or, for range, the
test current is not acceptable), 2 the command line was refused.)";

CheckedSettings checkedSettings(const Invocation& in) {
  const std::optional<MeasuringUnit> unit = parseUnitName(in.unit);
  if (!unit) {
    throw core::Failure{core::ExitStatus::Refused,
                        "unit " + platform::shownName(in.unit) +
                            " is not known: use M1, MT/M3, M4, MOB, M1G, MTG/M3G or M4G"};
  }
  return settingsFromOptions(*unit, in.settingTexts(), in.command);
}

void deliver(const Invocation& in, const CommandLineIo& io, platform::Devices& devices,
             std::string_view bytes) {
  deliverOutput(in.output.given() ? in.output.text : std::string(kStandardStream), io.out, devices,
                bytes);
}

void runTable(Invocation& in, const CommandLineIo& io, platform::Devices& devices) {
  readOutputOptions(in);
  if (in.encoding.given() && in.format != "text") {
    throw core::Failure{core::ExitStatus::Refused, "--encoding " + in.encoding.text +
                                                       " does not apply to --format " + in.format +
                                                       ": csv and json are always ASCII"};
  }
  if (in.formatText.given() && in.output.given())
    refuseFormatAgainstName(in.output.text, in.format);
  const CheckedSettings checked = checkedSettings(in);
  std::string bytes;
  if (in.format == "text") {
    const bool toStandardOutput = !in.output.given() || in.output.text == kStandardStream;
    const bool utf8 =
        in.encoding.given() ? in.encoding.text == "utf-8" : toStandardOutput && io.utf8Terminal;
    bytes = formats::tableFileText(checked.settings, io.today);
    if (utf8) bytes = platform::printTextToUtf8(bytes);
  } else {
    const TestTable table{buildTableRows(checked.settings)};
    bytes =
        in.format == "csv" ? formats::tableCsv(checked, table) : formats::tableJson(checked, table);
  }
  deliver(in, io, devices, bytes);
}

void runRange(const Invocation& in, const CommandLineIo& io, platform::Devices& devices) {
  const CheckedSettings checked = checkedSettings(in);
  deliver(in, io, devices, formats::rangeReport(checked));
  if (checked.currentRefusal)
    throw core::Failure{core::ExitStatus::Failed, refusalText(*checked.currentRefusal)};
}

void runPlot(Invocation& in, const CommandLineIo& io, platform::Devices& devices) {
  readOutputOptions(in);
  const std::string kind =
      outputForm(in.output.text, in.formatText.value(), {"png", "svg"}, "picture");
  const CheckedSettings checked = checkedSettings(in);
  const PlotPicture picture = drawPlot(checked.settings, in.mode);
  deliver(
      in, io, devices,
      kind == "png" ? plotPng(picture, in.output.text) : plotSvg(picture, checked.settings.tau));
}

// The commands, in the order the help lists them.
constexpr std::string_view kCommandNames[] = {"table", "range",  "plot",  "plan",
                                              "sheet", "report", "record"};

// The program's command line: the commands it knows, with the options of
// those this run may need, and what the argument library parsed.
class Commands {
 public:
  explicit Commands(const std::vector<std::string>& arguments);
  Commands(const Commands&) = delete;
  Commands& operator=(const Commands&) = delete;

  // Without a command only --help and --version mean anything; the argument
  // library would name neither a wrong option nor words after the version.
  // Throws core::Failure (Refused) for a first word that is no command and
  // for anything else there.
  void refuseWhatNamesNoCommand() const;
  // Checks the named command's words in the program's own words, then parses
  // them. Throws CLI::Success for --help and --version, core::Failure
  // (Refused) for a command line that is not taken.
  void parse();
  // Help and version text, wrapped to the terminal's 80 columns; a failed
  // write is a failure like that of any other output.
  int writeHelp(const CLI::Success& done, const CommandLineIo& io) const;
  // Carries out the parsed command. Throws core::Failure.
  void run(const CommandLineIo& io, platform::Devices& devices);

 private:
  bool anyParsed() const {
    return parsed(table_.app) || parsed(range_.app) || parsed(plot_.app) || plans_.parsed();
  }

  const std::vector<std::string>& arguments_;
  // Whether the first word is a word, not an option, and so names a command.
  bool startsWithWord_;
  CLI::App program_;
  Invocation table_{Command::Table};
  Invocation range_{Command::Range};
  Invocation plot_{Command::Plot};
  PlanCommands plans_;
};

Commands::Commands(const std::vector<std::string>& arguments)
    : arguments_(arguments),
      startsWithWord_(!arguments.empty() && !arguments[0].empty() && arguments[0].front() != '-'),
      program_(
          "Test voltages, test-current ranges and characteristic plots for the distance units "
          "of the TVX relay.",
          kProgramName) {
  program_.set_version_flag("--version", std::string(kProgramName) + " " + TVX_VERSION);
  program_.require_subcommand(1);
  program_.footer(kProgramFooter);
  // Only the command named first gets its options built: building those of
  // all seven costs a table's run a fifth of its time. Without a command
  // name (help, version, a mistake) all are built, so that help lists them.
  const bool namesACommand =
      startsWithWord_ && std::find(std::begin(kCommandNames), std::end(kCommandNames),
                                   arguments[0]) != std::end(kCommandNames);
  const auto wanted = [&](std::string_view name) { return !namesACommand || arguments[0] == name; };
  if (wanted("table")) addCommand(program_, table_);
  if (wanted("range")) addCommand(program_, range_);
  if (wanted("plot")) addCommand(program_, plot_);
  addPlanCommands(program_, plans_, wanted);
}

void Commands::refuseWhatNamesNoCommand() const {
  const auto refuse = [](std::string message) {
    return core::Failure{core::ExitStatus::Refused, std::move(message)};
  };
  if (startsWithWord_ &&
      program_.get_subcommands([&](const CLI::App* c) { return c->get_name() == arguments_[0]; })
          .empty()) {
    throw refuse(platform::shownName(arguments_[0]) +
                 " is not a command: use table, range, plot, plan, sheet, report or record");
  }
  const bool startsWithOption =
      !arguments_.empty() && arguments_[0].size() > 1 && arguments_[0].front() == '-';
  if (!startsWithOption) return;
  if (arguments_[0] == "--version" && arguments_.size() > 1) {
    throw refuse(platform::shownName(arguments_[1]) +
                 " is not expected here: --version takes nothing more");
  }
  if (arguments_[0] != "--" && arguments_[0] != "--version" && arguments_[0] != "--help" &&
      arguments_[0] != "-h") {
    throw refuse(platform::shownName(arguments_[0]) +
                 " is not an option of tvxtest: give a command (table, range, plot, plan, sheet, "
                 "report or record), --help or --version");
  }
}

void Commands::parse() {
  std::vector<const char*> argv{kProgramName};
  for (const std::string& a : arguments_) argv.push_back(a.c_str());
  if (startsWithWord_) {
    checkArguments(*program_.get_subcommand(arguments_[0]),
                   {arguments_.begin() + 1, arguments_.end()});
  }
  try {
    program_.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::Success&) {
    throw;
  } catch (const CLI::ParseError&) {
    throw core::Failure{core::ExitStatus::Refused,
                        !anyParsed() ? "a command is required: table, range, plot, plan, sheet, "
                                       "report or record"
                                     : "the command line is not understood: tvxtest " +
                                           arguments_[0] + " --help lists what it takes"};
  }
}

int Commands::writeHelp(const CLI::Success& done, const CommandLineIo& io) const {
  std::ostringstream text;
  const int status = program_.exit(done, text, text);
  const std::string wrapped = wrappedHelp(text.str());
  io.out.write(wrapped.data(), static_cast<std::streamsize>(wrapped.size()));
  io.out.flush();
  if (!io.out) {
    io.err << kProgramName << ": cannot write the standard output\n";
    return 1;
  }
  return status;
}

void Commands::run(const CommandLineIo& io, platform::Devices& devices) {
  if (parsed(table_.app)) runTable(table_, io, devices);
  if (parsed(range_.app)) runRange(range_, io, devices);
  if (parsed(plot_.app)) runPlot(plot_, io, devices);
  if (plans_.parsed()) runPlanCommand(plans_, io, devices);
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, const CommandLineIo& io,
                   platform::Devices& devices) {
  Commands commands(arguments);
  try {
    commands.refuseWhatNamesNoCommand();
    try {
      commands.parse();
    } catch (const CLI::Success& done) {  // --help, --version
      return commands.writeHelp(done, io);
    }
    commands.run(io, devices);
    return 0;
  } catch (const core::Failure& failure) {
    return reportFailure(failure, io.err);
  }
}

}  // namespace cli
}  // namespace tvx
