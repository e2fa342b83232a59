/*
 * Registers the plan, sheet, report and record subcommands with CLI11 and runs the one that was
 * parsed. The options are bound to the fields of one PlanCommands, so parsing has to fill it
 * before runPlanCommand reads it. The sheet and report runs check the output name first, then read
 * their inputs, build the whole result in memory and write last, so a refusal leaves the output as
 * it was. Errors of the plan and results readers become UsageError here, carrying the reader's own
 * message.
 */
#include "commands/plan_commands.h"

#include <cctype>
#include <filesystem>

#include "cli/atomic_file.h"
#include "cli/input_file.h"
#include "cli/usage_error.h"
#include "plan/plan_reading.h"
#include "plan/results_csv.h"
#include "plan/results_text.h"
#include "report/plan_summary.h"
#include "report/report_json.h"
#include "report/report_pdf.h"
#include "report/sha256.h"
#include "report/sheet_pdf.h"

namespace tvx::cli {

namespace {

// A raw string, so the quotes and line breaks of the sample need no escapes. A closing parenthesis
// directly followed by a double quote would end it early, so the sample must not contain that
// pair.
constexpr const char* kPlanFooter = R"(A plan is a TOML file for one relay:

  [relay]
  station = "Lakeport 138 kV"
  bay = "Line 4 to Harbor Way"
  model = "TVX"
  serial = "TVX-0425-1187"
  setting-group = "1"
  ct-ratio = "1200/5"       # optional, with vt-ratio: then reach-primary may
  vt-ratio = "138000/115"   # be given instead of reach

  [test]
  tester = "the tester's name"
  test-set = "three-phase test set, serial 4471"
  date = "2026-12-23"       # optional; today when absent
  voltage-limit = 150       # optional: the most the test set applies, volts

  [[unit]]                  # one for every unit to test
  name = "Zone 1 ground"
  type = "M1G"
  rated = 5
  reach = 4.2
  theta-z1 = 80
  theta-z0 = 72             # with k0; or ke-magnitude with ke-angle,
  k0 = 3.2                  # or re-rl with xe-xl
  step = 10
  current = 5               # optional: the recommended current

The unit keys are the options of `tvxtest table` without the dashes, checked
and rounded as the dialog does.)";

// Works by position alone: "12/23/2026" gives "2026", "12" and "23", joined as "2026-12-23". The
// length test keeps every substr inside the text; anything that is not ten characters long, the
// empty string included, comes back unchanged.
std::string isoDate(const std::string& mmddyyyy) {
  if (mmddyyyy.size() != 10) return mmddyyyy;
  return mmddyyyy.substr(6, 4) + "-" + mmddyyyy.substr(0, 2) + "-" + mmddyyyy.substr(3, 2);
}

// The ending of a file name in lower case: ".pdf", ".csv", ...
std::string ending(const std::string& path) {
  // Looking for the dot and the slash together finds whichever comes last, so a dot in a directory
  // name is not taken for an ending: "out.d/sheet" stops at the slash and gives "", while
  // "a/Sheet.PDF" gives ".pdf".
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return "";
  std::string out = path.substr(dot);
  // std::tolower is undefined for negative values other than EOF, and a non-ASCII byte in a file
  // name is negative where char is signed, hence the cast.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

struct ReadPlan {
  plan::TestPlan plan;
  report::SourceFile source;
};

// Parses and hashes the same text from a single read, so the digest belongs to exactly the bytes
// the plan came from, even if the file changes afterwards.
ReadPlan readPlanFile(const std::string& path, const CommandLineIo& io) {
  const std::string text = readInputFile(path);
  try {
    return {plan::readPlan(text, path, isoDate(io.today)), {path, report::sha256Hex(text)}};
  } catch (const plan::PlanError& refused) {
    throw UsageError{refused.message};
  }
}

void runPlan(const PlanCommands& c, const CommandLineIo& io) {
  const ReadPlan read = readPlanFile(c.planPath, io);
  // The summary is complete before the first character goes out, so a refused plan prints nothing
  // on io.out.
  const std::string text = report::planSummary(read.plan, c.planPath);
  io.out << text;
  // Buffered text may fail only when it is flushed, for example on a full disk. Without the flush
  // the test below could pass although the output was never written.
  io.out.flush();
  if (!io.out) throw OutputFailure{"cannot write the standard output"};
}

// An output that is one of the inputs, under its own name or through a link,
// would be read and replaced in one run: the input would be lost.
void refuseInputAsOutput(const std::string& output, const std::string& input,
                         const char* inputRole) {
  std::error_code error;
  // An output that does not exist yet sets the error code instead of throwing, and that is the
  // ordinary case: there is no input to lose, so it is let through.
  if (!std::filesystem::equivalent(output, input, error) || error) return;
  throw UsageError{"-o " + output + " is the " + inputRole + " " + input +
                   ": writing it would destroy the " + inputRole + "; give another output name"};
}

// The measured values in a results file the blank sheet would replace; 0
// for anything that is no results file.
int measuredValuesIn(const std::string& path) {
  // The error_code overload keeps a missing path from throwing; it answers false and the count is
  // 0.
  std::error_code error;
  // A device or a pipe is written to, never read first.
  if (!std::filesystem::is_regular_file(path, error)) return 0;
  try {
    const std::optional<std::string> text = readInputFileIfThere(path);
    if (!text) return 0;
    int count = 0;
    // Each comparison adds 0 or 1. A field of spaces and tabs alone counts as not measured, so a
    // sheet that was never filled in can be written again without --force.
    for (const plan::ResultsLine& line : plan::readResultsCsv(*text, path).lines)
      count += line.measured.find_first_not_of(" \t") != std::string::npos;
    return count;
  } catch (const UsageError&) {
    return 0;
  } catch (const plan::ResultsError&) {
    return 0;
  }
}

void refuseOverMeasuredValues(const std::string& output) {
  const int measured = measuredValuesIn(output);
  if (measured == 0) return;
  throw UsageError{"-o " + output + " is a results file with " + std::to_string(measured) +
                   (measured == 1 ? " measured value" : " measured values") +
                   ": the blank sheet would replace them; give another output name, or "
                   "--force to replace it"};
}

// Holds what the sheet and the report have in common; runReport adds the results file to it.
report::ReportSources sources(const report::SourceFile& plan) {
  report::ReportSources out;
  out.version = TVX_VERSION;
  out.plan = plan;
  return out;
}

void runSheet(const PlanCommands& c, const CommandLineIo& io, platform::Devices& devices) {
  // The ending picks the format, and it is already in lower case, so "SHEET.PDF" is accepted too.
  const std::string kind = ending(c.output);
  if (kind != ".pdf" && kind != ".csv")
    throw UsageError{"-o " + c.output + " is not a sheet file: use a name ending in .pdf or .csv"};
  if (c.decimalComma && kind != ".csv")
    throw UsageError{"--decimal-comma does not apply to " + c.output + ": it is for the CSV sheet"};
  refuseInputAsOutput(c.output, c.planPath, "plan");
  // Goes by the content of the existing file, not by its ending. It has to run before the write,
  // as the values would be gone afterwards.
  if (!c.force) refuseOverMeasuredValues(c.output);
  const ReadPlan read = readPlanFile(c.planPath, io);
  // The result points into read.plan, so `read` has to stay alive until the sheet is written.
  const plan::PlanResult blank = plan::blankResults(read.plan);
  if (kind == ".csv") {
    const plan::CsvStyle style =
        c.decimalComma ? plan::CsvStyle::DecimalComma : plan::CsvStyle::Comma;
    writeFileAtomically(devices, c.output, plan::resultsCsv(blank, style));
  } else {
    writeFileAtomically(devices, c.output,
                        report::sheetPdf(read.plan, blank, sources(read.source)));
  }
}

void runReport(const PlanCommands& c, const CommandLineIo& io, platform::Devices& devices) {
  const std::string kind = ending(c.output);
  if (kind != ".pdf" && kind != ".json")
    throw UsageError{"-o " + c.output +
                     " is not a report file: use a name ending in .pdf or .json"};
  refuseInputAsOutput(c.output, c.planPath, "plan");
  // The report has two inputs, and either would be lost if the output replaced it, so both are
  // compared with it.
  refuseInputAsOutput(c.output, c.results, "results file");
  const ReadPlan read = readPlanFile(c.planPath, io);
  // Kept as text because it is needed twice: for the rows and, further down, for the digest in the
  // report.
  const std::string resultsText = readInputFile(c.results);
  plan::PlanResult result;
  try {
    // Both the reading of the CSV and its matching against the plan stand inside the try, so a
    // ResultsError from either reaches the user as a UsageError.
    result =
        plan::assessResults(read.plan, plan::readResultsCsv(resultsText, c.results), c.results);
  } catch (const plan::ResultsError& refused) {
    throw UsageError{refused.message};
  }
  report::ReportSources from = sources(read.source);
  from.results = report::SourceFile{c.results, report::sha256Hex(resultsText)};
  // Only two endings got past the check at the top, so the else branch is the PDF.
  if (kind == ".json") {
    writeFileAtomically(devices, c.output, report::reportJson(read.plan, result, from));
  } else {
    writeFileAtomically(devices, c.output, report::reportPdf(read.plan, result, from));
  }
}

// CLI11 keeps references to the bound fields and fills them while parsing, so `c` must outlive the
// parse. The returned pointer is owned by `program` and is kept so that runPlanCommand can ask
// whether this subcommand was given.
void addPlan(CLI::App& program, PlanCommands& c) {
  c.plan = program.add_subcommand("plan", "check a test plan and show what it gives per unit");
  c.plan->footer(kPlanFooter);
  c.plan->add_option("plan", c.planPath, "the test plan, a TOML file")
      ->required()
      ->type_name("PLAN.toml");
}

void addSheet(CLI::App& program, PlanCommands& c) {
  c.sheet = program.add_subcommand("sheet", "write the blank test sheets of a plan");
  c.sheet->footer(
      "A PDF has a page per unit with the relay's identity, the settings, the table with an "
      "empty measured column and the R-X diagram; a CSV has the header "
      "unit,alpha,beta,nominal,low,high,measured and a line per table row, the values as "
      "printed. Fill in the measured column (the operate voltage in volts, empty for a row not "
      "tested) and give it to `tvxtest report --results`.");
  c.sheet->add_option("plan", c.planPath, "the test plan, a TOML file")
      ->required()
      ->type_name("PLAN.toml");
  // The report subcommand binds its output to this same field, and all four share planPath, so
  // what the fields mean follows from the subcommand that was parsed.
  c.sheet->add_option("-o,--output", c.output, "the sheet to write: FILE.pdf or FILE.csv")
      ->required()
      ->type_name("FILE");
  // The parser takes this flag with either ending; runSheet refuses it for a PDF once the output
  // name is known.
  c.sheet->add_flag("--decimal-comma", c.decimalComma,
                    "CSV with ; between fields and decimal commas, for spreadsheets in such "
                    "locales");
  c.sheet->add_flag("--force", c.force,
                    "replace FILE even when it is a results file holding measured values");
}

void addReport(CLI::App& program, PlanCommands& c) {
  c.report = program.add_subcommand("report", "assess measured values and write the test report");
  c.report->footer(
      "Every row passes when low <= measured <= high with the range as printed; a unit passes "
      "when every tested row passes and at least one was tested; the plan passes when every "
      "unit passes. A results row for a unit or an angle the plan does not have, or whose "
      "printed values differ from the plan's, is refused with its line and nothing is written.");
  c.report->add_option("plan", c.planPath, "the test plan, a TOML file")
      ->required()
      ->type_name("PLAN.toml");
  c.report->add_option("--results", c.results, "the sheet's CSV with the measured column filled in")
      ->required()
      ->type_name("RESULTS.csv");
  c.report->add_option("-o,--output", c.output, "the report to write: FILE.pdf or FILE.json")
      ->required()
      ->type_name("FILE");
}

// Declares the options for parsing and help only; running it through runPlanCommand ends in a
// UsageError.
void addRecord(CLI::App& program, PlanCommands& c) {
  c.record = program.add_subcommand("record", "record the measured values at the test bench");
  c.record->footer(
      "Takes the terminal, as the interactive program does. For each unit of the plan, every "
      "operate voltage typed is checked, saved in RESULTS.csv at once and assessed on the "
      "screen. A run that ends in any way restarts with every stored value in place; "
      "RESULTS.csv is the sheet's CSV that `tvxtest report --results` reads, made when it is "
      "not there. While a session runs, RESULTS.csv.lock beside the file keeps a second one "
      "off it.\n\nExit status: 0 left, 1 the results file cannot be used (another session has "
      "it, or it cannot be written), 2 refused (the command line, the plan, the results file, "
      "no terminal).\n\nExample:\n  tvxtest record lakeport-4.toml --results results.csv");
  c.record->add_option("plan", c.planPath, "the test plan, a TOML file")
      ->required()
      ->type_name("PLAN.toml");
  c.record->add_option("--results", c.results, "the results file the values go to")
      ->required()
      ->type_name("RESULTS.csv");
}

}  // namespace

// `wanted` is asked for each name, and a subcommand it turns down is not registered, so its
// pointer in `c` is left as it was.
void addPlanCommands(CLI::App& program, PlanCommands& c,
                     const std::function<bool(std::string_view)>& wanted) {
  if (wanted("plan")) addPlan(program, c);
  if (wanted("sheet")) addSheet(program, c);
  if (wanted("report")) addReport(program, c);
  if (wanted("record")) addRecord(program, c);
}

void runPlanCommand(const PlanCommands& c, const CommandLineIo& io, platform::Devices& devices) {
  if (parsed(c.plan)) runPlan(c, io);
  if (parsed(c.sheet)) runSheet(c, io, devices);
  if (parsed(c.report)) runReport(c, io, devices);
  // The message repeats the given paths in a full command line, so the user can start the session
  // from it.
  if (parsed(c.record))
    throw UsageError{"record takes the terminal and is no batch command: start it as " +
                     ("tvxtest record " + c.planPath) + " --results " + c.results +
                     " on the terminal"};
}

}  // namespace tvx::cli
