#!/usr/bin/env bash
# Builds the Debian package tvxtest_VERSION_amd64.deb from an optimised
# build of its own and prints its path. Usage: package.sh [OUTPUT_DIR]
# (default build-package/). Install it on another Debian 12 machine with
# `sudo apt install ./tvxtest_VERSION_amd64.deb`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install_packages.sh" package >&2
build=$top/build-package
output=${1:-$build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" >&2
cpack --config "$build/CPackConfig.cmake" -B "$output" >&2
rm -rf "$output/_CPack_Packages"
ls "$output"/tvxtest_*_amd64.deb
