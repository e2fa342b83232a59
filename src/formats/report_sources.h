#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/assessment.h"
#include "formats/previous_visit.h"

namespace tvx::formats {

// A file a document was made from, so that the document can be traced to
// it: the name as given and the SHA-256 of its bytes.
struct SourceFile {
  std::string name;
  std::string sha256;
};

// What every page and every report names besides the plan's own content.
struct ReportSources {
  std::string program = "tvxtest";
  std::string version;
  SourceFile plan;
  std::optional<SourceFile> results;  // absent for a blank sheet
  // Earlier reports of the relay, oldest first, and what they found.
  std::vector<SourceFile> previous;
  std::vector<PreviousVisit> previousVisits;
  // This visit's readings before the units were adjusted, and what they
  // gave; `results` then holds those after.
  std::optional<SourceFile> beforeAdjustmentFile;
  std::optional<core::PlanResult> beforeAdjustment;
  std::optional<SourceFile> history;  // the results' history, when there is one
};

}  // namespace tvx::formats
