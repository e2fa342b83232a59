#!/bin/bash
# library_headers.sh refuses a widely used header that brings a library
# along: on a scratch copy of the sources, the recorder reaching the
# argument library and the shell reaching the JSON library through a header
# of their own are both named.
# Usage: library_headers_catches.sh SOURCE_DIR
set -u
src=${1:?usage: library_headers_catches.sh SOURCE_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$src" "$scratch/src"
echo '#include "cli/argument_check.h"' >>"$scratch/src/record/record_start.cpp"
echo '#include "formats/previous_json.h"' >>"$scratch/src/shell/program_texts.h"
output=$(bash "$(dirname "$0")/library_headers.sh" "$scratch/src")
if (($? != 1)); then
  echo "the check passed the widened includes:"
  echo "$output"
  exit 1
fi
status=0
for expected in "record/record_start.cpp reaches <CLI/CLI.hpp>" \
  "shell/program_texts.h reaches <nlohmann/json.hpp>" \
  "shell/start_pages.cpp reaches <nlohmann/json.hpp>"; do
  if ! grep -qF "$expected" <<<"$output"; then
    echo "the check did not say: $expected"
    status=1
  fi
done
((status == 0)) && echo "the check names the files a widened header brings a library to"
exit $status
