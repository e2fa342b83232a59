#pragma once
#include <string>
#include <vector>

#include "core/as_found_result.h"
#include "core/assessment.h"
#include "formats/report_sources.h"

namespace tvx::formats {

// What a unit's readings were found to give, as the report writes it.
struct UnitFits {
  core::AsFoundResult whole;  // from all its tested rows
  // From each fault loop's rows, in the order of the unit's loops.
  std::vector<core::AsFoundResult> loops;
};

// The fits the report writes beside the results: one per unit of the
// results, and one per unit of the readings before adjustment, when there
// are such, each in the order of its units.
struct ReportFits {
  std::vector<UnitFits> units;
  std::vector<core::AsFoundResult> beforeAdjustment;
};

// The report as data: the program, the source files with their SHA-256, the
// relay and the test, the summary, and per unit its settings and derived
// values (as `table --format json` gives them), its conversions, verdict,
// counts and rows with the printed values, the measured value, the
// deviation and the verdict, and the unit as found (`fits`). Numbers are
// the shortest decimals of the values; texts are UTF-8. Lines end with LF.
std::string reportJson(const core::TestPlan& plan, const core::PlanResult& result,
                       const ReportSources& sources, const ReportFits& fits);

}  // namespace tvx::formats
