#!/usr/bin/env bash
# Builds tvxtest (installing what it needs) and starts it in this terminal.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install_packages.sh" run
cmake -S "$top" -B "$top/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build-release" --target tvxtest
exec "$top/build-release/tvxtest" "$@"
