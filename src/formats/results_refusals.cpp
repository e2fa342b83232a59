/*
 * Puts refusals into words and joins the results file to the plan. assessResults lets
 * core::matchResults do the comparing and turns a refusal into a thrown Failure, whose text comes
 * from resultsRefusalText. That in turn calls measuredRefusalText when the fault lies in the
 * measured value, so a value is refused in the same words whether it came from a file or from a
 * single entry. The text functions decide nothing: they rely on the refusal carrying the fields
 * that its fault needs.
 */
#include "formats/results_refusals.h"

#include "core/number_format.h"
#include "core/zone_time.h"
#include "formats/one_line.h"
#include "platform/shown_name.h"

namespace tvx::formats {

namespace {

using platform::shownName;
using platform::shownQuoted;

// Volts to two decimals at most, as a range prints them: "69.3", "120".
std::string limitText(double volts) { return core::trimmedDecimals(volts, 2); }

// Wording and order match the overload for a file's line, so that a refusal can set the two side
// by side and the differing value stands out.
std::string printed(const core::RowTexts& t) {
  std::string out = "nominal " + t.nominal + ", range " + t.low + " - " + t.high;
  if (t.beta) out += ", beta " + *t.beta;
  return out;
}

// These values are whatever the file held, so they pass through shownName, which the plan's own
// texts above do not need. An empty beta is left out, as an absent one is above.
std::string printed(const core::ResultsLine& r) {
  std::string out =
      "nominal " + shownName(r.nominal) + ", range " + shownName(r.low) + " - " + shownName(r.high);
  if (!r.beta.empty()) out += ", beta " + shownName(r.beta);
  return out;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

std::string measuredRefusalText(const core::MeasuredRefusal& r) {
  using core::MeasuredFault;
  switch (r.fault) {
    case MeasuredFault::NotANumber:
      return "measured " + shownName(r.text) +
             " is not a number: give the operate voltage in volts, or nothing when the "
             "row was not tested";
    case MeasuredFault::Negative:
      return "measured " + r.text + " is negative: give the operate voltage in volts";
    // For this fault limit holds the test set's voltage limit; for the next one the same field
    // holds the unit's test voltage.
    case MeasuredFault::AboveVoltageLimit:
      return "measured " + r.text +
             " is above the test set's voltage limit (voltage-limit = " + limitText(r.limit) +
             " V in [test])";
    // Both bounds are named because the value exceeds both. With a limit of 120 and a rangeHigh of
    // "69.3" the text gives 120 V as the test voltage and 69.3 V as the top of the range.
    case MeasuredFault::FarAboveRange:
      return "measured " + r.text + " is more than 10 % above both the unit's test voltage (" +
             limitText(r.limit) + " V) and the top of the row's range (" + r.rangeHigh + " V)";
    case MeasuredFault::NotYesOrNo:
      return "operated " + shownName(r.text) +
             " is not yes or no: give yes when the unit operated, no when it did not, or "
             "nothing when the shot was not made";
    case MeasuredFault::NotATime:
      return "trip-time " + shownName(r.text) + " is not a time: " + core::kTripTimeForms +
             ", or nothing when the time was not taken";
    case MeasuredFault::ShotNotPossible:
      return "the shot is " + r.notPossible + " and takes no value";
  }
  // Reached when the fault matches no case above; the caller then gets an empty reason.
  return "";
}

std::string refusalText(const core::MeasuredEntry& entry) {
  return entry.refusal ? measuredRefusalText(*entry.refusal) : "";
}

std::string resultsRefusalText(const core::ResultsRefusal& r) {
  using core::ResultsFault;
  const core::ResultsLine& line = r.given;
  const std::string& name = line.unit;
  // The row named, with its loop and shot where the unit has them.
  const std::string named = name + (line.loop.empty() ? "" : " " + line.loop) +
                            (line.shot.empty() ? "" : " " + shownName(line.shot));
  // The alpha is the plan's, so this serves the faults that concern a row of the plan; the cases
  // for an unknown unit, loop or alpha quote the line instead. Unit "A1", loop "AB", shot "V1" and
  // alpha 30 give "A1 AB V1 at alpha 30".
  const std::string where = named + " at alpha " + r.shown.alpha;
  switch (r.fault) {
    case ResultsFault::UnitNotInPlan:
      return "unit " + shownQuoted(line.unit) + " is not in the plan, whose units are " +
             joined(r.unitNames);
    case ResultsFault::NoLoops:
      return name + " names no loops, not " + shownQuoted(line.loop) +
             ": the sheet was made from another plan";
    case ResultsFault::NotALoop:
      return name + " is tested on the loops " + joined(r.loops) + ", not " +
             shownQuoted(line.loop) + ": give the row's loop as the sheet has it";
    case ResultsFault::NoRowAtAlpha:
      return named + " has no row at alpha " + shownName(line.alpha) +
             ": the sheet was made from other settings";
    case ResultsFault::OtherPrintedValues:
      return where + " reads " + printed(line) + " where the plan gives " + printed(r.shown) +
             ": the sheet was made from other settings";
    case ResultsFault::OtherShotVolts:
      return where + " has shot-volts " + shownName(line.shotVolts) + " where the plan gives " +
             r.shotVolts + ": the sheet was made from other settings";
    // The line named here is the earlier one; the number of the repeated line is put in front by
    // assessResults.
    case ResultsFault::GivenAgain:
      return where + " is given again (first at line " + std::to_string(r.firstLine) + ")";
    case ResultsFault::MeasuredRefused:
      return where + ": " + measuredRefusalText(r.measured);
    case ResultsFault::NotTestable:
      return where + " is not testable (nominal " + r.shown.nominal +
             " V) and takes no measured value";
    case ResultsFault::MeasuredAtNotATime:
      return name + " at alpha " + r.shown.alpha + ": measured-at \"" + line.measuredAt +
             "\" is not a date and time: use the form 2027-01-02T09:14:05+01:00";
  }
  return "";
}

core::PlanResult assessResults(const core::TestPlan& plan, const ResultsFile& results,
                               std::string_view resultsFileName) {
  auto matched = core::matchResults(plan, results.lines);
  // The number is the one readResultsCsv kept with the line. oneLine goes over the whole message
  // because names and values from the file are part of it.
  if (const auto* refused = std::get_if<core::ResultsRefusal>(&matched))
    throw core::Failure{core::ExitStatus::Refused, oneLine(shownName(resultsFileName) + ":" +
                                                           std::to_string(refused->given.line) +
                                                           ": " + resultsRefusalText(*refused))};
  // matched is deliberately not const: the result is moved out of the variant, where a const one
  // would be copied.
  return std::move(std::get<core::PlanResult>(matched));
}

}  // namespace tvx::formats
