#pragma once
#include <optional>
#include <string>

#include "plan/assessment.h"
#include "plan/results_csv.h"
#include "plan/test_plan.h"

namespace tvx::record {

struct ResumedResults {
  plan::PlanResult result;
  plan::CsvStyle style = plan::CsvStyle::Comma;  // as the file has it
};

// What a bench session starts from: the plan's blank sheet when there is no
// results file yet (or an empty one), otherwise every value the file holds, kept in the file's
// own spelling.
// Throws plan::ResultsError with the reason when the file cannot be used,
// among them a file made for other settings.
ResumedResults resumeResults(const plan::TestPlan& plan,
                             const std::optional<std::string>& resultsText,
                             const std::string& resultsName);

}  // namespace tvx::record
