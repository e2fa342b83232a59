#!/usr/bin/env bash
# Checks the formatting, builds everything with warnings as errors and runs
# every test: unit and end-to-end tests, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Debian package as
# tools/package.sh makes it, and a bounded fuzzing run. Fails when any of
# them fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install_packages.sh" test
jobs=$(nproc)

echo "== Formatting"
"$top/tools/check_format.sh"

build_and_test() {
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== Release build and tests"
build_and_test "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTVX_WERROR=ON
echo "== Benchmarks, once and briefly"
"$top/build-test/tests/tvxtest_bench" --benchmark_min_time=0.01
echo "== AddressSanitizer and UndefinedBehaviorSanitizer build and tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build_and_test "$top/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DTVX_SANITIZE=ON -DBUILD_TESTING=ON \
  -DTVX_WERROR=ON
echo "== Debian package"
"$top/tools/package.sh" >/dev/null
bash "$top/tests/checks/debian_package.sh" "$top/build-package"
if [ -x "$top/tools/run_fuzz.sh" ]; then
  echo "== Fuzzing"
  "$top/tools/run_fuzz.sh" "${TVX_FUZZ_SECONDS:-30}"
fi
echo "All tests passed."
