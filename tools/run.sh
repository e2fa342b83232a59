#!/usr/bin/env bash
# Builds tvxtest (installing what it needs) and starts it in this terminal.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Set-up and build messages go to standard error, so
# `tools/run.sh table ... >file` gets only the table.
"$top/tools/install_packages.sh" run >&2
cmake -S "$top" -B "$top/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build-release" --target tvxtest >&2
exec "$top/build-release/tvxtest" "$@"
