// The cost of a report for a plan of seven units, every row measured: the
// plan read and checked, the results read and assessed, the PDF drawn.
// Not a test: run it by hand, e.g. build/tests/report_bench.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include "bench/cairo_calls/cairo_replay.h"
#include "formats/plan_reading.h"
#include "formats/results_refusals.h"
#include "formats/results_text.h"
#include "plan/plan_text.h"
#include "report/report_json.h"
#include "report/report_pdf.h"
#include "support/temp_dir.h"

namespace {

using namespace tvx;

// The sheet of the seven units with every testable row at its nominal
// voltage.
std::string measuredResults(const core::TestPlan& plan) {
  core::PlanResult result = core::blankResults(plan);
  for (core::UnitResult& unit : result.units) {
    for (core::RowResult& r : unit.rows) {
      if (r.verdict == core::Verdict::NotTestable) continue;
      r = core::assessRow(r.sheet,
                          core::checkMeasured(r.sheet.shown.nominal, plan.test,
                                              unit.unit->checked.settings.unitKind, r.sheet));
    }
  }
  return formats::resultsCsv(result, formats::CsvStyle::Comma);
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

formats::ReportSources sources() {
  formats::ReportSources s;
  s.version = TVX_VERSION;
  s.plan = {"plan.toml", std::string(64, '0')};
  s.results = formats::SourceFile{"results.csv", std::string(64, '1')};
  return s;
}

void BM_SevenUnitReportPdf(benchmark::State& state) {
  const std::string planText = testing::planText(testing::sevenUnits());
  const std::string results =
      measuredResults(formats::readPlan(planText, "plan.toml", "2026-12-23"));
  std::size_t bytes = 0;
  std::size_t pages = 0;
  for (auto _ : state) {
    const core::TestPlan plan = formats::readPlan(planText, "plan.toml", "2026-12-23");
    const core::PlanResult result = formats::assessResults(
        plan, formats::readResultsCsv(results, "results.csv"), "results.csv");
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

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A PDF with the time it was made blanked out: the same drawing at another
// second is the same document.
std::string withoutCreationDate(std::string pdf) {
  const std::size_t at = pdf.find("/CreationDate (");
  if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
  return pdf;
}

// The drawing calls of `tvxtest report` on the seven units' plan, written
// down by the stand-in cairo library; the program's own PDF beside them.
struct RecordedReport {
  std::string calls;
  std::string pdf;
};

RecordedReport recordedReport(const std::string& planText, const std::string& results) {
  testing::TempDir dir;
  const std::string plan = (dir.path() / "plan.toml").string();
  const std::string sheet = (dir.path() / "results.csv").string();
  const std::string pdf = (dir.path() / "report.pdf").string();
  const std::string calls = (dir.path() / "calls.txt").string();
  std::ofstream(plan, std::ios::binary) << planText;
  std::ofstream(sheet, std::ios::binary) << results;
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("LD_LIBRARY_PATH", TVX_CAIRO_CALL_RECORDER_DIR, 1);
    setenv("TVX_CAIRO_CALLS", calls.c_str(), 1);
    execl(TVX_BINARY, TVX_BINARY, "report", plan.c_str(), "--results", sheet.c_str(), "-o",
          pdf.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return {fileText(calls), fileText(pdf)};
}

// The report against a plain cairo program that makes the same drawing
// calls (recorded from the program) with its faces read once: the time is
// the report's, `plain` the plain program's, `ratio` the one over the other,
// measured in turns so a loaded machine weighs on both alike.
void BM_SevenUnitReportAgainstPlainCairo(benchmark::State& state) {
  const std::string planText = testing::planText(testing::sevenUnits());
  const std::string results =
      measuredResults(formats::readPlan(planText, "plan.toml", "2026-12-23"));
  const RecordedReport recorded = recordedReport(planText, results);
  if (recorded.calls.empty()) {
    state.SkipWithError("the report could not be recorded");
    return;
  }
  std::unique_ptr<bench::CairoReplay> replay;
  try {
    replay = std::make_unique<bench::CairoReplay>(bench::readCairoCalls(recorded.calls));
  } catch (const std::exception& e) {
    // A recording it cannot read, or a font file missing on this machine.
    state.SkipWithError(e.what());
    return;
  }
  const bench::CairoReplay& plain = *replay;
  if (withoutCreationDate(plain.draw()) != withoutCreationDate(recorded.pdf)) {
    state.SkipWithError("the plain program drew another document");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration reportTime{}, plainTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const core::TestPlan plan = formats::readPlan(planText, "plan.toml", "2026-12-23");
    const core::PlanResult result = formats::assessResults(
        plan, formats::readResultsCsv(results, "results.csv"), "results.csv");
    const std::string pdf = report::reportPdf(plan, result, sources());
    benchmark::DoNotOptimize(pdf.data());
    const Clock::time_point drawn = Clock::now();
    const std::string again = plain.draw();
    benchmark::DoNotOptimize(again.data());
    const Clock::time_point end = Clock::now();
    reportTime += drawn - start;
    plainTime += end - drawn;
    state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
  }
  const double report = std::chrono::duration<double>(reportTime).count();
  const double plainSeconds = std::chrono::duration<double>(plainTime).count();
  state.counters["plain"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = report / plainSeconds;
  state.counters["pages"] = static_cast<double>(pageCount(recorded.pdf));
  state.counters["calls"] = static_cast<double>(plain.drawingCalls());
}
BENCHMARK(BM_SevenUnitReportAgainstPlainCairo)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SevenUnitReportJson(benchmark::State& state) {
  const std::string planText = testing::planText(testing::sevenUnits());
  const std::string results =
      measuredResults(formats::readPlan(planText, "plan.toml", "2026-12-23"));
  for (auto _ : state) {
    const core::TestPlan plan = formats::readPlan(planText, "plan.toml", "2026-12-23");
    const core::PlanResult result = formats::assessResults(
        plan, formats::readResultsCsv(results, "results.csv"), "results.csv");
    benchmark::DoNotOptimize(report::reportJson(plan, result, sources()));
  }
}
BENCHMARK(BM_SevenUnitReportJson)->Unit(benchmark::kMillisecond);

}  // namespace
