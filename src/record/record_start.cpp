#include "record/record_start.h"

namespace tvx::record {

ResumedResults resumeResults(const plan::TestPlan& plan,
                             const std::optional<std::string>& resultsText,
                             const std::string& resultsName) {
  // An empty file (made ready with touch, say) is a sheet nobody began.
  if (!resultsText || resultsText->find_first_not_of(" \t\r\n") == std::string::npos)
    return {plan::blankResults(plan), plan::CsvStyle::Comma};
  const plan::ResultsFile file = plan::readResultsCsv(*resultsText, resultsName);
  return {plan::assessResults(plan, file, resultsName), file.style};
}

}  // namespace tvx::record
