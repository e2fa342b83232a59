/*
 * Declares what the table, range and plot commands accept and checks the choices about their
 * output. addCommand builds a CLI11 subcommand whose options write straight into the text fields
 * of an Invocation, so that object has to stay in place until parsing is over. Parsing leaves the
 * options as typed text: settingTexts passes the unit's settings on for conversion, while
 * readOutputOptions turns format, encoding and mode into checked values. The order is therefore
 * addCommand, the parse, then readOutputOptions before a table's format or a plot's mode is used.
 */
#include "cli/command_options.h"

#include <algorithm>
#include <cctype>

#include "core/failure.h"
#include "core/number_format.h"
#include "core/settings_rules.h"
#include "core/value_texts.h"
#include "platform/shown_name.h"

namespace tvx::cli {

// The braces fill SettingTexts by position, so this order has to follow its declaration; two texts
// swapped here would put one setting's value under another's name.
SettingTexts Invocation::settingTexts() const {
  return {rated.value(),   direction.value(), reach.value(),    offset.value(),
          thetaZ1.value(), thetaZ0.value(),   k0.value(),       tau.value(),
          current.value(), step.value(),      reference.value()};
}

namespace {

// Descriptions serve twice: in the help and, after the word "give", in the refusals of
// checkArguments ("the unit is missing: give the unit as the menu names it..."). They have to read
// well in both places.
constexpr const char* kUnitHelp =
    "the unit as the menu names it: M1, MT/M3, M4, MOB, M1G, MTG/M3G or M4G "
    "(any letter case, the slash optional)";

// Floats, because a typed mode arrives from parseNumber as a float and is compared exactly; these
// whole numbers have exact float values. The refusal's list of choices is made from this array
// too.
constexpr float kGraphicsModes[] = {12, 11, 9, 2};

// A raw string: line breaks and the backslash in the example reach the help as written, and the
// first closing parenthesis followed by a quote would end the text.
constexpr const char* kTableFooter =
    R"(Every setting the unit's dialog asks must be given, except --current (the
recommended current) and --reference (phase-phase). Values are checked and
rounded as the dialog does.

Formats:
  text  exactly the file the interactive program writes: code page 437 (or
        UTF-8 with --encoding utf-8), CR LF line ends, the title and date
        line, the settings summary, the headings, the rows, a form-feed line.
  csv   "# name,value[,shown]" comment lines with the settings and derived
        values (effective reach, replica angle, peak impedance, current range,
        recommended current, pull-back), then a header line and one line per
        row: alpha (unwrapped), shownAlpha, beta, nominalVolts,
        pulledBackVolts, lowVolts, highVolts, written, and the texts the table
        shows (shownAlphaText, nominalText, lowText, highText, betaText; beta
        only with --reference phase-ground).
  json  {"format": 1, "settings": {...}, "derived": {...}, "rows": [...]}
        with the same values; each object's "shown" holds the texts the table
        or dialog shows. "format" is the version of this layout.
  Numbers in csv and json are the shortest decimals that read back as the
  exact single-precision values of the table; the shown texts are rounded
  as the table rounds them. Rows under 0.1 V (M4) have written false.

Example:
  tvxtest table M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15 \
    -o m1.txt)";

// The status described here comes from runRange, which delivers the report first and throws
// afterwards, so a refused current still gets its report.
constexpr const char* kRangeFooter =
    R"(Prints the acceptable test-current range and the recommended current (as
the dialog shows them), the effective reach and the peak impedance of the
characteristic; with --current also whether that current is acceptable and
the reach pull-back it causes.

With --current, the status is 1 when that current is not acceptable (the
reason goes to standard error), as it is for settings that leave no
acceptable current at all.

Example:
  tvxtest range M1G --rated 1 --reach 2 --theta-z1 75 --theta-z0 70 --k0 3.2 \
    --tau 90)";

constexpr const char* kPlotFooter =
    R"(Writes the R-X diagram as the program draws it on the screen in the chosen
graphics mode: a .png file holds the very pixels, an .svg file the same
drawing as vectors (balance points, pulled-back points, axes, axis line,
arcs and legend). The PNG is the screen as it stands, its <C>ontinue prompt
included; the SVG leaves the prompt out.

Example:
  tvxtest plot M4 --rated 5 --direction forward --reach 5 --offset 0.2 \
    --theta-z1 75 --tau 90 --step 15 -o m4.png)";

// Takes the angles from tauText, so that the help follows the rules. One text stands for a unit
// and its G counterpart, which is right only while both share the same angles.
std::string tauHelp() {
  using U = MeasuringUnit;
  return "the characteristic timer angle, degrees: " + tauText(U::M1) + " (M1, M1G); " +
         tauText(U::MT_M3) + " (MT/M3, MTG/M3G); " + tauText(U::M4) + " (M4, M4G); " +
         tauText(U::MOB) + " (MOB)";
}

// Which settings are needed depends on the unit, unknown until the parse. So every setting is
// offered for every unit and none is marked required; checkArguments will not notice one that is
// missing.
void addSettingOptions(CLI::App& app, Invocation& in) {
  const bool range = in.command == Command::Range;
  // Numbers are taken as text and read later as the dialog reads them.
  auto add = [&app](TextOption& target, const char* name, const std::string& help) {
    // The kept pointer ties the text to its option. NUMBER is only the usual placeholder:
    // --direction and --reference replace it through the returned pointer.
    target.option = app.add_option(name, target.text, help)->type_name("NUMBER");
    return target.option;
  };
  add(in.rated, "--rated", "the rated current of the relay, amps: " + choiceText(ratedCurrents()));
  add(in.direction, "--direction", "the reach direction (M4, M4G): forward or reverse")
      ->type_name("DIRECTION");
  // The upper limit depends on the rated current, not known when the help is built, so it is shown
  // as a quotient.
  add(in.reach, "--reach",
      "the reach, ohms: " + plainNumber(kSmallestReach) + " to " +
          plainNumber(kReachCeilingNumerator) + " / rated current");
  add(in.offset, "--offset",
      "the offset reach as a fraction of the reach (M4): " + rangeText(0.0f, kOffsetCeiling));
  add(in.thetaZ1, "--theta-z1",
      "the positive-sequence reach angle, degrees: " +
          rangeText(kSmallestReachAngle, kLargestReachAngle));
  add(in.thetaZ0, "--theta-z0",
      "the zero-sequence reach angle (ground units), degrees: " +
          rangeText(kSmallestReachAngle, kLargestReachAngle));
  add(in.k0, "--k0",
      "the zero-sequence compensation factor K0 (ground units): " +
          rangeText(kSmallestK0, kLargestK0));
  add(in.tau, "--tau", tauHelp());
  add(in.current, "--current",
      range ? "the test current, amps, to see its pull-back and whether it is acceptable"
            : "the test current, amps (default: the recommended current)");
  // Taken by `range` too, so that it can say they do not apply there.
  auto* step =
      add(in.step, "--step", "the step of the angle alpha, degrees: " + choiceText(alphaSteps()));
  auto* reference = add(in.reference, "--reference",
                        "the phase-angle reference of a phase unit: phase-ground or phase-phase "
                        "(default phase-phase)")
                        ->type_name("REFERENCE");
  if (range) {
    step->group("");
    reference->group("");
  }
}

// Works on a copy, leaving the caller's text as typed. The cast to unsigned char matters because
// std::tolower is undefined for negative values other than EOF.
std::string lowered(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

}  // namespace

void addCommand(CLI::App& program, Invocation& in) {
  CLI::App* app = nullptr;
  switch (in.command) {
    case Command::Table:
      app = program.add_subcommand("table", "write the test-voltage table of a unit");
      app->footer(kTableFooter);
      break;
    case Command::Range:
      app = program.add_subcommand("range", "show the acceptable test-current range of a unit");
      app->footer(kRangeFooter);
      break;
    case Command::Plot:
      app = program.add_subcommand("plot", "draw the R-X diagram of a unit's characteristic");
      app->footer(kPlotFooter);
      break;
  }
  // `program` owns the subcommand; this pointer is valid only as long as it lives. A new Command
  // value needs its own case above, or `app` is still null here.
  in.app = app;
  app->add_option("unit", in.unit, kUnitHelp)->required()->type_name("UNIT");
  addSettingOptions(*app, in);
  // range enters neither this block nor plot's, so checkArguments refuses --output, --format,
  // --encoding and --mode there as unknown options.
  if (in.command == Command::Table) {
    in.output.option = app->add_option("-o,--output", in.output.text,
                                       "the file to write (standard output when absent or -)")
                           ->type_name("FILE");
    in.formatText.option = app->add_option("--format", in.formatText.text,
                                           "the format: text, csv or json (default text)")
                               ->type_name("FORMAT");
    // No fixed default is stored, since it depends on where the table goes: runTable asks whether
    // the option was given and otherwise picks UTF-8 only for a terminal that shows it.
    in.encoding.option =
        app->add_option("--encoding", in.encoding.text,
                        "the encoding of the text format: cp437 or utf-8 (default cp437; utf-8 "
                        "on a terminal)")
            ->type_name("ENCODING");
  }
  if (in.command == Command::Plot) {
    // Required, unlike table's, because the file's ending decides between png and svg when
    // --format is absent.
    in.output.option =
        app->add_option("-o,--output", in.output.text, "the picture to write: FILE.png or FILE.svg")
            ->required()
            ->type_name("FILE");
    in.formatText.option =
        app->add_option("--format", in.formatText.text,
                        "the form of the picture: png or svg (default: the ending of FILE; "
                        "needed for -o -, standard output)")
            ->type_name("FORMAT");
    in.modeText.option = app->add_option("--mode", in.modeText.text,
                                         "the graphics mode: 12 (640x480, 16 colours), 11 "
                                         "(640x480, 2 colours), 9 (640x350), 2 (640x200); "
                                         "default 12")
                             ->type_name("MODE");
  }
}

// Options not given leave their fields untouched, so the defaults in Invocation stand. A bad
// choice throws core::Failure (Refused).
void readOutputOptions(Invocation& in) {
  // plot's forms are those of its file name (outputForm).
  if (in.formatText.given() && in.command == Command::Table) {
    in.format = lowered(in.formatText.text);
    if (in.format != "text" && in.format != "csv" && in.format != "json") {
      throw core::Failure{core::ExitStatus::Refused, "--format " +
                                                         platform::shownName(in.formatText.text) +
                                                         " is not a format: use text, csv or json"};
    }
  }
  if (in.encoding.given()) {
    // Kept for the message, as the next line overwrites the field. runTable compares that field
    // with "utf-8" exactly, so "UTF-8" has to be lowered in place.
    const std::string typed = in.encoding.text;
    in.encoding.text = lowered(typed);
    if (in.encoding.text != "cp437" && in.encoding.text != "utf-8") {
      throw core::Failure{core::ExitStatus::Refused, "--encoding " + platform::shownName(typed) +
                                                         " is not an encoding: use cp437 or utf-8"};
    }
  }
  if (in.modeText.given()) {
    const std::string allowed = "use " + choiceText(kGraphicsModes);
    // Two refusals follow: "x" is no number at all, while "10" is read as 10 but is not in
    // kGraphicsModes. Only a listed value gets as far as `in.mode`.
    const std::optional<float> mode = core::parseNumber(in.modeText.text);
    if (!mode)
      throw core::Failure{
          core::ExitStatus::Refused,
          "--mode " + platform::shownName(in.modeText.text) + " is not a number: " + allowed};
    const float* found = std::find(std::begin(kGraphicsModes), std::end(kGraphicsModes), *mode);
    if (found == std::end(kGraphicsModes)) {
      throw core::Failure{core::ExitStatus::Refused, "--mode " +
                                                         platform::shownName(in.modeText.text) +
                                                         " is not a graphics mode: " + allowed};
    }
    in.mode = static_cast<int>(*found);
  }
}

}  // namespace tvx::cli
