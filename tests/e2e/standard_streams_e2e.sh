#!/usr/bin/env bash
# The real binary reads a plan or results file named - from its standard
# input, a pipe or a redirected file, and writes -o - to its standard output
# byte for byte what it writes to a file.
#   standard_streams_e2e.sh path/to/tvxtest
set -u
bin=$1
here=$(dirname "$0")
dir=$(mktemp -d "${TMPDIR:-/tmp}/tvx-streams-e2e.XXXXXX")
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat "$here/plan_relay.toml" "$here/plan_unit_m1.toml" >"$dir/plan.toml"
"$bin" sheet "$dir/plan.toml" -o "$dir/results.csv" || fail "no sheet"

# Each output to a file and to a pipe: the same bytes.
cases=(
  "sheet.csv|sheet $dir/plan.toml|--format csv"
  "report.json|report $dir/plan.toml --results $dir/results.csv|--format json"
  "m1.png|plot M1 --rated 5 --reach 5 --theta-z1 75 --step 15|--format png"
  "m1.json|table M1 --rated 5 --reach 5 --theta-z1 75 --step 15 --format json|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file command format <<<"$c"
  # shellcheck disable=SC2086 # the words of the case
  "$bin" $command -o "$dir/$file" 2>"$dir/err" || fail "$file: $(cat "$dir/err")"
  # shellcheck disable=SC2086
  "$bin" $command -o - $format 2>"$dir/err" | cat >"$dir/piped-$file" ||
    fail "$file to a pipe: $(cat "$dir/err")"
  cmp -s "$dir/$file" "$dir/piped-$file" || fail "$file: -o - is not what the file holds"
  [ -e ./- ] && fail "$file: a file named - was made"
done

# The plan from a pipe and from a redirected file: the same summary as from
# its name, the input named "standard input".
"$bin" plan "$dir/plan.toml" | sed "s|$dir/plan.toml|standard input|g" >"$dir/expected"
cat "$dir/plan.toml" | "$bin" plan - >"$dir/got" 2>"$dir/err" || fail "plan - from a pipe: $(cat "$dir/err")"
cmp -s "$dir/expected" "$dir/got" || fail "plan - from a pipe: $(diff "$dir/expected" "$dir/got" | head -5)"
"$bin" plan - <"$dir/plan.toml" >"$dir/got" 2>"$dir/err" || fail "plan - from a file: $(cat "$dir/err")"
cmp -s "$dir/expected" "$dir/got" || fail "plan - from a file: not the summary"

# The results from standard input, the report to standard output.
"$bin" report "$dir/plan.toml" --results - -o - --format json <"$dir/results.csv" >"$dir/got" \
  2>"$dir/err" || fail "report --results -: $(cat "$dir/err")"
sed "s|$dir/results.csv|standard input|" "$dir/report.json" | cmp -s - "$dir/got" ||
  fail "report --results -: $(diff <(sed "s|$dir/results.csv|standard input|" "$dir/report.json") "$dir/got" | head -5)"
head -c 20 "$dir/got" | grep -q '^{$' || fail "the report's JSON does not start as an object"
sed -n 2p "$dir/got" | grep -qx '  "format": 1,' || fail "the report's JSON does not start with its format"

# A refused command writes nothing to standard output.
out=$("$bin" report - --results - -o - --format json </dev/null 2>"$dir/err")
status=$?
[ "$status" = 2 ] || fail "plan and results both from standard input: status $status"
[ -z "$out" ] || fail "plan and results both from standard input wrote: $out"
grep -q "cannot both be -" "$dir/err" || fail "no reason given: $(cat "$dir/err")"

[ "$failures" -eq 0 ] && echo "standard streams: all checks passed"
exit "$failures"
