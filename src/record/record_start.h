#pragma once
#include <optional>
#include <string>

#include "core/assessment.h"
#include "core/test_plan.h"
#include "formats/results_csv.h"
#include "formats/results_history.h"

namespace tvx::record {

struct ResumedResults {
  core::PlanResult result;
  formats::CsvStyle style = formats::CsvStyle::Comma;  // as the file has it
  formats::ResultsHistory history;                     // as the history file has it
  // The last change in the history had not reached the results file when
  // the run before ended: it is in `result` now, and the file must be
  // written again.
  bool completed = false;
};

// What a bench session starts from: the plan's blank sheet when there is no
// results file yet (or an empty one), otherwise every value the file holds, kept in the file's
// own spelling, with the history of its changes; a change the history
// holds but the results file did not get is made.
// Throws core::Failure (Refused) with the reason when a file cannot be used,
// among them a results file made for other settings.
ResumedResults resumeResults(const core::TestPlan& plan,
                             const std::optional<std::string>& resultsText,
                             const std::string& resultsName,
                             const std::optional<std::string>& historyText,
                             const std::string& historyName);

}  // namespace tvx::record
