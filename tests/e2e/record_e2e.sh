#!/usr/bin/env bash
# Recording at the bench in a real terminal: values typed for several rows,
# the program killed between two of them, started again: every stored value
# is back and the cursor waits on the first row still to test; the results
# file is the one a person would write by hand with those values. Waiting
# for a value takes no processor time. Refusals at the start come before the
# terminal is taken.
#   record_e2e.sh path/to/tvxtest
set -u
source "$(dirname "$0")/lib.sh"
bin=$1
dir=$TVX_E2E_DIR
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

{
  cat "$(dirname "$0")/plan_relay.toml"
  echo 'date = "2026-12-23"'
  cat "$(dirname "$0")/plan_unit_m1.toml"
  cat <<'PLAN'

[[unit]]
name = "Zone 1 ground"
type = "M1G"
rated = 5
reach = 4.2
theta-z1 = 80
theta-z0 = 72
k0 = 3.2
step = 10
PLAN
} >"$dir/plan.toml"
plan=$dir/plan.toml
results=$dir/results.csv

# --- refusals before the terminal is taken ---------------------------------
"$bin" record "$plan" >/dev/null 2>"$dir/err" </dev/null
[ $? -eq 2 ] || fail "record without --results: status not 2"
grep -q -- "--results" "$dir/err" || fail "record without --results said: $(cat "$dir/err")"

sed 's/^reach = 5$/reach = 5\nreach-primary = 30/' "$plan" >"$dir/bad.toml"
"$bin" record "$dir/bad.toml" --results "$results" >/dev/null 2>"$dir/err" </dev/null
[ $? -eq 2 ] || fail "a bad plan: status not 2"
grep -q "bad.toml:" "$dir/err" || fail "a bad plan said: $(cat "$dir/err")"
[ -e "$results" ] && fail "a bad plan left a results file"

# Without a terminal: one line, nothing on standard output, no file.
for input in /dev/null pipe; do
  if [ "$input" = pipe ]; then
    echo 13 | "$bin" record "$plan" --results "$dir/nt.csv" >"$dir/out" 2>"$dir/err"
  else
    "$bin" record "$plan" --results "$dir/nt.csv" >"$dir/out" 2>"$dir/err" </dev/null
  fi
  [ $? -eq 2 ] || fail "record without a terminal ($input): status not 2"
  [ -s "$dir/out" ] && fail "record without a terminal ($input) wrote to standard output"
  [ "$(wc -l <"$dir/err")" = 1 ] && grep -qF "needs a terminal of at least 80 x 25; for scripts use tvxtest table|range|plot|plan|sheet|report" "$dir/err" ||
    fail "record without a terminal ($input) said: $(cat "$dir/err")"
  [ -e "$dir/nt.csv" ] && fail "record without a terminal ($input) wrote the results file"
  [ -e "$dir/nt.csv.lock" ] && fail "record without a terminal ($input) left its lock file"
done

tvx_start -- sh -c 'exec "$0" record "$1" --results "$2" 2>"$3"' "$bin" "$plan" \
  "$dir/no-such-folder/r.csv" "$dir/err"
[ "$(tvx_wait_exit 5)" = 1 ] || fail "a results file that cannot be written: status not 1"
tvx_stop
grep -q "no-such-folder/r.csv" "$dir/err" || fail "an unwritable results file said: $(cat "$dir/err")"

{
  sed -n '1,/^\[\[unit\]\]/p' "$plan" | sed '$d'
  for i in $(seq 17); do
    printf '[[unit]]\nname = "Zone 1 phase %d"\ntype = "M1"\nrated = 5\nreach = 5\ntheta-z1 = 75\nstep = 15\n\n' "$i"
  done
} >"$dir/many.toml"
"$bin" record "$dir/many.toml" --results "$dir/many.csv" >/dev/null 2>"$dir/err" </dev/null
[ $? -eq 2 ] || fail "a plan of 17 units: status not 2 ($(cat "$dir/err"))"
grep -q "has 17 units; record takes at most 16" "$dir/err" || fail "17 units said: $(cat "$dir/err")"

# A sheet made from a longer reach.
sed 's/^reach = 5$/reach = 5.5/' "$plan" >"$dir/other.toml"
tvx_start -- "$bin" record "$dir/other.toml" --results "$dir/other.csv"
tvx_wait_for "Units of the plan" || exit 1
tvx_type c
[ "$(tvx_wait_exit 5)" = 0 ] || fail "leaving at once did not end with status 0"
tvx_stop
cp "$dir/other.csv" "$dir/other-before.csv"
"$bin" record "$plan" --results "$dir/other.csv" >/dev/null 2>"$dir/err" </dev/null
[ $? -eq 2 ] || fail "a results file for other settings: status not 2"
grep -q "other.csv:3: Zone 1 phase at alpha +0.0 .*other settings" "$dir/err" || fail "other settings said: $(cat "$dir/err")"
cmp -s "$dir/other.csv" "$dir/other-before.csv" || fail "the refused results file was changed"

# --- values stored, the run killed, started again ---------------------------
start_unit() {  # LETTER: starts the session and opens that unit
  tvx_start -- "$bin" record "$plan" --results "$results"
  tvx_wait_for "Units of the plan" || exit 1
  tvx_type "$1"
  tvx_wait_for "Operate voltage at" || exit 1
}
store() {  # VALUE TEXT-AFTERWARDS: types a value and RETURN, waits for TEXT
  tvx_type "$1"
  tvx_key Enter
  tvx_wait_for "$2" || fail "after $1: no \"$2\""
}

start_unit a
tvx_wait_for "Operate voltage at α +0.0 " || fail "the first run did not start at +0.0"
# A second session on the same file is refused while this one runs, and
# leaves the file and the lock alone.
[ -e "$results.lock" ] || fail "no lock beside the results file while recording"
cp "$results" "$dir/before-second.csv"
"$bin" record "$plan" --results "$results" >"$dir/out" 2>"$dir/err" </dev/null
[ $? -eq 1 ] || fail "a second session: status not 1"
grep -qF "$results is being recorded by another tvxtest record: finish that one first" "$dir/err" ||
  fail "a second session said: $(cat "$dir/err")"
[ -s "$dir/out" ] && fail "a second session wrote to standard output"
cmp -s "$results" "$dir/before-second.csv" || fail "a second session changed the results file"
[ -e "$results.lock" ] || fail "a second session removed the lock"
# Nor through another name of the same file.
ln -s results.csv "$dir/link.csv"
"$bin" record "$plan" --results "$dir/link.csv" >"$dir/out" 2>"$dir/err" </dev/null
[ $? -eq 1 ] || fail "a second session through a symlink: status not 1"
grep -qF "$dir/link.csv is being recorded by another tvxtest record: finish that one first" \
  "$dir/err" || fail "a second session through a symlink said: $(cat "$dir/err")"
cmp -s "$results" "$dir/before-second.csv" || fail "a session through a symlink changed the file"
[ -e "$dir/link.csv.lock" ] && fail "a session through a symlink left a lock beside the link"
rm "$dir/link.csv"
store 13 "α +15.0 ("           # 12.22 - 13.51: PASS
store 27 "α +30.0 ("           # 23.61 - 26.10: FAIL
store 35.1 "α +45.0 ("         # 33.39 - 36.90: PASS
tvx_key Escape
tvx_wait_for "Units of the plan" || exit 1
tvx_type b
tvx_wait_for "Operate voltage at α -4.9 " || fail "the ground unit did not start at -4.9"
store 12.1 "α +5.1 ("          # 11.35 - 12.54: PASS
# Typed but not stored when the power goes.
tvx_type 23
tvx_wait_for "(22.35 - 24.70 V): 23" || fail "the typed 23 is not shown"
pid=$(tvx_pid)
[ -n "$pid" ] || { echo "FAIL: program not running"; exit 1; }
kill -9 "$pid"
tvx_wait_exit 5 >/dev/null || fail "still running after SIGKILL"
tvx_stop

# The killed run's lock file is still there, its lock gone with it.
start_unit a
tvx_wait_idle || exit 1
screen=$(tvx_screen)
grep -q "+0.0  *12.94  *12.22 -  13.51  *13  *+[0-9.]* %  PASS" <<<"$screen" || fail "+0.0 lost: $screen"
grep -q "+15.0  *25.00  *23.61 -  26.10  *27  *+[0-9.]* %  FAIL" <<<"$screen" || fail "+15.0 lost"
grep -q "+30.0  *35.36  *33.39 -  36.90  *35.1  *-[0-9.]* %  PASS" <<<"$screen" || fail "+30.0 lost"
grep -q "Operate voltage at α +45.0 " <<<"$screen" || fail "the cursor is not on +45.0: $screen"
grep -q "Zone 1 phase: FAIL, 2 passed, 1 failed, 8 not tested, 2 not testable" <<<"$screen" ||
  fail "counts after the restart: $screen"

# tmux shows no pixels: F2 says so, C comes back to the page.
tvx_key F2
tvx_wait_for "Graphics capability not available" || fail "F2 in tmux showed no message"
tvx_type c
tvx_wait_for "Operate voltage at α +45.0 " || fail "C did not bring the page back"

# Waiting for a value sleeps. Measured over a time, so the 5 s are waited
# out; from the moment the page is drawn and the program waits.
tvx_wait_idle || exit 1
pid=$(tvx_pid)
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 5
after=$(ticks)
[ "$((after - before))" -eq 0 ] || fail "waiting for a value used $((after - before)) ticks in 5 s"
echo "processor ticks while waiting 5 s for a value: $((after - before))"

tvx_key Escape
tvx_wait_for "Units of the plan" || exit 1
tvx_type b
tvx_wait_for "Operate voltage at α +5.1 " || fail "the ground unit did not resume at +5.1"
tvx_wait_idle || exit 1
tvx_screen | grep -q "12.1  *[-+][0-9.]* %  PASS" || fail "the ground unit's -4.9 lost"
tvx_screen | grep -q "(22.35 - 24.70 V): *$" || fail "the unstored 23 came back"
tvx_key Down
tvx_wait_for "Operate voltage at α +15.1 " || fail "Down did not move to +15.1"
store 30 "α +25.1 ("           # 32.67 - 36.11: FAIL
tvx_key Escape
tvx_wait_for "Units of the plan" || exit 1
tvx_type c
[ "$(tvx_wait_exit 5)" = 0 ] || fail "leaving did not end with status 0"
tvx_stop
[ -e "$results.lock" ] && fail "the lock stayed after the session ended"

# The same file as the sheet filled in by hand.
{
  printf 'unit,alpha,beta,nominal,low,high,measured\r\n'
  while IFS= read -r line; do printf '%s\r\n' "$line"; done <<'ROWS'
Zone 1 phase,-15.0,,0.00,0.00,0.00,
Zone 1 phase,+0.0,,12.94,12.22,13.51,13
Zone 1 phase,+15.0,,25.00,23.61,26.10,27
Zone 1 phase,+30.0,,35.36,33.39,36.90,35.1
Zone 1 phase,+45.0,,43.30,40.89,45.20,
Zone 1 phase,+60.0,,48.30,45.61,50.41,
Zone 1 phase,+75.0,,50.00,47.22,52.19,
Zone 1 phase,+90.0,,48.30,45.61,50.41,
Zone 1 phase,+105.0,,43.30,40.89,45.20,
Zone 1 phase,+120.0,,35.36,33.39,36.90,
Zone 1 phase,+135.0,,25.00,23.61,26.10,
Zone 1 phase,+150.0,,12.94,12.22,13.51,
Zone 1 phase,+165.0,,0.00,0.00,0.00,
Zone 1 ground,-14.9,,0.00,0.00,0.00,
Zone 1 ground,-4.9,,11.98,11.35,12.54,12.1
Zone 1 ground,+5.1,,23.60,22.35,24.70,
Zone 1 ground,+15.1,,34.50,32.67,36.11,30
Zone 1 ground,+25.1,,44.35,42.00,46.42,
Zone 1 ground,+35.1,,52.86,50.05,55.32,
Zone 1 ground,+45.1,,59.76,56.59,62.54,
Zone 1 ground,+55.1,,64.84,61.40,67.86,
Zone 1 ground,+65.1,,67.95,64.35,71.12,
Zone 1 ground,+75.1,,69.00,65.34,72.22,
Zone 1 ground,+85.1,,67.95,64.35,71.12,
Zone 1 ground,+95.1,,64.84,61.40,67.86,
Zone 1 ground,+105.1,,59.76,56.59,62.54,
Zone 1 ground,+115.1,,52.86,50.05,55.32,
Zone 1 ground,+125.1,,44.35,42.00,46.42,
Zone 1 ground,+135.1,,34.50,32.67,36.11,
Zone 1 ground,+145.1,,23.60,22.35,24.70,
Zone 1 ground,+155.1,,11.98,11.35,12.54,
Zone 1 ground,+165.1,,0.00,0.00,0.00,
ROWS
} >"$dir/by-hand.csv"
# Each value stored has the local time it was read, ISO 8601 with the UTC
# offset; a row not tested has none. Without that column the file is the
# one by hand.
awk -F, 'NR > 1 { sub(/\r$/, ""); timed = $8 ~ /^20[0-9][0-9]-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9][+-][0-2][0-9]:[0-5][0-9]$/
  if (($7 != "") != timed) { print "line " NR ": " $0; bad = 1 } } END { exit bad }' "$results" ||
  fail "a measured-at that does not go with its value"
sed 's/,[^,]*\r$/\r/' "$results" >"$dir/untimed.csv"
cmp -s "$dir/untimed.csv" "$dir/by-hand.csv" || fail "the results file differs from the one by hand: $(diff "$dir/untimed.csv" "$dir/by-hand.csv")"
# The history holds the five values stored, in order, each once; the 23
# typed but never stored is not in it.
history=$dir/results.history.csv
[ "$(head -n 1 "$history")" = $'at,unit,alpha,old,new\r' ] || fail "the history's header: $(head -n 1 "$history")"
[ "$(tail -n +2 "$history" | cut -d, -f2- | tr -d '\r' | tr '\n' ' ')" = \
  "Zone 1 phase,+0.0,,13 Zone 1 phase,+15.0,,27 Zone 1 phase,+30.0,,35.1 Zone 1 ground,-4.9,,12.1 Zone 1 ground,+15.1,,30 " ] ||
  fail "the history: $(cat "$history")"
# Each value's time in the results file is that of its line in the history.
while IFS=, read -r at unit alpha old new; do
  grep -q "^$unit,$alpha,.*,${new%$'\r'},$at"$'\r'"\$" "$results" || fail "the history's $alpha at $at is not in the results"
done < <(tail -n +2 "$history")

# The report made from each is the same.
"$bin" report "$plan" --results "$results" -o "$dir/recorded.json" || fail "report of the recorded file"
"$bin" report "$plan" --results "$dir/by-hand.csv" -o "$dir/by-hand.json" || fail "report by hand"
# The files' names and checksums are part of a report; the rest must agree.
# So are the readings' times, which the file by hand does not have.
untimed='del(.files, .summary.readingTimes) | .units[] |= (del(.readingTimes) | .rows[] |= del(.measuredAt))'
jq "$untimed" "$dir/recorded.json" >"$dir/a.json"
jq "$untimed" "$dir/by-hand.json" >"$dir/b.json"
cmp -s "$dir/a.json" "$dir/b.json" || fail "the reports differ: $(diff "$dir/a.json" "$dir/b.json" | head)"

[ "$failures" -eq 0 ] && echo "record: all checks passed"
exit "$failures"
