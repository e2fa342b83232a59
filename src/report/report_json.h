#pragma once
#include <string>

#include "core/assessment.h"
#include "formats/report_sources.h"

namespace tvx::report {

// The report as data (formats::reportJson), with every unit found from its
// readings, those of each of its loops and those before adjustment.
std::string reportJson(const core::TestPlan& plan, const core::PlanResult& result,
                       const formats::ReportSources& sources);

}  // namespace tvx::report
