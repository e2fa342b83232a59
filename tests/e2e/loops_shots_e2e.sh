#!/usr/bin/env bash
# A plan whose unit is tested on two loops, with check shots and a zone
# timer, through plan, sheet, record and report: the sheet asks every shot
# and the time per loop, the recorder takes Y/N and a trip time and has each
# in the results file before its verdict shows (and after a kill), and the
# report judges and shows them.
#   loops_shots_e2e.sh path/to/tvxtest
set -u
source "$(dirname "$0")/lib.sh"
bin=$1
dir=$TVX_E2E_DIR
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

{
  cat "$(dirname "$0")/plan_relay.toml"
  echo 'date = "2026-12-23"'
  echo 'time-tolerance = "2 % or 10 ms, the larger"'
  cat "$(dirname "$0")/plan_unit_m1.toml"
  cat <<'PLAN'
loops = ["A-B", "C-A"]
check = true
timer = 0.30
PLAN
} >"$dir/plan.toml"
plan=$dir/plan.toml
results=$dir/results.csv

"$bin" plan "$plan" >"$dir/plan.txt" 2>"$dir/err" || fail "plan refused: $(cat "$dir/err")"
for text in "  Loops: A-B, C-A" \
            "  Check shots 3 % outside each testable row's range: 22 per loop, 0 of them not possible" \
            "  Zone time 0.300 s, 2 % or 10 ms, the larger: 0.290 to 0.310 s; timing shot 24.85 V at alpha +75.0 (0.5 of the reach)"; do
  grep -qxF "$text" "$dir/plan.txt" || fail "plan does not say: $text"
done
sed 's/"C-A"\]/"C-G"]/' "$plan" >"$dir/bad.toml"
"$bin" plan "$dir/bad.toml" >/dev/null 2>"$dir/err"
[ $? -eq 2 ] || fail "a ground loop on a phase unit: status not 2"
grep -qF 'bad.toml:' "$dir/err" && grep -qF 'loops "C-G" is not a loop of M1: use A-B, B-C or C-A' "$dir/err" ||
  fail "a ground loop on a phase unit said: $(cat "$dir/err")"

# --- the sheet ---------------------------------------------------------------
"$bin" sheet "$plan" -o "$dir/sheet.csv" 2>"$dir/err" || fail "sheet csv: $(cat "$dir/err")"
head -1 "$dir/sheet.csv" | grep -qF "unit,alpha,beta,nominal,low,high,measured,measured-at,loop,shot,shot-volts,operated,trip-time" ||
  fail "the sheet's header: $(head -1 "$dir/sheet.csv")"
for line in "Zone 1 phase,+75.0,,50.00,47.22,52.19,,,C-A,V1,45.80,," \
            "Zone 1 phase,+75.0,,50.00,47.22,52.19,,,C-A,V2,53.76,," \
            "Zone 1 phase,+75.0,,50.00,47.22,52.19,,,A-B,time,24.85,,"; do
  grep -qF "$line" "$dir/sheet.csv" || fail "the sheet has no line $line"
done
"$bin" sheet "$plan" -o "$dir/sheet.pdf" 2>"$dir/err" || fail "sheet pdf: $(cat "$dir/err")"
pdftotext -layout "$dir/sheet.pdf" - >"$dir/sheet.txt"
for text in "Loop A-B" "Loop C-A" "V1: operates at 45.80 V" "trip at 24.85 V within 0.290 - 0.310 s"; do
  grep -qF "$text" "$dir/sheet.txt" || fail "the PDF sheet has no \"$text\""
done

# --- the recorder --------------------------------------------------------------
start_unit() {
  tvx_start -- "$bin" record "$plan" --results "$results"
  tvx_wait_for "Units of the plan" || exit 1
  tvx_type a
  tvx_wait_for "Loop A-B (Tab: next loop)" || exit 1
}
start_unit
tvx_key End
tvx_wait_for "Trip time at 24.85 V, α +75.0 (0.290 - 0.310 s):" || fail "no timing shot at the end"
tvx_type "312 ms"
tvx_key Enter
tvx_wait_for "time α +75.0: 0.312 s stored, FAIL" || fail "the trip time was not stored"
grep -qE "^Zone 1 phase,\+75\.0,,50\.00,47\.22,52\.19,,[0-9T:+-]+,A-B,time,24\.85,,0\.312" "$results" ||
  fail "the trip time is not in the results file"
tvx_key End Up
tvx_wait_for "V2 at α +150.0: does not operate at 13.92 V? Y/N:" || fail "no V2 shot before the time"
tvx_type n
tvx_wait_for "V2 α +150.0: no stored, PASS" || fail "N was not stored"
grep -qE "^Zone 1 phase,\+150\.0,,12\.94,12\.22,13\.51,,[0-9T:+-]+,A-B,V2,13\.92,no," "$results" ||
  fail "the shot is not in the results file"
grep -qE "^[0-9T:+-]+,Zone 1 phase,\+150\.0,,no,A-B,V2" "$dir/results.history.csv" ||
  fail "the shot is not in the history"
head -1 "$dir/results.history.csv" | grep -qF "at,unit,alpha,old,new,loop,shot" ||
  fail "the history's header: $(head -1 "$dir/results.history.csv")"
tvx_key Tab
tvx_wait_for "Loop C-A (Tab: next loop)" || fail "Tab did not show the other loop"
tvx_wait_for "Zone 1 phase C-A: INCOMPLETE, 0 passed, 0 failed, 34 not tested" || fail "the loop's counts"
tvx_wait_for "unit FAIL: 1 passed, 1 failed, 66 not tested" || fail "the unit's counts"
pid=$(tvx_pid)
[ -n "$pid" ] || { echo "FAIL: program not running"; exit 1; }
kill -9 "$pid"
tvx_wait_exit 5 >/dev/null || fail "still running after SIGKILL"
tvx_stop
start_unit
tvx_wait_for "Zone 1 phase A-B: FAIL, 1 passed, 1 failed, 32 not tested" || fail "the values are not back"
tvx_key Escape
tvx_wait_for "Units of the plan" || exit 1
tvx_type b
[ "$(tvx_wait_exit 5)" = 0 ] || fail "leaving did not end with status 0"
tvx_stop

# --- the report ----------------------------------------------------------------
"$bin" report "$plan" --results "$results" -o "$dir/report.json" 2>"$dir/err" ||
  fail "report json: $(cat "$dir/err")"
python3 - "$dir/report.json" <<'PY' || fail "the JSON report"
import json, sys
unit = json.load(open(sys.argv[1]))["units"][0]
assert unit["loops"] == ["A-B", "C-A"], unit["loops"]
times = [r for r in unit["rows"] if r.get("shot") == "time"]
assert [(r["loop"], r["tripTime"], r["verdict"]) for r in times] == [
    ("A-B", "0.312", "FAIL"), ("C-A", None, "not tested")], times
shot = [r for r in unit["rows"] if r.get("shot") == "V2" and r["alpha"] == "+150.0" and r["loop"] == "A-B"]
assert shot[0]["operated"] is False and shot[0]["verdict"] == "PASS", shot
PY
"$bin" report "$plan" --results "$results" -o "$dir/report.pdf" 2>"$dir/err" ||
  fail "report pdf: $(cat "$dir/err")"
pdftotext -layout "$dir/report.pdf" - >"$dir/report.txt"
for text in "Loop A-B" "0.312 s" "did not operate" "Zone time: timer 0.300 s"; do
  grep -qF "$text" "$dir/report.txt" || fail "the PDF report has no \"$text\""
done

[ "$failures" -eq 0 ] && echo "loops, shots and times end to end: ok"
exit $((failures > 0))
