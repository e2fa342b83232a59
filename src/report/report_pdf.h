#pragma once
#include <string>

#include "core/assessment.h"
#include "formats/report_sources.h"

namespace tvx::report {

// The test report: page 1 with the relay and the test, the overall verdict,
// the row counts and a line per unit with its verdict and counts; then the
// pages of every unit with the measured values, deviations and verdicts;
// signature lines for the tester and the reviewer at the end.
// Throws core::Failure (Failed) when the PDF cannot be made.
std::string reportPdf(const core::TestPlan& plan, const core::PlanResult& result,
                      const formats::ReportSources& sources);

// "12 passed, 1 failed, 8 not tested, 2 not testable"
std::string countsText(const core::Counts& counts);

}  // namespace tvx::report
