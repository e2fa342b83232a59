#!/usr/bin/env bash
# Makes docs/plot-m1.png, the picture of a plot shown in the README: the
# program itself, on its in-memory platform, draws the R-X diagram of an M1
# table (reach 5 ohms, theta 75, test current 5 A).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target readme_plot
mkdir -p "$top/docs"
"$build/readme_plot" "$top/docs/plot-m1.png"
echo "wrote docs/plot-m1.png"
