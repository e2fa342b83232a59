#!/usr/bin/env bash
# tools/run.sh on a machine without GoogleTest: a copy of the tracked tree,
# with GoogleTest's headers, sources, libraries and CMake files hidden in a
# mount namespace of its own, builds and runs the program. Its standard
# output is the table alone (code page 437, CR LF), byte for byte what the
# built program writes, with no build message in it; `cmake --install`
# then installs everything from the same build. The package step runs as it
# is: the packages the program needs are installed already, so it must not
# reach for apt-get (a stand-in that fails says so if it does).
# Exits 77 (skipped) where no mount namespace can be made.
#   run_script_e2e.sh path/to/tvxtest
set -u
binary=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/tvx-run-script.XXXXXX")
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! unshare -m true 2>/dev/null; then
  echo "no mount namespace here: skipped"
  exit 77
fi

tree="$dir/tree"
mkdir "$tree"
(cd "$top" && git ls-files -z | xargs -0 cp --parents -t "$tree") || {
  echo "cannot copy the tracked tree" >&2
  exit 1
}

# What Debian's googletest, libgtest-dev and libgmock-dev put in place.
hidden_dirs=(/usr/include/gtest /usr/include/gmock /usr/src/googletest
             /usr/lib/x86_64-linux-gnu/cmake/GTest)
hidden_files=(/usr/lib/x86_64-linux-gnu/libgtest*.a /usr/lib/x86_64-linux-gnu/libgmock*.a
              /usr/lib/x86_64-linux-gnu/pkgconfig/gtest*.pc
              /usr/lib/x86_64-linux-gnu/pkgconfig/gmock*.pc)
mkdir "$dir/empty" "$dir/stand-ins"
: >"$dir/empty-file"
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "run.sh called %s $*" >&2\nexit 1\n' "$tool" >"$dir/stand-ins/$tool"
  chmod +x "$dir/stand-ins/$tool"
done

m1=(table M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15)
started=$(date +%s)
# shellcheck disable=SC2016
unshare -m bash -c '
  set -e
  dir=$1 tree=$2; shift 2
  while [ "$1" != -- ]; do
    if [ -d "$1" ]; then mount --bind "$dir/empty" "$1"
    elif [ -f "$1" ]; then mount --bind "$dir/empty-file" "$1"; fi
    shift
  done
  shift
  if [ -e /usr/include/gtest/gtest.h ] || [ -s /usr/lib/x86_64-linux-gnu/libgtest.a ]; then
    echo "GoogleTest is still there" >&2
    exit 1
  fi
  cd "$tree"
  PATH="$dir/stand-ins:$PATH" CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) tools/run.sh "$@" >"$dir/out" 2>"$dir/err"
  cmake --install build-release --prefix "$dir/prefix" >"$dir/install" 2>&1
' _ "$dir" "$tree" "${hidden_dirs[@]}" "${hidden_files[@]}" -- "${m1[@]}"
status=$?
echo "run.sh built and ran in $(($(date +%s) - started)) s"
if [ "$status" -ne 0 ]; then
  fail "run.sh or the install ended with status $status"
  tail -n 20 "$dir/err" "$dir/install" >&2 2>/dev/null
fi

"$binary" "${m1[@]}" >"$dir/expected" || fail "the built program's own table failed"
cmp -s "$dir/out" "$dir/expected" || fail "run.sh's output is not the program's table"
grep -qa $'Angle, \xE9, (degrees)' "$dir/out" || fail "the output is not code page 437"
[ "$(grep -c $'\r$' "$dir/out")" -eq "$(wc -l <"$dir/out")" ] || fail "not every line ends in CR LF"
grep -qaiE 'ninja|cmake|building|linking|installing' "$dir/out" && fail "a build message in the output"
for f in bin/tvxtest share/man/man1/tvxtest.1 share/bash-completion/completions/tvxtest; do
  [ -f "$dir/prefix/$f" ] || fail "not installed: $f"
done

[ "$failures" -eq 0 ] && echo "run.sh without GoogleTest: all checks passed"
exit "$failures"
