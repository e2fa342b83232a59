/*
 * Judges measured values against the rows of a test plan and adds the verdicts up to units and to
 * the whole plan. A value enters as text: checkMeasured turns it into a MeasuredEntry or a
 * refusal, assessRow gives the row its verdict, and recount derives the counts and outcomes from
 * the rows. blankResults builds a result with nothing measured; matchResults starts from one and
 * replaces rows as the lines of a results file name them, stopping at the first that does not fit.
 * Refusals are returned as values with the facts their wording needs. Results point into the plan,
 * which must outlive them.
 */
#include "core/assessment.h"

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
#include "core/zone_time.h"

namespace tvx {
inline namespace core {

namespace {

// A number of a sheet as compared: blank, or its value when it reads as one.
struct ComparedNumber {
  // There are three states: blank, a number, and text that is not blank but does not read as a
  // number. The last has `blank` false and no value.
  bool blank = true;
  std::optional<double> value;
};

ComparedNumber comparedNumber(std::string_view text) {
  if (withoutBlanks(text).empty()) return {};
  return {false, decimalValue(text)};
}

// Two blanks are equal and a blank never equals a number. Text that is not a number equals
// nothing, not even the same text. The exact comparison of doubles needs no tolerance because both
// sides are read from decimal text: "4.2" and "4.20" give the same value.
bool sameNumber(const ComparedNumber& a, const ComparedNumber& b) {
  if (a.blank || b.blank) return a.blank && b.blank;
  return a.value && b.value && *a.value == *b.value;
}

bool sameNumber(std::string_view a, std::string_view b) {
  return sameNumber(comparedNumber(a), comparedNumber(b));
}

}  // namespace

std::string rowVerdictText(const SheetRow& sheet, Verdict verdict) {
  // A row that is not testable keeps its plain words even when it is not required.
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
  // Reached only for a value outside the enumerators. With no default in the switch, compilers can
  // warn when a new enumerator has no case.
  return "";
}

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

MeasuredRefusal refusal(MeasuredFault fault, double limit = 0, std::string rangeHigh = "",
                        std::string notPossible = "") {
  return {fault, "", limit, std::move(rangeHigh), std::move(notPossible)};
}

// Copies the typed text into the refusal and also leaves it in the entry. Callers refuse before
// they set a value, so a refused entry carries no volts, answer or time.
MeasuredEntry refusedAs(MeasuredEntry entry, MeasuredRefusal refusal) {
  refusal.text = entry.text;
  entry.refusal = std::move(refusal);
  return entry;
}

// Empty text returns with neither volts nor a refusal, which means not tested. The caller passes
// `above` ready made, because going over the limit is a different fault with and without a voltage
// limit in the plan.
MeasuredEntry checkMeasuredUpTo(std::string_view text, double limit, MeasuredRefusal above) {
  MeasuredEntry out;
  out.text = withoutBlanks(text);
  if (out.text.empty()) return out;
  const std::optional<double> volts = decimalValue(out.text);
  if (!volts) return refusedAs(std::move(out), refusal(MeasuredFault::NotANumber));
  if (*volts < 0) return refusedAs(std::move(out), refusal(MeasuredFault::Negative));
  // The limit itself is accepted: with 150, a reading of 150 passes this check and 150.1 is
  // refused.
  if (*volts > limit) return refusedAs(std::move(out), std::move(above));
  out.volts = volts;
  return out;
}

MeasuredEntry checkOperated(std::string_view text) {
  MeasuredEntry out;
  out.text = withoutBlanks(text);
  if (out.text.empty()) return out;
  // Lower case is applied to a copy, so a refused answer is reported as it was typed, while an
  // accepted "Y" is stored as "yes".
  std::string word = out.text;
  for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (word == "yes" || word == "y") {
    out.operated = true;
    out.text = "yes";
  } else if (word == "no" || word == "n") {
    out.operated = false;
    out.text = "no";
  } else {
    return refusedAs(std::move(out), refusal(MeasuredFault::NotYesOrNo));
  }
  return out;
}

MeasuredEntry checkTripTime(std::string_view text) {
  MeasuredEntry out;
  out.text = withoutBlanks(text);
  if (out.text.empty()) return out;
  const std::optional<long long> micros = parseTripTime(out.text);
  if (!micros) return refusedAs(std::move(out), refusal(MeasuredFault::NotATime));
  out.tripMicros = micros;
  // The text is written anew from the parsed time, so the stored form does not depend on how it
  // was typed.
  out.text = secondsText(*micros);
  return out;
}

}  // namespace

MeasuredEntry checkMeasured(std::string_view text, const TestIdentity& test, MeasuringUnit unit,
                            const SheetRow& row) {
  if (row.test != RowTest::Reading) {
    MeasuredEntry entry = row.test == RowTest::Shot ? checkOperated(text) : checkTripTime(text);
    // A shot that cannot be made may stay empty, but a valid answer for it is refused. An answer
    // that is itself malformed keeps its own refusal. The entry is built afresh so that the parsed
    // answer or time is not carried along.
    if (!entry.refusal && !entry.text.empty() && !row.shot.notPossible.empty())
      return refusedAs({std::nullopt, entry.text, std::nullopt, std::nullopt, std::nullopt},
                       refusal(MeasuredFault::ShotNotPossible, 0, "", row.shot.notPossible));
    return entry;
  }
  if (test.voltageLimit)
    return checkMeasuredUpTo(text, *test.voltageLimit,
                             refusal(MeasuredFault::AboveVoltageLimit, *test.voltageLimit));
  constexpr double kHeadroom = 1.1;
  const double unitLimit = maxTestVoltage(unit);
  const double high = decimalValue(row.shown.high).value_or(0);
  // For example, with a unit limit of 120 V and a row whose high end prints as 130.00, the bound
  // is 1.1 * 130 = 143 V: 140 is accepted and then fails the row, 145 is refused. A high end that
  // does not read as a number counts as 0, which leaves the unit's limit to decide.
  return checkMeasuredUpTo(text, kHeadroom * std::max(unitLimit, high),
                           refusal(MeasuredFault::FarAboveRange, unitLimit, row.shown.high));
}

RowResult assessRow(const SheetRow& sheet, const MeasuredEntry& measured) {
  RowResult r{sheet, measured, Verdict::NotTested, std::nullopt, 0, ""};
  // Check shots and timing rows never get a deviation. An impossible shot comes first, whatever
  // was entered; without an answer or a time no branch applies and the row stays not tested.
  if (sheet.test != RowTest::Reading) {
    if (!sheet.shot.notPossible.empty())
      r.verdict = Verdict::NotTestable;
    else if (sheet.test == RowTest::Shot && measured.operated)
      r.verdict = shotPassed(sheet.shot.kind, *measured.operated) ? Verdict::Pass : Verdict::Fail;
    else if (sheet.test == RowTest::Timing && measured.tripMicros)
      r.verdict = withinBand(*measured.tripMicros, sheet.band) ? Verdict::Pass : Verdict::Fail;
    return r;
  }
  // Uses the printed nominal, so a small voltage that prints as 0.00 is not testable. This stands
  // before the test for a measured value, so that a blank sheet already shows such rows as not
  // testable.
  const double nominal = decimalValue(sheet.shown.nominal).value_or(0);
  if (nominal == 0) {
    r.verdict = Verdict::NotTestable;
    return r;
  }
  if (!measured.volts) return r;
  const double v = *measured.volts;
  // Read without a fallback: a row whose nominal is not zero must also have low and high printed
  // as numbers.
  const double low = *decimalValue(sheet.shown.low);
  const double high = *decimalValue(sheet.shown.high);
  r.verdict = low <= v && v <= high ? Verdict::Pass : Verdict::Fail;
  // The deviation is taken from the pulled-back voltage of the row, not from the printed nominal,
  // and has no part in the verdict: 10.5 V against 10 V gives 5 percent. A zero here would be a
  // division by zero, so the deviation then stays absent.
  const double pulledBack = sheet.row.pulledBackVolts;
  if (pulledBack != 0) r.deviationPercent = (v - pulledBack) / pulledBack * 100;
  return r;
}

void countRow(Counts& c, const RowResult& row) {
  const Verdict v = row.verdict;
  const bool required = row.sheet.required;
  // A required row that is not testable is left out of the required count; otherwise its unit
  // could never be complete.
  if (required && v != Verdict::NotTestable) {
    ++c.required;
    if (v == Verdict::Pass || v == Verdict::Fail) ++c.requiredTested;
  }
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

// The order matters: one failed row decides at once, even while others are untested. Asking for at
// least one passed row keeps a unit with nothing tested and nothing required, 0 of 0, from
// passing.
Outcome outcomeOf(const Counts& c) {
  if (c.failed > 0) return Outcome::Fail;
  if (c.requiredTested == c.required && c.passed > 0) return Outcome::Pass;
  return Outcome::Incomplete;
}

void recount(PlanResult& result) {
  // Counts start from zero here and in each unit, so calling this again after a change does not
  // add rows twice.
  result.counts = {};
  bool anyFailed = false;
  // A plan without units starts as incomplete, so it cannot end as PASS.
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
  // Taken from the unit verdicts, not from the summed counts. If one unit passed 5 of 5 required
  // rows and another has only rows that are not testable, the sums alone would read as a pass, but
  // the second unit is incomplete and so is the plan.
  result.verdict = anyFailed ? Outcome::Fail : anyIncomplete ? Outcome::Incomplete : Outcome::Pass;
}

PlanResult blankResults(const TestPlan& plan) {
  PlanResult result;
  result.plan = &plan;
  for (const PlanUnit& unit : plan.units) {
    UnitResult u;
    u.unit = &unit;
    // An empty entry gives each row the verdict it has before any test: not tested or not
    // testable.
    for (const SheetRow& row : unitSheet(unit, plan.test)) u.rows.push_back(assessRow(row, {}));
    result.units.push_back(std::move(u));
  }
  recount(result);
  return result;
}

std::variant<PlanResult, ResultsRefusal> matchResults(const TestPlan& plan,
                                                      const std::vector<ResultsLine>& lines) {
  PlanResult result = blankResults(plan);
  std::map<std::string, UnitResult*> units;
  // These pointers, and those used as keys of rowAlphas, stay valid because result.units is not
  // resized after this.
  for (UnitResult& u : result.units) units[u.unit->name] = &u;
  std::map<const UnitResult*, std::vector<ComparedNumber>> rowAlphas;
  for (const ResultsLine& line : lines) {
    // Made anew for each line and filled in as the checks go on, so a refusal carries what was
    // known at that point. Its default fault, UnitNotInPlan, already suits the first return.
    ResultsRefusal refused;
    refused.given = line;
    const auto found = units.find(line.unit);
    if (found == units.end()) {
      for (const UnitResult& u : result.units) refused.unitNames.push_back(u.unit->name);
      return refused;
    }
    UnitResult& unit = *found->second;
    const std::vector<std::string>& loops = unit.unit->loops;
    // A unit without loops takes only lines with an empty loop; a unit with loops needs one of its
    // own names.
    if (loops.empty() ? !line.loop.empty()
                      : std::find(loops.begin(), loops.end(), line.loop) == loops.end()) {
      refused.fault = loops.empty() ? ResultsFault::NoLoops : ResultsFault::NotALoop;
      refused.loops = loops;
      return refused;
    }
    // Every line is looked for among all of its unit's rows, so each row's
    // angle is read as a number once, not once a line.
    std::vector<ComparedNumber>& alphas = rowAlphas[&unit];
    // Filled at the unit's first line, in row order, so alphas[i] belongs to unit.rows[i]. It
    // stays right when a row is replaced, because the new row keeps the same sheet.
    if (alphas.empty()) {
      for (const RowResult& r : unit.rows) alphas.push_back(comparedNumber(r.sheet.shown.alpha));
    }
    const ComparedNumber alpha = comparedNumber(line.alpha);
    RowResult* row = nullptr;
    for (std::size_t i = 0; i < unit.rows.size(); ++i) {
      const RowResult& r = unit.rows[i];
      if (r.sheet.loop == line.loop && shotColumnText(r.sheet) == line.shot &&
          sameNumber(alphas[i], alpha))
        row = &unit.rows[i];
    }
    if (!row) {
      refused.fault = ResultsFault::NoRowAtAlpha;
      return refused;
    }
    const RowTexts& shown = row->sheet.shown;
    refused.shown = shown;
    // Compared as numbers, so a spreadsheet that turned 12.50 into 12.5 does no harm. A row
    // without a beta matches only a blank field.
    const bool same = sameNumber(shown.nominal, line.nominal) && sameNumber(shown.low, line.low) &&
                      sameNumber(shown.high, line.high) &&
                      sameNumber(shown.beta.value_or(""), line.beta);
    if (!same) {
      refused.fault = ResultsFault::OtherPrintedValues;
      return refused;
    }
    const bool shotRow = row->sheet.test != RowTest::Reading;
    const std::string shotVolts =
        row->sheet.shot.notPossible.empty() ? row->sheet.shot.volts : std::string(kNotPossible);
    // Compared as text, unlike the printed values above, because it can also hold the words for a
    // shot that is not possible. Only the blanks of the given field are dropped.
    if (shotRow && withoutBlanks(line.shotVolts) != shotVolts) {
      refused.fault = ResultsFault::OtherShotVolts;
      refused.shotVolts = shotVolts;
      return refused;
    }
    // Zero means no line has named this row yet, which holds because lines are counted from 1. A
    // line with an empty value claims its row too, so a second line for it is refused.
    if (row->resultsLine != 0) {
      refused.fault = ResultsFault::GivenAgain;
      refused.firstLine = row->resultsLine;
      return refused;
    }
    const std::string& entry = row->sheet.test == RowTest::Reading ? line.measured
                               : row->sheet.test == RowTest::Shot  ? line.operated
                                                                   : line.tripTime;
    const MeasuredEntry measured =
        checkMeasured(entry, plan.test, unit.unit->checked.settings.unitKind, row->sheet);
    if (measured.refusal) {
      refused.fault = ResultsFault::MeasuredRefused;
      refused.measured = *measured.refusal;
      return refused;
    }
    RowResult assessed = assessRow(row->sheet, measured);
    // What gets here is a voltage entered for a row whose nominal prints as zero; an answer to an
    // impossible shot was already refused by checkMeasured. An empty value is fine.
    if (assessed.verdict == Verdict::NotTestable && measured.volts) {
      refused.fault = ResultsFault::NotTestable;
      return refused;
    }
    assessed.resultsLine = line.line;
    // A time is checked and kept only beside a voltage; next to an empty value it is ignored.
    if (measured.volts && !line.measuredAt.empty()) {
      if (!parseReadingTime(line.measuredAt)) {
        refused.fault = ResultsFault::MeasuredAtNotATime;
        return refused;
      }
      assessed.measuredAt = line.measuredAt;
    }
    *row = std::move(assessed);
  }
  // The counts still describe the blank sheet until this runs, so it comes after the last line.
  recount(result);
  return result;
}

}  // namespace core
}  // namespace tvx
