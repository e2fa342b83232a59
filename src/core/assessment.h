#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/check_shots.h"
#include "core/test_plan.h"
#include "core/unit_sheet.h"
#include "core/value_texts.h"

namespace tvx {
inline namespace core {

// What shot-volts reads for a shot the test set cannot apply.
inline constexpr std::string_view kNotPossible = "not possible";

// One row of a results file as written there; numbers with a decimal comma
// have it turned into a point.
struct ResultsLine {
  int line = 0;  // counted from 1, the header being line 1
  std::string unit, alpha, beta, nominal, low, high, measured;
  std::string measuredAt;                                 // empty when the file has no time for it
  std::string loop, shot, shotVolts, operated, tripTime;  // empty where the file has none
};

// One change of a results file's history: when (local ISO 8601 with the UTC
// offset), the unit, alpha as printed, the value before and the value after
// (empty: not tested).
struct HistoryLine {
  int line = 0;  // in the history file, from 1 (the header)
  std::string at, unit, alpha, oldValue, newValue;
  std::string loop, shot;  // empty for a reading of a unit without loops
};

enum class Verdict { Pass, Fail, NotTested, NotTestable };

// "PASS", "FAIL", "not tested", "not testable".
std::string_view verdictWords(Verdict verdict);

// What a row shows in its verdict column: its verdict, with "not required"
// for a row the plan does not require ("not required" alone when it was not
// tested, "PASS (not required)" when it was).
std::string rowVerdictText(const SheetRow& sheet, Verdict verdict);

// The verdict of a unit or of the whole plan.
enum class Outcome { Pass, Fail, Incomplete };

// "PASS", "FAIL", "INCOMPLETE".
std::string_view outcomeWords(Outcome outcome);

// Why a typed value was refused, and what its words need: the value as
// typed (without blanks), the limit it went above, the top of the row's
// range, or why the shot cannot be made.
enum class MeasuredFault {
  NotANumber,
  Negative,
  AboveVoltageLimit,  // of [test] voltage-limit
  FarAboveRange,      // without a voltage limit, 10 % above the unit's and the row's
  NotYesOrNo,
  NotATime,
  ShotNotPossible,
};
struct MeasuredRefusal {
  MeasuredFault fault = MeasuredFault::NotANumber;
  std::string text;
  double limit = 0;         // volts: the voltage limit, or the unit's test voltage
  std::string rangeHigh;    // FarAboveRange: the top of the row's range as printed
  std::string notPossible;  // ShotNotPossible: why
};

// A typed operate voltage: empty (not tested), or a number of volts that is
// not negative and not above the test set's voltage limit for the row.
struct MeasuredEntry {
  std::optional<double> volts;             // absent: not tested, or refused
  std::string text;                        // as typed, without blanks
  std::optional<MeasuredRefusal> refusal;  // absent when accepted
  // A check shot's answer and a trip time; `text` is then "yes" or "no",
  // or the time in seconds ("0.312").
  std::optional<bool> operated;
  std::optional<long long> tripMicros;
};
// The check of a value entered for `row` of a unit, the same for every
// reader of measured values. A plan that gives [test] voltage-limit says
// what its test set can apply: a value above that cannot have been read.
// Without it a row's range may still reach above the unit's test voltage
// (its high end is 5 % above the pulled-back nominal, and a test current
// above the voltage-limited one raises every voltage), and a reading just
// outside the range must still be taken to fail it: a value is then refused
// only when it is more than 10 % above both the unit's test voltage and the
// top of the row's range.
MeasuredEntry checkMeasured(std::string_view text, const TestIdentity& test, MeasuringUnit unit,
                            const SheetRow& row);

struct RowResult {
  SheetRow sheet;
  MeasuredEntry measured;
  Verdict verdict = Verdict::NotTested;
  // (measured - pulled-back nominal) / pulled-back nominal, in percent;
  // for every tested row.
  std::optional<double> deviationPercent;
  int resultsLine = 0;  // where the value came from; 0 for none
  // When the value was read, as the results file has it (ISO 8601); empty
  // when not tested, or when the file gives no time.
  std::string measuredAt;
};

// Pass when low <= measured <= high with the range as printed (two
// decimals); a row whose nominal voltage prints as 0.00 is not testable.
// REQUIRES: measured was accepted by checkMeasured.
RowResult assessRow(const SheetRow& sheet, const MeasuredEntry& measured);

struct Counts {
  int passed = 0;
  int failed = 0;
  int notTested = 0;
  int notTestable = 0;
  // The testable rows the verdict waits for, and how many of them were
  // tested.
  int required = 0;
  int requiredTested = 0;
};

// "13 of 47 required rows tested".
std::string requiredText(const Counts& counts);

struct UnitResult {
  // Into the plan the result was made from, which must outlive it.
  const PlanUnit* unit = nullptr;
  std::vector<RowResult> rows;
  Counts counts;
  // FAIL when any tested row failed, required or not; PASS when every
  // required row was tested and passed (and at least one row was);
  // INCOMPLETE otherwise.
  Outcome verdict = Outcome::Incomplete;
};

struct PlanResult {
  // The plan the result was made from, which must outlive it.
  const TestPlan* plan = nullptr;
  std::vector<UnitResult> units;  // the plan's units in order
  Counts counts;                  // of all units
  // FAIL when any unit failed, else INCOMPLETE when any unit is, else PASS.
  Outcome verdict = Outcome::Incomplete;
  // The changes the results' history holds, in order, when it was read.
  std::vector<HistoryLine> changes;
};

// Whether any unit of the plan names loops, asks for check shots or gives
// a timer: its files then carry the columns for them.
bool asksBeyondReadings(const TestPlan& plan);

// Adds a row to the counts of its unit (or of a part of it).
void countRow(Counts& counts, const RowResult& row);
// FAIL when any row failed; PASS when every required row was tested and at
// least one row passed; INCOMPLETE otherwise. A unit's verdict.
Outcome outcomeOf(const Counts& counts);

// Counts the rows again and sets the verdicts of the units and the plan;
// for a caller that changed a row's result.
void recount(PlanResult& result);

// Every row of the plan not tested yet: the blank sheet.
PlanResult blankResults(const TestPlan& plan);

// Why a line of a results file does not fit the plan, and what its words
// need: the line as given, and from the plan its unit names, the unit's
// loops, the row it names, the row's shot voltage, the line that gave the
// row first, or the measured value's refusal.
enum class ResultsFault {
  UnitNotInPlan,
  NoLoops,
  NotALoop,
  NoRowAtAlpha,
  OtherPrintedValues,
  OtherShotVolts,
  GivenAgain,
  MeasuredRefused,
  NotTestable,
  MeasuredAtNotATime,
};
struct ResultsRefusal {
  ResultsFault fault = ResultsFault::UnitNotInPlan;
  ResultsLine given;
  std::vector<std::string> unitNames;  // UnitNotInPlan
  std::vector<std::string> loops;      // NotALoop
  RowTexts shown;                      // the plan's row, from OtherPrintedValues on
  std::string shotVolts;               // OtherShotVolts: the plan's
  int firstLine = 0;                   // GivenAgain
  MeasuredRefusal measured;            // MeasuredRefused
};

// Every row of the plan with its value from the results file's lines; rows
// the file does not have are not tested. Refused at the first line whose
// unit or alpha is not in the plan's tables, whose printed values differ
// from the plan's (the sheet was made from other settings), that comes
// twice, or whose measured value is refused.
std::variant<PlanResult, ResultsRefusal> matchResults(const TestPlan& plan,
                                                      const std::vector<ResultsLine>& lines);

}  // namespace core
}  // namespace tvx
