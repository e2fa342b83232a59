#pragma once
#include <string>
#include <string_view>

#include "core/assessment.h"
#include "core/test_plan.h"
#include "formats/results_csv.h"

namespace tvx::formats {

// A refused value in the words every reader of measured values shows:
// "measured 12x is not a number: give the operate voltage in volts, or
// nothing when the row was not tested".
std::string measuredRefusalText(const core::MeasuredRefusal& refusal);
// The same for an entry; empty when it was accepted.
std::string refusalText(const core::MeasuredEntry& entry);

// Why a line of the results file does not fit the plan, after
// "FILE:LINE: ".
std::string resultsRefusalText(const core::ResultsRefusal& refusal);

// Every row of the plan with its value from the results file; rows the file
// does not have are not tested.
// Throws core::Failure (Refused), "FILE:LINE: what is wrong" in one line, at
// the first line that does not fit the plan (core::matchResults).
core::PlanResult assessResults(const core::TestPlan& plan, const ResultsFile& results,
                               std::string_view resultsFileName);

}  // namespace tvx::formats
