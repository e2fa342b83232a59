/*
 * Judges the rows of a test plan and sums the verdicts up to units and the whole plan. A result
 * starts as blank rows made from the plan's sheets; each line of a results file is then matched to
 * its row, compared with what the plan gives there, checked as an entry and assessed in place of
 * the blank row. The first line that does not fit throws a Failure with the file name and line
 * number, so no partly filled result is returned. Counts and verdicts are derived from the rows,
 * so they must be recounted after rows change. The result points into the plan, which has to
 * outlive it.
 */
#include "plan/assessment.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <vector>

#include "core/blanks.h"
#include "core/number_format.h"
#include "core/reading_time.h"
#include "core/test_current.h"
#include "core/test_rows.h"
#include "core/value_texts.h"
#include "formats/one_line.h"
#include "platform/shown_name.h"
#include "tables/table_rows.h"

namespace tvx::plan {

namespace {

// A number of a sheet as compared: blank, or its value when it reads as one.
struct ComparedNumber {
  bool blank = true;
  // Empty while `blank` is false means there is text that does not read as a number.
  std::optional<double> value;
};

ComparedNumber comparedNumber(std::string_view text) {
  if (withoutBlanks(text).empty()) return {};
  return {false, decimalValue(text)};
}

// Two blanks match, and a blank never matches a number. Text that is not a number matches nothing,
// not even the same text, so such a cell is reported as a difference.
bool sameNumber(const ComparedNumber& a, const ComparedNumber& b) {
  if (a.blank || b.blank) return a.blank && b.blank;
  return a.value && b.value && *a.value == *b.value;
}

bool sameNumber(std::string_view a, std::string_view b) {
  return sameNumber(comparedNumber(a), comparedNumber(b));
}

// Volts to two decimals at most, as a range prints them: "69.3", "120".
std::string limitText(double volts) { return core::trimmedDecimals(volts, 2); }

std::string printed(const core::RowTexts& t) {
  std::string out = "nominal " + t.nominal + ", range " + t.low + " - " + t.high;
  if (t.beta) out += ", beta " + *t.beta;
  return out;
}

// These texts come from the results file, so each goes through shownName before it enters a
// message; the plan's own texts above are used as they are.
std::string printed(const formats::ResultsLine& r) {
  using platform::shownName;
  std::string out =
      "nominal " + shownName(r.nominal) + ", range " + shownName(r.low) + " - " + shownName(r.high);
  if (!r.beta.empty()) out += ", beta " + shownName(r.beta);
  return out;
}

}  // namespace

// For a row that is not required, an untested one reads "not required" and a tested one reads, for
// example, "FAIL (not required)". A row that is not testable says so whether it is required or
// not.
std::string rowVerdictText(const SheetRow& sheet, Verdict verdict) {
  if (sheet.required || verdict == Verdict::NotTestable) return std::string(verdictWords(verdict));
  if (verdict == Verdict::NotTested) return "not required";
  return std::string(verdictWords(verdict)) + " (not required)";
}

std::string_view outcomeWords(Outcome outcome) {
  switch (outcome) {
    case Outcome::Pass:
      return "PASS";
    case Outcome::Fail:
      return "FAIL";
    case Outcome::Incomplete:
      return "INCOMPLETE";
  }
  return "";
}

// Rows that are not testable are in neither figure, because countRow leaves them out of the
// required ones.
std::string requiredText(const Counts& c) {
  return std::to_string(c.requiredTested) + " of " + std::to_string(c.required) +
         " required rows tested";
}

std::string_view verdictWords(Verdict verdict) {
  switch (verdict) {
    case Verdict::Pass:
      return "PASS";
    case Verdict::Fail:
      return "FAIL";
    case Verdict::NotTested:
      return "not tested";
    case Verdict::NotTestable:
      return "not testable";
  }
  return "";
}

namespace {

// A blank entry returns with neither a value nor a refusal, which callers take as not tested.
// Otherwise exactly one of `volts` and `refusal` is set. The limit itself is still accepted.
MeasuredEntry checkMeasuredUpTo(std::string_view text, double limit,
                                const std::string& limitWords) {
  MeasuredEntry out;
  out.text = withoutBlanks(text);
  if (out.text.empty()) return out;
  const std::optional<double> volts = decimalValue(out.text);
  if (!volts) {
    out.refusal = "measured " + platform::shownName(out.text) +
                  " is not a number: give the operate voltage in volts, or nothing when the "
                  "row was not tested";
  } else if (*volts < 0) {
    out.refusal = "measured " + out.text + " is negative: give the operate voltage in volts";
  } else if (*volts > limit) {
    out.refusal = "measured " + out.text + " is " + limitWords;
  } else {
    out.volts = volts;
  }
  return out;
}

MeasuredEntry checkOperated(std::string_view text) {
  MeasuredEntry out;
  out.text = withoutBlanks(text);
  if (out.text.empty()) return out;
  std::string word = out.text;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (word == "yes" || word == "y") {
    out.operated = true;
    out.text = "yes";
  } else if (word == "no" || word == "n") {
    out.operated = false;
    out.text = "no";
  } else {
    out.refusal = "operated " + platform::shownName(out.text) +
                  " is not yes or no: give yes when the unit operated, no when it did not, or "
                  "nothing when the shot was not made";
  }
  return out;
}

MeasuredEntry checkTripTime(std::string_view text) {
  MeasuredEntry out;
  out.text = withoutBlanks(text);
  if (out.text.empty()) return out;
  if (const std::optional<long long> micros = parseTripTime(out.text)) {
    out.tripMicros = micros;
    // The text is rewritten from the parsed time, so the result carries one form however the time
    // was entered.
    out.text = secondsText(*micros);
  } else {
    out.refusal = "trip-time " + platform::shownName(out.text) +
                  " is not a time: " + kTripTimeForms + ", or nothing when the time was not taken";
  }
  return out;
}

}  // namespace

MeasuredEntry checkMeasured(std::string_view text, const TestIdentity& test, MeasuringUnit unit,
                            const SheetRow& row) {
  if (row.test != RowTest::Reading) {
    MeasuredEntry entry = row.test == RowTest::Shot ? checkOperated(text) : checkTripTime(text);
    // The entry's own refusal comes first, so a malformed value is reported as such. A well-formed
    // value for a shot that cannot be made is refused here, while a blank one passes.
    if (entry.refusal.empty() && !entry.text.empty() && !row.shot.notPossible.empty())
      entry = {std::nullopt, entry.text,
               "the shot is " + row.shot.notPossible + " and takes no value", std::nullopt,
               std::nullopt};
    return entry;
  }
  // A limit given for the test set replaces the general bound below; the two are not combined.
  if (test.voltageLimit)
    return checkMeasuredUpTo(text, *test.voltageLimit,
                             "above the test set's voltage limit (voltage-limit = " +
                                 limitText(*test.voltageLimit) + " V in [test])");
  constexpr double kHeadroom = 1.1;
  const double unitLimit = maxTestVoltage(unit);
  const double high = decimalValue(row.shown.high).value_or(0);
  // The larger of the two voltages counts, so a reading inside the row's range is not refused when
  // that range reaches above the unit's test voltage. With 120 V for the unit and a range top of
  // 69.3 V, readings up to about 132 V are taken.
  return checkMeasuredUpTo(text, kHeadroom * std::max(unitLimit, high),
                           "more than 10 % above both the unit's test voltage (" +
                               limitText(unitLimit) + " V) and the top of the row's range (" +
                               row.shown.high + " V)");
}

// The row starts as not tested and keeps that verdict unless a case below changes it, so a blank
// entry needs no case of its own.
RowResult assessRow(const SheetRow& sheet, const MeasuredEntry& measured) {
  RowResult r{sheet, measured, Verdict::NotTested, std::nullopt, 0, ""};
  if (sheet.test != RowTest::Reading) {
    // Comes before the entry is looked at: a shot that cannot be made is not testable whatever was
    // entered.
    if (!sheet.shot.notPossible.empty())
      r.verdict = Verdict::NotTestable;
    else if (sheet.test == RowTest::Shot && measured.operated)
      r.verdict = shotPassed(sheet.shot.kind, *measured.operated) ? Verdict::Pass : Verdict::Fail;
    else if (sheet.test == RowTest::Timing && measured.tripMicros)
      r.verdict = withinBand(*measured.tripMicros, sheet.band) ? Verdict::Pass : Verdict::Fail;
    return r;
  }
  // A nominal of zero, or one that does not read as a number, leaves nothing to judge against.
  const double nominal = decimalValue(sheet.shown.nominal).value_or(0);
  if (nominal == 0) {
    r.verdict = Verdict::NotTestable;
    return r;
  }
  if (!measured.volts) return r;
  const double v = *measured.volts;
  // The limits are read back from the printed texts, so the verdict agrees with what the sheet
  // shows, both ends included: with a range of 62.4 - 76.2, a reading of 76.2 passes and 76.21
  // fails. Both texts must read as numbers wherever the nominal is not zero.
  const double low = *decimalValue(sheet.shown.low);
  const double high = *decimalValue(sheet.shown.high);
  r.verdict = low <= v && v <= high ? Verdict::Pass : Verdict::Fail;
  const double pulledBack = sheet.row.pulledBackVolts;
  // The deviation is taken from the row's pulledBackVolts rather than the printed nominal, and has
  // no part in the verdict. A reading of 51 V against 50 V gives +2 %. At zero volts it stays
  // unset.
  if (pulledBack != 0) r.deviationPercent = (v - pulledBack) / pulledBack * 100;
  return r;
}

void countRow(Counts& c, const RowResult& row) {
  const Verdict v = row.verdict;
  const bool required = row.sheet.required;
  // A required row that is not testable is left out, as otherwise requiredTested could never reach
  // required and the unit would stay incomplete.
  if (required && v != Verdict::NotTestable) {
    ++c.required;
    if (v == Verdict::Pass || v == Verdict::Fail) ++c.requiredTested;
  }
  // Rows that are not required count here too, so a failure on one of them still fails its unit.
  switch (v) {
    case Verdict::Pass:
      ++c.passed;
      break;
    case Verdict::Fail:
      ++c.failed;
      break;
    case Verdict::NotTested:
      ++c.notTested;
      break;
    case Verdict::NotTestable:
      ++c.notTestable;
      break;
  }
}

bool asksBeyondReadings(const TestPlan& plan) {
  return std::any_of(plan.units.begin(), plan.units.end(), [](const PlanUnit& u) {
    return !u.loops.empty() || u.checkMargin || u.timing;
  });
}

Outcome outcomeOf(const Counts& c) {
  // The order matters: one failure decides at once, even with required rows still untested. With
  // 11 required rows, 10 tested and passed is incomplete. Asking for at least one pass keeps a
  // unit with no required rows and nothing tested, where 0 equals 0, from passing.
  if (c.failed > 0) return Outcome::Fail;
  if (c.requiredTested == c.required && c.passed > 0) return Outcome::Pass;
  return Outcome::Incomplete;
}

// Starts from zero each time, so it can be called again after any change to the rows.
void recount(PlanResult& result) {
  result.counts = {};
  bool anyFailed = false;
  // A plan without units is incomplete, not passed.
  bool anyIncomplete = result.units.empty();
  for (UnitResult& u : result.units) {
    u.counts = {};
    for (const RowResult& r : u.rows) countRow(u.counts, r);
    const Counts& c = u.counts;
    u.verdict = outcomeOf(c);
    anyFailed = anyFailed || u.verdict == Outcome::Fail;
    anyIncomplete = anyIncomplete || u.verdict == Outcome::Incomplete;
    result.counts.passed += c.passed;
    result.counts.failed += c.failed;
    result.counts.notTested += c.notTested;
    result.counts.notTestable += c.notTestable;
    result.counts.required += c.required;
    result.counts.requiredTested += c.requiredTested;
  }
  // Taken from the unit verdicts, not from the summed counts: a unit with no required rows and
  // nothing tested is incomplete, but would vanish in totals where another unit passed.
  result.verdict = anyFailed ? Outcome::Fail : anyIncomplete ? Outcome::Incomplete : Outcome::Pass;
}

PlanResult blankResults(const TestPlan& plan) {
  PlanResult result;
  result.plan = &plan;
  for (const PlanUnit& unit : plan.units) {
    UnitResult u;
    u.unit = &unit;
    // Assessed with an empty entry, each row comes out as either not tested or not testable.
    for (const SheetRow& row : unitSheet(unit, plan.test)) u.rows.push_back(assessRow(row, {}));
    result.units.push_back(std::move(u));
  }
  recount(result);
  return result;
}

// Rows that no line of the file names keep their blank result and count as not tested where they
// are testable.
PlanResult assessResults(const TestPlan& plan, const formats::ResultsFile& results,
                         std::string_view resultsFileName) {
  PlanResult result = blankResults(plan);
  // Always throws, so the code after each check below can rely on what was checked, such as
  // `found` and `row` being valid.
  auto fail = [&](int line, const std::string& message) {
    throw core::Failure{core::ExitStatus::Refused,
                        formats::oneLine(platform::shownName(resultsFileName) + ":" +
                                         std::to_string(line) + ": " + message)};
  };
  // The pointers stay good because no unit is added to or removed from result.units after this.
  std::map<std::string, UnitResult*> units;
  std::string names;
  for (UnitResult& u : result.units) {
    units[u.unit->name] = &u;
    names += (names.empty() ? "" : ", ") + u.unit->name;
  }
  std::map<const UnitResult*, std::vector<ComparedNumber>> rowAlphas;
  for (const formats::ResultsLine& line : results.lines) {
    const auto found = units.find(line.unit);
    if (found == units.end())
      fail(line.line, "unit " + platform::shownQuoted(line.unit) +
                          " is not in the plan, whose units are " + names);
    UnitResult& unit = *found->second;
    const std::string& name = unit.unit->name;
    const std::vector<std::string>& loops = unit.unit->loops;
    // A unit without loops takes only lines with an empty loop; one with loops takes only lines
    // that name one of them.
    if (loops.empty() ? !line.loop.empty()
                      : std::find(loops.begin(), loops.end(), line.loop) == loops.end()) {
      std::string named;
      for (const std::string& l : loops) named += (named.empty() ? "" : ", ") + l;
      fail(line.line, loops.empty()
                          ? name + " names no loops, not " + platform::shownQuoted(line.loop) +
                                ": the sheet was made from another plan"
                          : name + " is tested on the loops " + named + ", not " +
                                platform::shownQuoted(line.loop) +
                                ": give the row's loop as the sheet has it");
    }
    // The row named, with its loop and shot where the unit has them.
    const std::string named = name + (line.loop.empty() ? "" : " " + line.loop) +
                              (line.shot.empty() ? "" : " " + platform::shownName(line.shot));
    const std::string where = named + " at alpha ";
    // Every line is looked for among all of its unit's rows, so each row's
    // angle is read as a number once, not once a line.
    std::vector<ComparedNumber>& alphas = rowAlphas[&unit];
    if (alphas.empty()) {
      for (const RowResult& r : unit.rows) alphas.push_back(comparedNumber(r.sheet.shown.alpha));
    }
    const ComparedNumber alpha = comparedNumber(line.alpha);
    RowResult* row = nullptr;
    for (std::size_t i = 0; i < unit.rows.size(); ++i) {
      const RowResult& r = unit.rows[i];
      // Loop and shot are compared as text but the angle as a number, so the angle may be spelled
      // differently in the file.
      if (r.sheet.loop == line.loop && shotColumnText(r.sheet) == line.shot &&
          sameNumber(alphas[i], alpha))
        row = &unit.rows[i];
    }
    if (!row)
      fail(line.line, named + " has no row at alpha " + platform::shownName(line.alpha) +
                          ": the sheet was made from other settings");
    const core::RowTexts& shown = row->sheet.shown;
    // The printed numbers must match the plan's, so that values measured against one set of limits
    // are not judged by another. A row without beta matches only a blank beta cell.
    const bool same = sameNumber(shown.nominal, line.nominal) && sameNumber(shown.low, line.low) &&
                      sameNumber(shown.high, line.high) &&
                      sameNumber(shown.beta.value_or(""), line.beta);
    if (!same)
      fail(line.line, where + shown.alpha + " reads " + printed(line) + " where the plan gives " +
                          printed(shown) + ": the sheet was made from other settings");
    const bool shotRow = row->sheet.test != RowTest::Reading;
    const std::string shotVolts = row->sheet.shot.notPossible.empty()
                                      ? row->sheet.shot.volts
                                      : std::string(formats::kNotPossible);
    // Compared as text, apart from blanks. A shot that cannot be made must carry the kNotPossible
    // mark instead of a voltage.
    if (shotRow && withoutBlanks(line.shotVolts) != shotVolts)
      fail(line.line, where + shown.alpha + " has shot-volts " +
                          platform::shownName(line.shotVolts) + " where the plan gives " +
                          shotVolts + ": the sheet was made from other settings");
    // The line number is zero until a line has filled the row. It is set for blank entries too, so
    // a second line for the same row is refused even if the first held no value.
    if (row->resultsLine != 0)
      fail(line.line, where + shown.alpha + " is given again (first at line " +
                          std::to_string(row->resultsLine) + ")");
    // Each kind of row takes its value from its own column: the voltage, whether the unit
    // operated, or the trip time.
    const std::string& entry = row->sheet.test == RowTest::Reading ? line.measured
                               : row->sheet.test == RowTest::Shot  ? line.operated
                                                                   : line.tripTime;
    const MeasuredEntry measured =
        checkMeasured(entry, plan.test, unit.unit->checked.settings.unitKind, row->sheet);
    if (!measured.refusal.empty()) fail(line.line, where + shown.alpha + ": " + measured.refusal);
    RowResult assessed = assessRow(row->sheet, measured);
    // This catches readings on rows with a zero nominal; impossible shots with a value were
    // already refused by checkMeasured. A blank entry on such a row is accepted.
    if (assessed.verdict == Verdict::NotTestable && measured.volts)
      fail(line.line, where + shown.alpha + " is not testable (nominal " + shown.nominal +
                          " V) and takes no measured value");
    assessed.resultsLine = line.line;
    // The time is checked and kept only along with a voltage reading.
    if (measured.volts && !line.measuredAt.empty()) {
      if (!parseReadingTime(line.measuredAt))
        fail(line.line, name + " at alpha " + shown.alpha + ": measured-at \"" + line.measuredAt +
                            "\" is not a date and time: use the form 2027-01-02T09:14:05+01:00");
      assessed.measuredAt = line.measuredAt;
    }
    *row = std::move(assessed);
  }
  // The counts made by blankResults date from before any line was read.
  recount(result);
  return result;
}

}  // namespace tvx::plan
