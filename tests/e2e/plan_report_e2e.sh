#!/usr/bin/env bash
# The real binary from a test plan to a report: the sheet CSV filled in as a
# technician would, the report in both forms, and a refused plan.
#   plan_report_e2e.sh path/to/tvxtest
set -u
bin=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/tvx-plan-e2e.XXXXXX")
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect() {
  local want=$1; shift
  "$@" >"$dir/out" 2>"$dir/err" </dev/null
  local got=$?
  [ "$got" -eq "$want" ] || fail "status $got, wanted $want: $* ($(head -c 300 "$dir/err"))"
}

{
  cat "$(dirname "$0")/plan_relay.toml" "$(dirname "$0")/plan_unit_m1.toml"
} >"$dir/plan.toml"

expect 0 "$bin" plan "$dir/plan.toml"
grep -q "Reach pull-back: 0.59 %" "$dir/out" || fail "plan shows no pull-back"
grep -q "^Test: $(date +%Y-%m-%d), R. Okafor" "$dir/out" || fail "the test date is not today"

expect 0 "$bin" sheet "$dir/plan.toml" -o "$dir/sheet.csv"
expect 0 "$bin" sheet "$dir/plan.toml" -o "$dir/sheet.pdf"
pdftotext "$dir/sheet.pdf" - | grep -q "Zone 1 phase" || fail "the PDF sheet has no unit"

# Every testable row measured at its low end: all pass.
awk -F, -v OFS=, 'NR == 1 || $4 == "0.00" { print; next } { sub(/\r$/, ""); $7 = $5; print $0 "\r" }' \
  "$dir/sheet.csv" >"$dir/results.csv"
expect 0 "$bin" report "$dir/plan.toml" --results "$dir/results.csv" -o "$dir/report.pdf"
pdftotext -layout "$dir/report.pdf" - >"$dir/report.txt"
grep -q "Overall verdict: PASS" "$dir/report.txt" || fail "the report does not pass"
grep -q "Rows: 11 passed, 0 failed, 0 not tested, 2 not testable" "$dir/report.txt" ||
  fail "the report's counts: $(grep Rows: "$dir/report.txt")"
grep -q "SHA-256 $(sha256sum <"$dir/results.csv" | cut -c1-64)" "$dir/report.txt" ||
  fail "the report does not name the results file's digest"
expect 0 "$bin" report "$dir/plan.toml" --results "$dir/results.csv" -o "$dir/report.json"
grep -q '"verdict": "PASS"' "$dir/report.json" || fail "the JSON report does not pass"

# A plan with a reach out of range: status 2, the line named, nothing written.
sed 's/^reach = 5$/reach = 60/' "$dir/plan.toml" >"$dir/bad.toml"
expect 2 "$bin" sheet "$dir/bad.toml" -o "$dir/bad.csv"
grep -q "^tvxtest: $dir/bad.toml:16: reach 60 " "$dir/err" || fail "refusal: $(cat "$dir/err")"
[ -e "$dir/bad.csv" ] && fail "a refused plan left a sheet"

[ "$failures" -eq 0 ] && echo "all plan and report checks passed"
exit $((failures > 0))
