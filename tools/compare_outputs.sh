#!/usr/bin/env bash
# Before and after a restructuring: runs two tvxtest binaries through the same
# command lines, plans, sheets and reports (tools/output_snapshot.sh) and
# compares everything they wrote with diff -r. Exit status 0 when every byte
# is the same.
#   compare_outputs.sh OLD-TVXTEST NEW-TVXTEST [WORK-DIR]
set -u
here=$(dirname "$(realpath "$0")")
work=${3:-$(mktemp -d)}
mkdir -p "$work"
rm -rf "$work/old" "$work/new"
# Both run in the same folder, one after the other: outputs name their own
# paths (a report's sources, an error about a file), even inside a PDF's
# compressed pages.
"$here/output_snapshot.sh" "$1" "$work/run" && mv "$work/run" "$work/old"
"$here/output_snapshot.sh" "$2" "$work/run" && mv "$work/run" "$work/new"
files=$(find "$work/old" -type f | wc -l)
if diff -r "$work/old" "$work/new" >"$work/differences"; then
  echo "same: $files files in $work/old and $work/new"
  exit 0
fi
echo "DIFFERENT: $(grep -c '^diff\|^Only\|^Binary' "$work/differences") files differ ($files compared); see $work/differences"
head -40 "$work/differences"
exit 1
