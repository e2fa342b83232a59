#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/check_shots.h"
#include "core/test_plan.h"
#include "core/unit_sheet.h"
#include "core/value_texts.h"
#include "formats/results_csv.h"
#include "plan/results_history.h"

namespace tvx::plan {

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

// A typed operate voltage: empty (not tested), or a number of volts that is
// not negative and not above the test set's voltage limit for the row.
struct MeasuredEntry {
  std::optional<double> volts;  // absent: not tested, or refused
  std::string text;             // as typed, without blanks
  std::string refusal;          // empty when accepted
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

// Every row of the plan with its value from the results file; rows the file
// does not have are not tested.
// Throws core::Failure (Refused) naming the line of a row whose unit or alpha is not
// in the plan's tables, whose printed values differ from the plan's (the
// sheet was made from other settings), that comes twice, or whose measured
// value is refused.
PlanResult assessResults(const TestPlan& plan, const formats::ResultsFile& results,
                         std::string_view resultsFileName);

}  // namespace tvx::plan
