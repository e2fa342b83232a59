// What one table costs to produce on the command line: the text the
// interactive program would write to a file, and the CSV and JSON data.
#include <benchmark/benchmark.h>

#include "cli/setting_refusals.h"
#include "core/setting_checks.h"
#include "formats/table_data.h"
#include "formats/table_text.h"
#include "tables/table_rows.h"

namespace {

using namespace tvx;

// The one set of M1 settings behind the three benchmarks, so their times and byte counts compare
// the formats on the same table. The values go in as option texts and are checked as for the table
// command.
core::CheckedSettings m1Settings() {
  core::SettingTexts t;
  t.rated = "5";
  t.reach = "5";
  t.thetaZ1 = "75";
  t.current = "5";
  t.step = "15";
  return cli::settingsFromOptions(MeasuringUnit::M1, t, core::Command::Table);
}

void BM_TableText(benchmark::State& state) {
  // Checked once before the loop, so reading the options is no part of the measured time.
  const core::CheckedSettings checked = m1Settings();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = formats::tableFileText(checked.settings, "12-23-2026");
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TableText)->Unit(benchmark::kMicrosecond);

template <typename Format>
void dataBench(benchmark::State& state, Format format) {
  const core::CheckedSettings checked = m1Settings();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The rows are built anew in each iteration, so the CSV and JSON times include the calculation
    // of the table and not just its formatting.
    const TestTable table{buildTableRows(checked.settings)};
    const std::string text = format(checked, table);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_TableCsv(benchmark::State& state) { dataBench(state, formats::tableCsv); }
void BM_TableJson(benchmark::State& state) { dataBench(state, formats::tableJson); }
BENCHMARK(BM_TableCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableJson)->Unit(benchmark::kMicrosecond);

}  // namespace
