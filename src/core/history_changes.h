#pragma once
#include <string>
#include <vector>

#include "core/assessment.h"

namespace tvx {
inline namespace core {

// What the changes of a results' history mean for the results (the file
// itself is formats/results_history): the changes made, the one a cut-short
// run still has to make, and the values a row had before its last.

// The changes that were made: without a change the results file could not
// take and its undoing.
std::vector<HistoryLine> madeChanges(const std::vector<HistoryLine>& lines);

// Where a run was cut short between the history's line and the results
// file that follows from it, the last change is made in `result` too
// (never a second time: the results file then holds the value from before
// it). Returns whether it was.
bool completeLastChange(PlanResult& result, const std::vector<HistoryLine>& changes);

// A row whose value was replaced or cleared: every value it had, in order,
// with its verdict and time ("as found 99.0 V FAIL 09:31", "corrected 92.6 V
// PASS 09:40", "cleared 09:45").
struct SupersededStep {
  std::string kind;   // "as found", "corrected", "cleared"
  std::string value;  // as typed; empty when cleared
  std::string verdict;
  std::string at;
};
struct SupersededRow {
  std::string unit;
  std::string alpha;
  std::string loop, shot;
  std::vector<SupersededStep> steps;
};
std::vector<SupersededRow> supersededValues(const PlanResult& result);

// The row's values in one line: "as found 99.0 V FAIL 2027-01-02 09:31,
// corrected 92.6 V PASS 09:40", the date given where it changes.
std::string stepsText(const SupersededRow& row);

}  // namespace core
}  // namespace tvx
