/*
 * Builds the command-line definitions of plan, sheet, report and record, and runs the first three
 * as batch commands. addPlanCommands binds the options to a PlanCommands, the parse fills it, and
 * runPlanCommand then picks the run function of the command that was parsed. Each run reads the
 * plan, computes a result from it and sends the finished bytes out as its last step; sheet and
 * report first check the output name against the inputs, so that a refusal leaves the files as
 * they were. Files that go into a report are kept with the SHA-256 of the text that was parsed.
 * The record command is refused here, since it needs the terminal.
 */
#include "cli/plan_commands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "cli/output_delivery.h"
#include "cli/output_form.h"
#include "core/failure.h"
#include "core/history_changes.h"
#include "formats/plan_reading.h"
#include "formats/previous_visit.h"
#include "formats/results_csv.h"
#include "formats/results_history.h"
#include "formats/results_refusals.h"
#include "formats/results_text.h"
#include "platform/devices/file_access.h"
#include "platform/devices/input_file.h"
#include "platform/shown_name.h"
#include "report/plan_summary.h"
#include "report/report_json.h"
#include "report/report_pdf.h"
#include "report/sha256.h"
#include "report/sheet_pdf.h"

namespace tvx::cli {

namespace {

// Printed as the footer of the plan command's help. The raw string keeps its line breaks and
// quotes as they stand, so the sample can be copied into a plan file; a change to the plan's keys
// has to be repeated here by hand.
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
  test-angles = [5.1, 45.1, 75.1]  # optional: the rows required, by alpha
  loops = ["A-G", "B-G"]    # optional: the fault loops, one when absent
  check = true              # optional: go/no-go shots at 3 % (check-margin)
  timer = 0.30              # optional: the zone timer, seconds, timed at
  time-tolerance = "2 % + 10 ms"  # 0.5 of the reach (time-shot); the parts
                            # summed, or "2 % or 10 ms, the larger"

The unit keys are the options of `tvxtest table` without the dashes, checked
and rounded as the dialog does. Without test-angles a unit requires every
testable row: it PASSes when all of them passed, FAILs when any tested row
failed, and is INCOMPLETE otherwise.)";

constexpr const char* kPlanHelp = "the test plan, a TOML file, or - (standard input)";

// Rearranges by position: "12/23/2026" becomes "2026-12-23". Text that is not ten characters long
// comes back unchanged, and the separators are not looked at.
std::string isoDate(const std::string& mmddyyyy) {
  if (mmddyyyy.size() != 10) return mmddyyyy;
  return mmddyyyy.substr(6, 4) + "-" + mmddyyyy.substr(0, 2) + "-" + mmddyyyy.substr(3, 2);
}

// Reads a plan or results input, where "-" stands for the standard input. A null io.in means the
// caller offers no standard input: "-" is then refused before any read, while ordinary paths still
// work through readInputFile.
std::string readInput(const std::string& path, const CommandLineIo& io, platform::InputKind kind) {
  if (path == kStandardStream && io.in == nullptr)
    throw core::Failure{core::ExitStatus::Refused,
                        "- names the standard input, which this command cannot read"};
  return io.in != nullptr ? platform::readNamedInput(path, kind, *io.in)
                          : platform::readInputFile(path, kind);
}

// A parsed plan together with the name and digest of the text it came from, so that a sheet or
// report can say which plan it was made from.
struct ReadPlan {
  core::TestPlan plan;
  formats::SourceFile source;
};

// The text is read once, and both the parser and the digest take that same copy. This matters for
// the standard input, which cannot be read again, and for a file that might change between two
// reads.
ReadPlan readPlanFile(const std::string& path, const CommandLineIo& io) {
  const std::string text = readInput(path, io, platform::InputKind::Plan);
  const std::string name = platform::inputName(path);
  // Today's date goes along in ISO form, the form the plan's own date has, for a plan that gives
  // none.
  return {formats::readPlan(text, name, isoDate(io.today)), {name, report::sha256Hex(text)}};
}

void runPlan(const PlanCommands& c, const CommandLineIo& io) {
  const ReadPlan read = readPlanFile(c.planPath, io);
  const std::string text = report::planSummary(read.plan, platform::inputName(c.planPath));
  io.out << text;
  io.out.flush();
  // The stream's state is tested after the flush, so that output lost to a full disk or a closed
  // pipe ends as a failure and not as success.
  if (!io.out) throw core::Failure{core::ExitStatus::Failed, "cannot write the standard output"};
}

// An output that is one of the inputs, under its own name or through a link,
// would be read and replaced in one run: the input would be lost.
void refuseInputAsOutput(const std::string& output, const std::string& input,
                         const char* inputRole) {
  // The standard streams are no files on disk, so there is nothing to compare or to overwrite.
  if (output == kStandardStream || input == kStandardStream) return;
  std::error_code error;
  // Compares the files themselves, not the spelling of the paths, so "./plan.toml" and "plan.toml"
  // match. An output that does not exist yet gives false or an error, and either lets the command
  // go on.
  if (!std::filesystem::equivalent(output, input, error) || error) return;
  throw core::Failure{core::ExitStatus::Refused, "-o " + platform::shownName(output) + " is the " +
                                                     inputRole + " " + platform::shownName(input) +
                                                     ": writing it would destroy the " + inputRole +
                                                     "; give another output name"};
}

// The measured values in a results file the blank sheet would replace; 0
// for anything that is no results file.
int measuredValuesIn(const std::string& path) {
  if (path == kStandardStream) return 0;
  std::error_code error;
  // A device or a pipe is written to, never read first.
  if (!std::filesystem::is_regular_file(path, error)) return 0;
  try {
    // The file may vanish after the check above; it then counts as holding nothing.
    const std::optional<std::string> text =
        platform::readInputFileIfThere(path, platform::InputKind::Results);
    if (!text) return 0;
    int count = 0;
    // The comparison adds 1 for a line whose measured field has more than blanks and tabs: fields
    // "66.4", "" and "  " together count 1. The text is not checked to be a number here.
    for (const formats::ResultsLine& line : formats::readResultsCsv(*text, path).lines)
      count += line.measured.find_first_not_of(" \t") != std::string::npos;
    return count;
  } catch (const core::Failure&) {
    // A file refused as results, for instance some other CSV, has no measured values to protect,
    // so the refusal is swallowed and the sheet may replace it.
    return 0;
  }
}

// Stops a blank sheet from wiping out readings already typed in. A sheet still blank from an
// earlier run counts 0 and may be replaced without --force.
void refuseOverMeasuredValues(const std::string& output) {
  const int measured = measuredValuesIn(output);
  if (measured == 0) return;
  throw core::Failure{core::ExitStatus::Refused,
                      "-o " + platform::shownName(output) + " is a results file with " +
                          std::to_string(measured) +
                          (measured == 1 ? " measured value" : " measured values") +
                          ": the blank sheet would replace them; give another output name, or "
                          "--force to replace it"};
}

// The part of the sources a sheet and a report share: the program's version, a macro set by the
// build, and the plan. runReport adds the results, history and earlier reports afterwards.
formats::ReportSources sources(const formats::SourceFile& plan) {
  formats::ReportSources out;
  out.version = TVX_VERSION;
  out.plan = plan;
  return out;
}

// Checks the form, the flags and the output name first, then reads the plan and writes. The blank
// sheet is a PlanResult without readings, so the CSV goes through the same resultsCsv writer that
// takes measured values.
void runSheet(const PlanCommands& c, const CommandLineIo& io, platform::Devices& devices) {
  const std::string kind = outputForm(c.output, c.sheetFormat.value(), {"pdf", "csv"}, "sheet");
  // Refused, not ignored, so that nobody takes a PDF for one written with decimal commas.
  if (c.decimalComma && kind != "csv")
    throw core::Failure{core::ExitStatus::Refused, "--decimal-comma does not apply to " +
                                                       platform::shownName(c.output) +
                                                       ": it is for the CSV sheet"};
  // Outside the --force test on purpose: --force gives up measured values in the output, but never
  // allows the plan itself to be overwritten.
  refuseInputAsOutput(c.output, c.planPath, "plan");
  if (!c.force) refuseOverMeasuredValues(c.output);
  const ReadPlan read = readPlanFile(c.planPath, io);
  const core::PlanResult blank = core::blankResults(read.plan);
  if (kind == "csv") {
    // The style changes how the CSV is written, with ; between fields where the comma is the
    // decimal mark; the values come from the same blank result.
    const formats::CsvStyle style =
        c.decimalComma ? formats::CsvStyle::DecimalComma : formats::CsvStyle::Comma;
    deliverOutput(c.output, io.out, devices, formats::resultsCsv(blank, style));
  } else {
    deliverOutput(c.output, io.out, devices,
                  report::sheetPdf(read.plan, blank, sources(read.source)));
  }
}

// Parses and assesses in one step, for the final results and the as-found ones alike. The path
// serves to name the file in messages; the text has already been read.
core::PlanResult assessedResults(const core::TestPlan& plan, const std::string& text,
                                 const std::string& path) {
  return formats::assessResults(plan, formats::readResultsCsv(text, path), path);
}

// Earlier reports of the same relay, oldest first, each traced by its
// digest like the plan and the results.
void addPreviousReports(const PlanCommands& c, const core::TestPlan& plan,
                        formats::ReportSources& from) {
  // Visit and file are held as pairs until after the sort, so that each digest stays with the
  // report it belongs to.
  std::vector<std::pair<formats::PreviousVisit, formats::SourceFile>> read;
  for (const std::string& path : c.previous) {
    // An earlier report is no larger than a results file of its plan.
    const std::string text = platform::readInputFile(path, platform::InputKind::Results);
    // The plan's relay is passed along, because an earlier report has to be of the same relay.
    read.push_back(
        {formats::readPreviousReport(text, path, plan.relay), {path, report::sha256Hex(text)}});
  }
  // Sorted by the visit's date, whatever the order on the command line. The sort is stable, so two
  // reports of one date keep the order in which they were given.
  std::stable_sort(read.begin(), read.end(),
                   [](const auto& a, const auto& b) { return a.first.date < b.first.date; });
  // Fills two lists in step: previous[i] is the file that previousVisits[i] was read from. Moving
  // out is fine, as the pairs are not used again.
  for (auto& [visit, file] : read) {
    from.previousVisits.push_back(std::move(visit));
    from.previous.push_back(std::move(file));
  }
}

// The changes the recorder's history of `results` holds, for the appendix
// of superseded values. The history is where the recorder keeps it: beside
// the file a link names. A results file read from standard input has none.
void addHistory(const std::string& results, core::PlanResult& result,
                formats::ReportSources& from) {
  if (results == kStandardStream) return;
  // Starts as the name given and is kept when the link cannot be followed, so that the history is
  // then looked for beside that name.
  std::string place = results;
  try {
    place = platform::replacedFilePath(results);
  } catch (const platform::DeviceError&) {
  }
  const std::string historyPath = formats::historyPathFor(place);
  const std::optional<std::string> history =
      platform::readInputFileIfThere(historyPath, platform::InputKind::Results);
  // Having no history is normal, for example when a sheet was filled in by hand; the result and
  // the sources then stay without one.
  if (!history) return;
  // Goes into the result, while the file's name and digest go into the sources, so both arguments
  // are changed by this call.
  result.changes = core::madeChanges(formats::readHistoryCsv(*history, historyPath).lines);
  from.history = formats::SourceFile{historyPath, report::sha256Hex(*history)};
}

// Gathers the inputs in a fixed order: the plan first, since the results, the as-found readings
// and the earlier reports are read against it, then the additions to the result and its sources.
// Delivery comes last, so a refusal of any input leaves an existing report untouched.
void runReport(const PlanCommands& c, const CommandLineIo& io, platform::Devices& devices) {
  const std::string kind = outputForm(c.output, c.reportFormat.value(), {"pdf", "json"}, "report");
  // The standard input can be read to its end just once; the second reader would find it empty.
  if (c.planPath == kStandardStream && c.results == kStandardStream)
    throw core::Failure{
        core::ExitStatus::Refused,
        "the plan and --results cannot both be - (standard input): give one as a file"};
  // Each input is compared with the output before any is read. A new option that names an input
  // file needs its own check here.
  refuseInputAsOutput(c.output, c.planPath, "plan");
  refuseInputAsOutput(c.output, c.results, "results file");
  for (const std::string& previous : c.previous)
    refuseInputAsOutput(c.output, previous, "earlier report");
  // An empty name means --as-found was not given; the same test below decides whether to read it.
  if (!c.asFound.empty()) refuseInputAsOutput(c.output, c.asFound, "as-found results file");
  const ReadPlan read = readPlanFile(c.planPath, io);
  const std::string resultsText = readInput(c.results, io, platform::InputKind::Results);
  const std::string resultsName = platform::inputName(c.results);
  // Not const, because addHistory still puts the superseded values into it.
  core::PlanResult result = assessedResults(read.plan, resultsText, resultsName);
  formats::ReportSources from = sources(read.source);
  from.results = formats::SourceFile{resultsName, report::sha256Hex(resultsText)};
  // The as-found readings are assessed against the same plan but kept apart in the sources, so
  // they do not alter the verdict in `result`. They are read as a file, so "-" has no special
  // meaning here.
  if (!c.asFound.empty()) {
    const std::string beforeText = platform::readInputFile(c.asFound, platform::InputKind::Results);
    from.beforeAdjustment = assessedResults(read.plan, beforeText, c.asFound);
    from.beforeAdjustmentFile = formats::SourceFile{c.asFound, report::sha256Hex(beforeText)};
  }
  addHistory(c.results, result, from);
  addPreviousReports(c, read.plan, from);
  deliverOutput(c.output, io.out, devices,
                kind == "json" ? report::reportJson(read.plan, result, from)
                               : report::reportPdf(read.plan, result, from));
}

// The option is bound to a field of `c` by reference, as in the functions below, so `c` must stay
// in place until the parse is done.
void addPlan(CLI::App& program, PlanCommands& c) {
  c.plan = program.add_subcommand("plan", "check a test plan and show what it gives per unit");
  c.plan->footer(kPlanFooter);
  c.plan->add_option("plan", c.planPath, kPlanHelp)->required()->type_name("PLAN.toml");
}

// Defines the options runSheet reads. The parser makes sure that a plan and an output are given;
// whether the form, the name and the flags agree is left to runSheet.
void addSheet(CLI::App& program, PlanCommands& c) {
  c.sheet = program.add_subcommand("sheet", "write the blank test sheets of a plan");
  c.sheet->footer(
      "A PDF has a page per unit with the relay's identity, the R-X diagram in secondary ohms "
      "(with the CT and VT ratios also in primary ohms), the settings as the plan gives them "
      "beside the values used and the table with an empty measured column; a CSV has the "
      "header unit,alpha,beta,nominal,low,high,measured,measured-at and a line per table row, "
      "the values as printed. Fill in the measured column (the operate voltage in volts, empty "
      "for a row not tested) and, if you like, measured-at (the reading's local date and time, "
      "ISO 8601 as 2027-01-02T09:14:05+01:00), and give it to `tvxtest report --results`; a "
      "file without the measured-at column is read too.");
  c.sheet->add_option("plan", c.planPath, kPlanHelp)->required()->type_name("PLAN.toml");
  c.sheet->add_option("-o,--output", c.output, "the sheet to write: FILE.pdf or FILE.csv")
      ->required()
      ->type_name("FILE");
  // The option's pointer is stored beside its text, because value() counts uses of the option: a
  // --format left out gives no value, and the file's ending decides.
  c.sheetFormat.option =
      c.sheet
          ->add_option("--format", c.sheetFormat.text,
                       "the form of the sheet: pdf or csv (default: the ending of FILE; "
                       "needed for -o -, standard output)")
          ->type_name("FORMAT");
  c.sheet->add_flag("--decimal-comma", c.decimalComma,
                    "CSV with ; between fields and decimal commas, for spreadsheets in such "
                    "locales");
  c.sheet->add_flag("--force", c.force,
                    "replace FILE even when it is a results file holding measured values");
}

// Defines the options runReport reads. The footer states the rules of the verdict for the user, so
// it has to follow any change in how results are assessed.
void addReport(CLI::App& program, PlanCommands& c) {
  c.report = program.add_subcommand("report", "assess measured values and write the test report");
  c.report->footer(
      "Every row passes when low <= measured <= high with the range as printed; a unit FAILs "
      "when any tested row fails, PASSes when every row it requires (every testable row, or "
      "those its test-angles name) was tested and passed, and is INCOMPLETE otherwise; the plan "
      "FAILs when any unit fails, is INCOMPLETE when any unit is, and PASSes otherwise. The "
      "history beside the results (RESULTS.history.csv, written by `tvxtest record`) gives the "
      "appendix of superseded values. A results row for a unit or an angle the plan does not "
      "have, or whose printed values differ from the plan's, is refused with its line and "
      "nothing is written.\n\n"
      "Each unit with enough readings is given as found: the reach, angle and tau (and for M4 "
      "the offset reach) its readings fit best, each with its standard deviation. With "
      "--previous, earlier JSON reports of the same relay (its serial) add the last visit's "
      "verdict and unit as found, the change since, the settings changed and its readings; "
      "several give the unit as found over the visits, oldest first. With --as-found, the "
      "readings taken before the units were adjusted (a results file of the same plan; "
      "`tvxtest record` makes one when given a new file) are shown beside those of --results, "
      "taken after, each with its verdict and the unit as found from it.");
  c.report->add_option("plan", c.planPath, kPlanHelp)->required()->type_name("PLAN.toml");
  c.report
      ->add_option("--results", c.results,
                   "the sheet's CSV with the measured column filled in, or - (standard input)")
      ->required()
      ->type_name("RESULTS.csv");
  c.report->add_option("-o,--output", c.output, "the report to write: FILE.pdf or FILE.json")
      ->required()
      ->type_name("FILE");
  c.reportFormat.option =
      c.report
          ->add_option("--format", c.reportFormat.text,
                       "the form of the report: pdf or json (default: the ending of FILE; "
                       "needed for -o -, standard output)")
          ->type_name("FORMAT");
  // Each use takes exactly one value and repeated uses add up. In "--previous a.json --previous
  // b.json plan.toml" the list gets two reports, and plan.toml is left for the positional plan
  // instead of being taken as a third.
  c.report
      ->add_option("--previous", c.previous,
                   "an earlier JSON report of the relay; may be given several times")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->type_name("OLD-REPORT.json");
  c.report
      ->add_option("--as-found", c.asFound,
                   "the readings taken before adjusting, a results file of the same plan")
      ->type_name("AS-FOUND.csv");
}

// Defines the command and its help so that it parses like the others, although the batch run
// refuses it.
void addRecord(CLI::App& program, PlanCommands& c) {
  c.record = program.add_subcommand("record", "record the measured values at the test bench");
  c.record->footer(
      "Takes the terminal, as the interactive program does. For each unit of the plan, every "
      "operate voltage typed is checked, saved in RESULTS.csv at once and assessed on the "
      "screen, with the time it was read. Every change (stored, corrected, cleared) is first "
      "appended to RESULTS.history.csv beside it (at,unit,alpha,old,new) and synced. A run that "
      "ends in any way restarts with every stored value in place and the history agreeing; "
      "RESULTS.csv is the sheet's CSV that `tvxtest report --results` reads, made when it is "
      "not there. While a session runs, RESULTS.csv.lock beside the file keeps a second one "
      "off it.\n\nExit status: 0 left, 1 the results file cannot be used (another session has "
      "it, or it cannot be written), 2 refused (the command line, the plan, the results file, "
      "no terminal).\n\nExample:\n  tvxtest record lakeport-4.toml --results results.csv");
  // The help text does not offer "-" as kPlanHelp does: this command takes the terminal, so the
  // standard input is not free to carry a plan.
  c.record->add_option("plan", c.planPath, "the test plan, a TOML file")
      ->required()
      ->type_name("PLAN.toml");
  c.record->add_option("--results", c.results, "the results file the values go to")
      ->required()
      ->type_name("RESULTS.csv");
}

}  // namespace

// Adds just the commands `wanted` accepts, asked by name. A command left out does not get its
// pointer set here, which is why runPlanCommand tests through parsed(), where null counts as not
// given.
void addPlanCommands(CLI::App& program, PlanCommands& c,
                     const std::function<bool(std::string_view)>& wanted) {
  if (wanted("plan")) addPlan(program, c);
  if (wanted("sheet")) addSheet(program, c);
  if (wanted("report")) addReport(program, c);
  if (wanted("record")) addRecord(program, c);
}

// Runs whichever command the parse found and does nothing when it was none of these. Failures
// leave as exceptions for the caller to report.
void runPlanCommand(const PlanCommands& c, const CommandLineIo& io, platform::Devices& devices) {
  if (parsed(c.plan)) runPlan(c, io);
  if (parsed(c.sheet)) runSheet(c, io, devices);
  if (parsed(c.report)) runReport(c, io, devices);
  // Answers with the full command to type, built from the plan and results names already given.
  if (parsed(c.record))
    throw core::Failure{core::ExitStatus::Refused,
                        "record takes the terminal and is no batch command: start it as " +
                            ("tvxtest record " + platform::shownName(c.planPath)) + " --results " +
                            platform::shownName(c.results) + " on the terminal"};
}

}  // namespace tvx::cli
