#!/usr/bin/env bash
# A bench session killed at every write, sync and rename it makes: a value
# stored, then corrected. After each kill the recorder starts again, and the
# results file and its history agree: every value in the results is the
# last change of its row in the history, with that change's time, and no
# change is there twice.
#   record_crash_e2e.sh path/to/tvxtest
set -u
source "$(dirname "$0")/lib.sh"
bin=$1
dir=$TVX_E2E_DIR
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v strace >/dev/null || { echo "FAIL: strace is not installed"; exit 1; }

cat "$(dirname "$0")/plan_relay.toml" "$(dirname "$0")/plan_unit_m1.toml" >"$dir/plan.toml"
results=$dir/results.csv
history=$dir/results.history.csv

# Waits until the menu of units is shown or the program has ended; says
# which. (Closer looks than lib.sh takes: the session runs some sixty
# times.)
menu_or_end() {
  local tries=500
  while [ "$tries" -gt 0 ]; do
    [ -s "$TVX_STATUS_FILE" ] && { echo ended; return; }
    tvx_screen | grep -qF "Units of the plan" && { echo menu; return; }
    sleep 0.02
    tries=$((tries - 1))
  done
  echo neither
}
# The exit status once the program has ended (within 10 s).
ended() {
  local tries=500
  while [ "$tries" -gt 0 ]; do
    [ -s "$TVX_STATUS_FILE" ] && { cat "$TVX_STATUS_FILE"; return; }
    sleep 0.02
    tries=$((tries - 1))
  done
}

# The results and the history agree: each row's value and time are those
# of its last change (a change and its undoing with the same time are no
# change); nothing is in the history twice.
agree() {
  python3 - "$results" "$history" <<'PY'
import csv, sys
rows = {}
with open(sys.argv[1], newline="") as f:
    lines = list(csv.reader(f))
if lines[0] != ["unit", "alpha", "beta", "nominal", "low", "high", "measured", "measured-at"]:
    sys.exit("results header %r" % lines[0])
for r in lines[1:]:
    rows[(r[0], r[1])] = (r[6], r[7])
changes = []
try:
    with open(sys.argv[2], newline="") as f:
        history = list(csv.reader(f))
except FileNotFoundError:
    history = []
# Made, but killed before its first line.
if not history:
    history = [["at", "unit", "alpha", "old", "new"]]
if history[0] != ["at", "unit", "alpha", "old", "new"]:
    sys.exit("history header %r" % history[0])
body = history[1:]
i = 0
while i < len(body):
    c = body[i]
    if i + 1 < len(body) and body[i + 1] == [c[0], c[1], c[2], c[4], c[3]]:
        i += 2
        continue
    changes.append(c)
    i += 1
seen = set()
for c in changes:
    if tuple(c) in seen:
        sys.exit("twice in the history: %r" % c)
    seen.add(tuple(c))
last = {}
for c in changes:
    last[(c[1], c[2])] = c
for key, (value, at) in rows.items():
    c = last.get(key)
    want = (c[4], c[0] if c[4] else "") if c else ("", "")
    if (value, at) != want:
        sys.exit("%s %s: results %r, history %r" % (key[0], key[1], (value, at), want))
if len(changes) > 2:
    sys.exit("more changes than were made: %r" % changes)
PY
}

kills=0
# Every call that writes, syncs or puts a file in place, whichever of them
# the file writer uses; one it never makes costs a single session.
for call in write fsync fdatasync rename renameat renameat2 linkat; do
  n=1
  while :; do
    rm -f "$results" "$history" "$results.lock"
    # (A leak check cannot run under a tracer.)
    tvx_start -e ASAN_OPTIONS=detect_leaks=0 -- strace -f -qq -o /dev/null -e trace="$call" \
      -e inject="$call":signal=SIGKILL:when="$n" "$bin" record "$dir/plan.toml" --results "$results"
    # Stored at +0.0, then corrected there, all typed at once.
    [ "$(menu_or_end)" = menu ] && tvx_key a 1 3 Enter Up 1 4 Enter Escape b
    status=$(ended)
    tvx_stop
    # 137: killed. Anything else: the session made fewer such calls.
    if [ "$status" != 137 ]; then
      [ "$status" = 0 ] || fail "$call $n: the session ended with status $status"
      break
    fi
    kills=$((kills + 1))
    # Started again, the recorder resumes and leaves at once.
    tvx_start -- "$bin" record "$dir/plan.toml" --results "$results"
    if [ "$(menu_or_end)" = menu ]; then
      tvx_type b
      [ "$(ended)" = 0 ] || fail "$call $n: the restart did not end with status 0"
    else
      fail "$call $n: the restart did not show the units: $(tvx_screen | head -3)"
    fi
    tvx_stop
    why=$(agree 2>&1) || fail "killed at $call $n: $why"
    n=$((n + 1))
    [ "$n" -gt 60 ] && { fail "$call: still killed after 60 calls"; break; }
  done
done
# The last run of all, never killed, has both values.
grep -q "^Zone 1 phase,+0.0,,12.94,12.22,13.51,14,20" "$results" || fail "the complete session: $(cat "$results")"
[ "$(tail -n +2 "$history" | cut -d, -f2- | tr -d '\r' | tr '\n' ' ')" = \
  "Zone 1 phase,+0.0,,13 Zone 1 phase,+0.0,13,14 " ] || fail "the complete history: $(cat "$history")"
echo "killed at $kills points"
[ "$kills" -ge 10 ] || fail "only $kills points: the session did not run as scripted"

[ "$failures" -eq 0 ] || exit 1
echo "record_crash_e2e: all checks passed"
