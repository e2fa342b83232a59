#!/usr/bin/env bash
# Without a terminal it can draw on, the interactive program writes nothing
# to the screen side, says in one line on standard error what it needs and
# that the batch commands serve scripts, and ends with 2. Recording at the
# bench starts by the same rules and then writes no results file.
set -u
binary=$1
e2e_dir=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tvx-refusals.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# check NAME STATUS OUT ERR: status 2, nothing on stdout, the one line.
check() {
  local name=$1 status=$2 out=$3 err=$4
  [ "$status" = 2 ] || fail "$name: status $status, expected 2"
  [ -s "$out" ] && fail "$name: wrote $(wc -c <"$out") bytes to standard output"
  [ "$(wc -l <"$err")" = 1 ] || fail "$name: $(wc -l <"$err") lines on standard error"
  grep -q "needs a terminal of at least 80 x 25" "$err" || fail "$name: no 80 x 25 in: $(cat "$err")"
  grep -qF "tvxtest table|range|plot|plan|sheet|report" "$err" || fail "$name: no word of the commands in: $(cat "$err")"
}

cat >"$scratch/plan.toml" <<'PLAN'
[relay]
station = "S"
bay = "B"
model = "TVX"
serial = "1"
setting-group = "1"

[test]
tester = "T"
test-set = "set"

[[unit]]
name = "Zone 1"
type = "M1"
rated = 5
reach = 5
theta-z1 = 75
step = 15
PLAN

env -u TVXTEST_GRAPHICS TERM=xterm-256color "$binary" </dev/null >"$scratch/out1" 2>"$scratch/err1"
check "input from /dev/null" $? "$scratch/out1" "$scratch/err1"
echo 5 | TERM=xterm-256color "$binary" >"$scratch/out2" 2>"$scratch/err2"
check "input from a pipe" $? "$scratch/out2" "$scratch/err2"

# The rest run on a terminal the test controls: every byte the program sends
# it is kept. The same refusal when only standard output is redirected, and
# for terminal types that cannot address the cursor or are unknown.
python3 - "$binary" "$scratch" "$e2e_dir" <<'PY' || failures=$((failures + 1))
import os, sys
binary, scratch, e2e_dir = sys.argv[1:4]
sys.path.insert(0, e2e_dir)
from scripted_terminal import ScriptedTerminal

failures = 0
def fail(message):
    global failures
    print("FAIL: " + message, file=sys.stderr)
    failures += 1

def refused(name, argv, term, out):
    err = os.path.join(scratch, name + ".err")
    t = ScriptedTerminal(["sh", "-c", 'exec "$@" 2>"$ERRFILE"', "sh"] + argv,
                         env={"TERM": term, "ERRFILE": err})
    status = t.wait_exit(5)
    t.stop()
    if status != 2:
        fail(f"{name}: status {status}, expected 2")
    screen = t.output if out is None else open(out, "rb").read()
    if screen:
        fail(f"{name}: sent {len(screen)} bytes: {screen[:60]!r}")
    text = open(err).read()
    if text.count("\n") != 1 or "needs a terminal of at least 80 x 25" not in text \
            or "tvxtest table|range|plot|plan|sheet|report" not in text:
        fail(f"{name}: standard error was {text!r}")

out = os.path.join(scratch, "stdout-file")
refused("output to a file", ["sh", "-c", 'exec "$0" >"$1"', binary, out], "xterm-256color", out)
plan = os.path.join(scratch, "plan.toml")
results = os.path.join(scratch, "results.csv")
record = [binary, "record", plan, "--results", results]
refused("record, output to a file", ["sh", "-c", 'exec "$@" >"$0"', out] + record,
        "xterm-256color", out)
for term in ["dumb", "lpr", "glasstty", "no-such-terminal"]:
    refused("TERM=" + term, [binary], term, None)
    refused("record, TERM=" + term, record, term, None)
for left in ["results.csv", "results.csv.lock"]:
    if os.path.exists(os.path.join(scratch, left)):
        fail("a refused record left " + left)
sys.exit(1 if failures else 0)
PY

[ "$failures" -eq 0 ] && echo "start refusals: all checks passed"
exit "$failures"
