/*
 * Builds the state a bench session begins with from the plan and the texts of the results and
 * history files. The history is read first because its changes are needed twice: to complete the
 * results and to be attached to them.
 */
#include "record/record_start.h"

#include "core/history_changes.h"
#include "formats/results_history.h"
#include "formats/results_refusals.h"

namespace tvx::record {

ResumedResults resumeResults(const core::TestPlan& plan,
                             const std::optional<std::string>& resultsText,
                             const std::string& resultsName,
                             const std::optional<std::string>& historyText,
                             const std::string& historyName) {
  ResumedResults out;
  if (historyText) out.history = formats::readHistoryCsv(*historyText, historyName);
  // An empty file (made ready with touch, say) is a sheet nobody began.
  if (!resultsText || resultsText->find_first_not_of(" \t\r\n") == std::string::npos) {
    // The style stays Comma and `completed` stays false here, as there are no stored values to
    // complete.
    out.result = core::blankResults(plan);
  } else {
    const formats::ResultsFile file = formats::readResultsCsv(*resultsText, resultsName);
    out.result = formats::assessResults(plan, file, resultsName);
    out.style = file.style;
    // Needs the assessed rows, so it follows assessResults.
    out.completed = core::completeLastChange(out.result, core::madeChanges(out.history.lines));
  }
  out.result.changes = core::madeChanges(out.history.lines);
  return out;
}

}  // namespace tvx::record
