#pragma once
#include <string>

#include "core/assessment.h"
#include "formats/json.h"
#include "report/report_sources.h"

namespace tvx::report {

// A verdict's counts of rows as every JSON of the report gives them.
formats::Json countsJson(const core::Counts& counts);

// The report as data: the program, the source files with their SHA-256, the
// relay and the test, the summary, and per unit its settings and derived
// values (as `table --format json` gives them), its conversions, verdict,
// counts and rows with the printed values, the measured value, the
// deviation and the verdict. Numbers are the shortest decimals of the
// values; texts are UTF-8. Lines end with LF.
std::string reportJson(const core::TestPlan& plan, const core::PlanResult& result,
                       const ReportSources& sources);

}  // namespace tvx::report
