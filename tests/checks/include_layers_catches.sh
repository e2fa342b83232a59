#!/bin/bash
# include_layers.sh catches an upward include in either form, "..." and
# <...>, on a scratch copy of the tree, takes a library's <dir/x.h>
# header for none of the project's folders, and holds core/ to the
# standard library.
# Usage: include_layers_catches.sh SOURCE_DIR
set -u
src=${1:?usage: include_layers_catches.sh SOURCE_DIR}
check=$(dirname "$0")/include_layers.sh
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tvx-layers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# with_line LINE [FILE]: the check's output on a copy of the tree whose
# FILE (the plot drawing unless given) has LINE added; its status in
# $status.
with_line() {
  rm -rf "$scratch/src"
  cp -r "$src" "$scratch/src"
  printf '%s\n' "$1" >>"$scratch/src/${2:-plot/plot_drawing.cpp}"
  output=$(bash "$check" "$scratch/src" 2>&1)
  status=$?
}

for line in '#include "shell/app.h"' '#include <shell/app.h>' '  #  include <shell/app.h>  // x'; do
  with_line "$line"
  if [ "$status" -eq 0 ] || ! grep -qF "includes shell/app.h: shell is listed after plot" <<<"$output"; then
    echo "FAIL: not caught: $line ($output)"
    failures=$((failures + 1))
  fi
done
for line in '#include <sys/ioctl.h>' '#include <CLI/CLI.hpp>' '#include <nlohmann/json.hpp>'; do
  with_line "$line"
  if [ "$status" -ne 0 ]; then
    echo "FAIL: a library header taken for the project's: $line ($output)"
    failures=$((failures + 1))
  fi
done
# One copy holds every library include in core at once: the check names
# each of them.
with_line $'#include <sys/ioctl.h>\n#include <stdio.h>\n#include <nlohmann/json.hpp>\n#include <toml++/toml.h>\n#include "platform/key.h"' \
  core/number_format.cpp
for target in '<sys/ioctl.h>' '<stdio.h>' '<nlohmann/json.hpp>' '<toml++/toml.h>'; do
  if [ "$status" -eq 0 ] || ! grep -qF "includes $target: core includes only the standard library" <<<"$output"; then
    echo "FAIL: core may include no library: $target ($output)"
    failures=$((failures + 1))
  fi
done
if ! grep -qF "includes platform/key.h: platform is listed after core" <<<"$output"; then
  echo "FAIL: core may include no other folder ($output)"
  failures=$((failures + 1))
fi
with_line '#include <vector>' core/number_format.cpp
if [ "$status" -ne 0 ]; then
  echo "FAIL: a standard header refused in core ($output)"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "include_layers.sh catches upward includes in both forms and libraries in core"
exit "$failures"
