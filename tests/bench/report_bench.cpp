// The cost of a report for a plan of seven units, every row measured: the
// plan read and checked, the results read and assessed, the PDF drawn.
// Not a test: run it by hand, e.g. build/tests/report_bench.
#include <benchmark/benchmark.h>

#include "plan/plan_reading.h"
#include "plan/plan_text.h"
#include "plan/results_text.h"
#include "report/report_json.h"
#include "report/report_pdf.h"

namespace {

using namespace tvx;

// The sheet of the seven units with every testable row at its nominal
// voltage.
std::string measuredResults(const plan::TestPlan& plan) {
  plan::PlanResult result = plan::blankResults(plan);
  for (plan::UnitResult& unit : result.units) {
    for (plan::RowResult& r : unit.rows) {
      if (r.verdict == plan::Verdict::NotTestable) continue;
      r = plan::assessRow(r.sheet,
                          plan::checkMeasured(r.sheet.shown.nominal, plan.test,
                                              unit.unit->checked.settings.unitKind, r.sheet));
    }
  }
  return plan::resultsCsv(result, plan::CsvStyle::Comma);
}

// The pages of a PDF: its page objects, not the page tree.
std::size_t pageCount(const std::string& pdf) {
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

report::ReportSources sources() {
  report::ReportSources s;
  s.version = TVX_VERSION;
  s.plan = {"plan.toml", std::string(64, '0')};
  s.results = report::SourceFile{"results.csv", std::string(64, '1')};
  return s;
}

void BM_SevenUnitReportPdf(benchmark::State& state) {
  const std::string planText = testing::planText(testing::sevenUnits());
  const std::string results = measuredResults(plan::readPlan(planText, "plan.toml", "2026-12-23"));
  std::size_t bytes = 0;
  std::size_t pages = 0;
  for (auto _ : state) {
    const plan::TestPlan plan = plan::readPlan(planText, "plan.toml", "2026-12-23");
    const plan::PlanResult result =
        plan::assessResults(plan, plan::readResultsCsv(results, "results.csv"), "results.csv");
    const std::string pdf = report::reportPdf(plan, result, sources());
    bytes = pdf.size();
    pages = pageCount(pdf);
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  // The time of one page (seconds a page).
  state.counters["page"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_SevenUnitReportPdf)->Unit(benchmark::kMillisecond);

void BM_SevenUnitReportJson(benchmark::State& state) {
  const std::string planText = testing::planText(testing::sevenUnits());
  const std::string results = measuredResults(plan::readPlan(planText, "plan.toml", "2026-12-23"));
  for (auto _ : state) {
    const plan::TestPlan plan = plan::readPlan(planText, "plan.toml", "2026-12-23");
    const plan::PlanResult result =
        plan::assessResults(plan, plan::readResultsCsv(results, "results.csv"), "results.csv");
    benchmark::DoNotOptimize(report::reportJson(plan, result, sources()));
  }
}
BENCHMARK(BM_SevenUnitReportJson)->Unit(benchmark::kMillisecond);

}  // namespace
