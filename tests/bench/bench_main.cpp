// The benchmarks of every bench/*_bench.cpp in one program. Not a test:
// tools/test.sh runs it once, briefly, so it keeps building and running;
// for figures run it by hand on a Release build, e.g.
// build/tests/tvxtest_bench --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
