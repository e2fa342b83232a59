#!/usr/bin/env bash
# Builds tvxtest (installing what it needs) and starts it in this terminal.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Set-up and build messages go to standard error, so
# `tools/run.sh table ... >file` gets only the table.
"$top/tools/install_packages.sh" run >&2
cmake -S "$top" -B "$top/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Everything `cmake --install build-release` installs, the manual page too.
cmake --build "$top/build-release" >&2
exec "$top/build-release/tvxtest" "$@"
