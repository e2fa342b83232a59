#pragma once
#include <string>

#include "core/assessment.h"
#include "formats/report_sources.h"

namespace tvx::report {

// The blank test sheets: for every unit, from a new page, the unit pages
// without results (the measured column empty, to be filled in by hand).
// Throws core::Failure (Failed) when the PDF cannot be made.
std::string sheetPdf(const core::TestPlan& plan, const core::PlanResult& blank,
                     const formats::ReportSources& sources);

// The title every page of a document names, after the program: the relay
// with its serial and setting group.
std::string documentTitle(const char* kind, const core::TestPlan& plan);

}  // namespace tvx::report
