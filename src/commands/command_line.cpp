/*
 * Runs the batch commands. The outer runCommandLine gathers the process's streams, date and
 * devices; the inner one works only on what it is given. It builds the needed commands, refuses a
 * wrong first word itself, checks and parses the arguments, then runs the parsed command. table,
 * range and plot each turn their options into CheckedSettings, produce the bytes and pass them to
 * deliver, while the other commands go to runPlanCommand. Exceptions of the types caught here
 * become one line on the error stream and an exit status.
 */
#include "commands/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <clocale>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "cli/argument_check.h"
#include "cli/atomic_file.h"
#include "cli/command_options.h"
#include "cli/help_text.h"
#include "cli/output_delivery.h"
#include "cli/output_form.h"
#include "cli/plot_picture.h"
#include "cli/plot_svg.h"
#include "cli/range_report.h"
#include "cli/setting_refusals.h"
#include "cli/usage_error.h"
#include "commands/plan_commands.h"
#include "core/measuring_unit.h"
#include "formats/table_data.h"
#include "formats/table_text.h"
#include "platform/devices/system_devices.h"
#include "platform/print_text_utf8.h"
#include "platform/shown_name.h"
#include "platform/terminal/terminal_system.h"
#include "platform/terminal/utf8_locale.h"
#include "tables/table_rows.h"

namespace tvx {

// argv[0] is the program's own name, so a count of 1 means that nothing was typed after it.
bool hasCommandLineArguments(int argc) { return argc > 1; }

namespace {

// Code page 437 would show as replacement characters on such a terminal.
// The characters are chosen as the interactive program chooses them; the
// rest of the locale stays "C", so numbers keep their decimal point.
bool standardOutputIsUtf8Terminal() {
  // The terminal test comes first, so the locale is left alone when the output is a file or a
  // pipe.
  return isatty(STDOUT_FILENO) != 0 && platform::useUtf8Locale();
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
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

constexpr const char* kProgramName = "tvxtest";

// A raw string, so the backslashes and line breaks of the examples reach the help text as typed.
// The commands and exit statuses named here are plain text and must be kept in step with the code
// by hand.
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

// The unit name is settled first, because which settings are required or refused depends on the
// unit.
CheckedSettings checkedSettings(const Invocation& in) {
  const std::optional<MeasuringUnit> unit = parseUnitName(in.unit);
  if (!unit) {
    throw UsageError{"unit " + platform::shownName(in.unit) +
                     " is not known: use M1, MT/M3, M4, MOB, M1G, MTG/M3G or M4G"};
  }
  return settingsFromOptions(*unit, in.settingTexts(), in.command);
}

// Without an output option the bytes go to the standard stream, just as if its name had been
// given.
void deliver(const Invocation& in, const CommandLineIo& io, platform::Devices& devices,
             std::string_view bytes) {
  deliverOutput(in.output.given() ? in.output.text : std::string(kStandardStream), io.out, devices,
                bytes);
}

// Options that contradict each other are refused before the settings are checked, and the bytes
// are complete before deliver is called, so a refusal leaves no output behind.
void runTable(Invocation& in, const CommandLineIo& io, platform::Devices& devices) {
  readOutputOptions(in);
  if (in.encoding.given() && in.format != "text") {
    throw UsageError{"--encoding " + in.encoding.text + " does not apply to --format " + in.format +
                     ": csv and json are always ASCII"};
  }
  // Only an explicit format can clash with the output name, so the check needs both options.
  if (in.formatText.given() && in.output.given())
    refuseFormatAgainstName(in.output.text, in.format);
  const CheckedSettings checked = checkedSettings(in);
  std::string bytes;
  if (in.format == "text") {
    const bool toStandardOutput = !in.output.given() || in.output.text == kStandardStream;
    // A given encoding decides alone. Otherwise UTF-8 is used only for standard output on a UTF-8
    // terminal; a table sent to a named file or a pipe keeps code page 437.
    const bool utf8 =
        in.encoding.given() ? in.encoding.text == "utf-8" : toStandardOutput && io.utf8Terminal;
    bytes = formats::tableFileText(checked.settings, io.today);
    // The table is always made in code page 437 first and converted as a whole, so both encodings
    // share one writer.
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
  // The report goes out before the refusal is thrown, so the user gets the ranges even when the
  // test current is not acceptable and the status is 1.
  deliver(in, io, devices, rangeReport(checked));
  if (checked.currentRefusal) throw NotAcceptable{refusalText(*checked.currentRefusal)};
}

void runPlot(Invocation& in, const CommandLineIo& io, platform::Devices& devices) {
  readOutputOptions(in);
  // The picture kind is settled before the settings are checked and the plot is drawn, so an
  // unsuitable output name costs no drawing.
  const std::string kind =
      outputForm(in.output.text, in.formatText.value(), {"png", "svg"}, "picture");
  const CheckedSettings checked = checkedSettings(in);
  const PlotPicture picture = drawPlot(checked.settings, in.mode);
  deliver(
      in, io, devices,
      kind == "png" ? plotPng(picture, in.output.text) : plotSvg(picture, checked.settings.tau));
}

// Help and version text, wrapped to the terminal's 80 columns; a failed
// write is a failure like that of any other output.
constexpr std::string_view kCommandNames[] = {"table", "range",  "plot",  "plan",
                                              "sheet", "report", "record"};

int writeHelp(const CLI::App& program, const CLI::Success& done, const CommandLineIo& io) {
  std::ostringstream text;
  // Both of the library's streams lead into the same buffer, so that the text can be wrapped
  // before any of it is written.
  const int status = program.exit(done, text, text);
  const std::string wrapped = wrappedHelp(text.str());
  io.out.write(wrapped.data(), static_cast<std::streamsize>(wrapped.size()));
  // A buffered write may fail only when it is flushed, so the stream is tested after the flush.
  io.out.flush();
  if (!io.out) {
    io.err << kProgramName << ": cannot write the standard output\n";
    return 1;
  }
  return status;
}

}  // namespace

// Returns the exit status: 0 when done, 2 for a UsageError or a command line refused here, 1 for
// NotAcceptable or OutputFailure. The order matters: the commands must exist before the first word
// is looked up, and checkArguments must run before the parse for its more exact messages to win.
int runCommandLine(const std::vector<std::string>& arguments, const CommandLineIo& io,
                   platform::Devices& devices) {
  CLI::App program{
      "Test voltages, test-current ranges and characteristic plots for the distance units "
      "of the TVX relay.",
      kProgramName};
  program.set_version_flag("--version", std::string(kProgramName) + " " + TVX_VERSION);
  program.require_subcommand(1);
  program.footer(kProgramFooter);
  // An empty first argument counts neither as a word nor as an option and is left to the parser.
  const bool startsWithWord =
      !arguments.empty() && !arguments[0].empty() && arguments[0].front() != '-';
  // Only the command named first gets its options built: building those of
  // all seven costs a table's run a fifth of its time. Without a command
  // name (help, version, a mistake) all are built, so that help lists them.
  const bool namesACommand =
      startsWithWord && std::find(std::begin(kCommandNames), std::end(kCommandNames),
                                  arguments[0]) != std::end(kCommandNames);
  // With "plot" first only plot is built; with "plto" or "--help" first every command is.
  const auto wanted = [&](std::string_view name) { return !namesACommand || arguments[0] == name; };
  Invocation table{Command::Table};
  Invocation range{Command::Range};
  Invocation plot{Command::Plot};
  if (wanted("table")) addCommand(program, table);
  if (wanted("range")) addCommand(program, range);
  if (wanted("plot")) addCommand(program, plot);
  PlanCommands plans;
  addPlanCommands(program, plans, wanted);
  // Looks the word up among the commands actually built, which also ensures that get_subcommand
  // finds it further down.
  if (startsWithWord &&
      program.get_subcommands([&](const CLI::App* c) { return c->get_name() == arguments[0]; })
          .empty()) {
    io.err << kProgramName << ": " << platform::shownName(arguments[0])
           << " is not a command: use table, range, plot, plan, sheet, report or record\n";
    return 2;
  }

  // Without a command only --help and --version mean anything; the argument
  // library would name neither a wrong option nor words after the version.
  const bool startsWithOption =
      !arguments.empty() && arguments[0].size() > 1 && arguments[0].front() == '-';
  // A lone --version passes this test and is answered through the parser.
  if (startsWithOption && arguments[0] == "--version" && arguments.size() > 1) {
    io.err << kProgramName << ": " << platform::shownName(arguments[1])
           << " is not expected here: --version takes nothing more\n";
    return 2;
  }
  // "--" and the help and version options go on to the parser; any other leading option is refused
  // here by name.
  if (startsWithOption && arguments[0] != "--" && arguments[0] != "--version" &&
      arguments[0] != "--help" && arguments[0] != "-h") {
    io.err << kProgramName << ": " << platform::shownName(arguments[0])
           << " is not an option of tvxtest: give a command (table, range, plot, plan, sheet, "
              "report or record), --help or --version\n";
    return 2;
  }

  // The pointers borrow the text of arguments, which must stay unchanged until the parse is over.
  // The program name takes the place of argv[0], which the parser does not treat as an argument.
  std::vector<const char*> argv{kProgramName};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  try {
    if (startsWithWord) {
      const CLI::App* command = program.get_subcommand(arguments[0]);
      // Only the words after the command name are passed, since the name itself has already been
      // matched.
      checkArguments(*command, {arguments.begin() + 1, arguments.end()});
    }
    // Help and version requests also leave the parse as exceptions. CLI::Success derives from
    // CLI::ParseError, so its handler must stand before the one for ParseError, or help would be
    // reported as a mistake.
    program.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::Success& done) {  // --help, --version
    return writeHelp(program, done, io);
  } catch (const UsageError& refused) {
    io.err << kProgramName << ": " << platform::safeMessage(refused.message) << "\n";
    return 2;
  } catch (const CLI::ParseError&) {
    // The second wording reads arguments[0], which is there because a command can only have been
    // parsed from at least one argument.
    const bool noCommand =
        !parsed(table.app) && !parsed(range.app) && !parsed(plot.app) && !plans.parsed();
    io.err << kProgramName << ": "
           << (noCommand
                   ? "a command is required: table, range, plot, plan, sheet, report or record"
                   : "the command line is not understood: tvxtest " + arguments[0] +
                         " --help lists what it takes")
           << "\n";
    return 2;
  }

  // require_subcommand(1) lets just one command through the parse, so one of these branches runs.
  try {
    if (parsed(table.app)) runTable(table, io, devices);
    if (parsed(range.app)) runRange(range, io, devices);
    if (parsed(plot.app)) runPlot(plot, io, devices);
    if (plans.parsed()) runPlanCommand(plans, io, devices);
    return 0;
  } catch (const UsageError& refused) {
    io.err << kProgramName << ": " << platform::safeMessage(refused.message) << "\n";
    return 2;
  } catch (const NotAcceptable& refused) {
    // The report has already been delivered at this point; only the reason is added on the error
    // stream.
    io.err << kProgramName << ": " << platform::safeMessage(refused.message) << "\n";
    return 1;
  } catch (const OutputFailure& failure) {
    io.err << kProgramName << ": " << platform::safeMessage(failure.message) << "\n";
    return 1;
  }
}

}  // namespace cli
}  // namespace tvx
