#include "cli/command_options.h"

namespace tvx::cli {

SettingTexts Invocation::settingTexts() const {
  return {rated.value(),   direction.value(), reach.value(),    offset.value(),
          thetaZ1.value(), thetaZ0.value(),   k0.value(),       tau.value(),
          current.value(), step.value(),      reference.value()};
}

namespace {

constexpr const char* kUnitHelp =
    "the unit as the menu names it: M1, MT/M3, M4, MOB, M1G, MTG/M3G or M4G "
    "(any letter case, the slash optional)";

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
  json  {"settings": {...}, "derived": {...}, "rows": [...]} with the same
        values; each object's "shown" holds the texts the table or dialog
        shows.
  Numbers in csv and json are the shortest decimals that read back as the
  exact single-precision values of the table; the shown texts are rounded
  as the table rounds them. Rows under 0.1 V (M4) have written false.

Example:
  tvxtest table M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15 -o m1.txt)";

constexpr const char* kRangeFooter =
    R"(Prints the acceptable test-current range and the recommended current (as
the dialog shows them), the effective reach and the peak impedance of the
characteristic; with --current also whether that current is acceptable and
the reach pull-back it causes.

Example:
  tvxtest range M1G --rated 1 --reach 2 --theta-z1 75 --theta-z0 70 --k0 3.2 --tau 90)";

constexpr const char* kPlotFooter =
    R"(Writes the R-X diagram as the program draws it on the screen in the chosen
graphics mode: a .png file holds the very pixels, an .svg file the same
drawing as vectors (balance points, pulled-back points, axes, axis line,
arcs and legend). The PNG is the screen as it stands, its <C>ontinue prompt
included; the SVG leaves the prompt out.

Example:
  tvxtest plot M4 --rated 5 --direction forward --reach 5 --offset 0.2 --theta-z1 75 --tau 90 --step 15 -o m4.png)";

void addSettingOptions(CLI::App& app, Invocation& in) {
  const bool range = in.command == Command::Range;
  // Numbers are taken as text and read later as the dialog reads them.
  auto add = [&app](TextOption& target, const char* name, const char* help) {
    target.option = app.add_option(name, target.text, help)->type_name("NUMBER");
    return target.option;
  };
  add(in.rated, "--rated", "rated current of the relay, amps: 1 or 5");
  add(in.direction, "--direction", "reach direction (M4, M4G): forward or reverse")
      ->type_name("DIRECTION");
  add(in.reach, "--reach", "reach, ohms: 0.01 to 250 / rated current");
  add(in.offset, "--offset", "offset reach as a fraction of the reach (M4): 0 to 0.4");
  add(in.thetaZ1, "--theta-z1", "positive-sequence reach angle, degrees: 45 to 90");
  add(in.thetaZ0, "--theta-z0", "zero-sequence reach angle (ground units), degrees: 45 to 90");
  add(in.k0, "--k0", "zero-sequence compensation factor K0 (ground units): 1 to 7");
  add(in.tau, "--tau",
      "characteristic timer angle, degrees: fixed 90 (M1, M1G); 90, 105, 120 (MT/M3, "
      "MTG/M3G); 80, 90, 95, 105, 110, 120 (M4, M4G); 30 to 130 (MOB)");
  add(in.current, "--current",
      range ? "test current, amps, to see its pull-back and whether it is acceptable"
            : "test current, amps (default: the recommended current)");
  // Taken by `range` too, so that it can say they do not apply there.
  auto* step = add(in.step, "--step", "step of the angle alpha, degrees: 5, 10 or 15");
  auto* reference = add(in.reference, "--reference",
                        "phase-angle reference of a phase unit: phase-ground or phase-phase "
                        "(default phase-phase)")
                        ->type_name("REFERENCE");
  if (range) {
    step->group("");
    reference->group("");
  }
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
  in.app = app;
  app->add_option("unit", in.unit, kUnitHelp)->required()->type_name("UNIT");
  addSettingOptions(*app, in);
  if (in.command == Command::Table) {
    in.output.option = app->add_option("-o,--output", in.output.text,
                                       "file to write (standard output when absent or -)")
                           ->type_name("FILE");
    app->add_option("--format", in.format, "text, csv or json (default text)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "csv", "json"}));
    in.encoding.option =
        app->add_option("--encoding", in.encoding.text,
                        "encoding of the text format: cp437 or utf-8 (default cp437; utf-8 on a "
                        "terminal with a UTF-8 locale)")
            ->type_name("ENCODING")
            ->check(CLI::IsMember({"cp437", "utf-8"}));
  }
  if (in.command == Command::Plot) {
    in.output.option =
        app->add_option("-o,--output", in.output.text, "the picture to write: FILE.png or FILE.svg")
            ->required()
            ->type_name("FILE");
    app->add_option("--mode", in.mode,
                    "graphics mode: 12 (640x480, 16 colours), 11 (640x480, 2 colours), "
                    "9 (640x350), 2 (640x200); default 12")
        ->type_name("MODE")
        ->check(CLI::IsMember({12, 11, 9, 2}));
  }
}

}  // namespace tvx::cli
