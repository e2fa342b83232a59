#!/usr/bin/env bash
# Files and names made to hurt: inputs far too large are refused at once in
# little memory, a failed sync of the folder after the rename is a failure,
# names holding terminal controls are shown escaped in every message, a
# session killed during a save leaves no temporary behind once it starts
# again, and a descriptor that keeps taking nothing ends the output.
#   hostile_files_e2e.sh path/to/tvxtest
# With TVX_SANITIZED=1 (the sanitizer build) the memory and time are shown
# but not bounded, leaks are not sought under the tracer (the leak checker
# cannot run beside it), and the write that takes nothing is not tried (the
# sanitizers' runtime writes to a pipe of its own to test memory).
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
} >"$dir/plan.toml"
plan=$dir/plan.toml
table=(table M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15)

# --- bounded inputs ----------------------------------------------------------
# measured WHAT STATUS TEXT COMMAND...: the command ends with STATUS, says
# TEXT, within a second and under 64 MB.
measured() {
  local what=$1 status=$2 text=$3
  shift 3
  /usr/bin/time -f '%M %e' -o "$dir/time" "$@" >/dev/null 2>"$dir/err" </dev/null
  local got=$?
  # A failing command has a line of its own before the figures.
  read -r kilobytes seconds < <(tail -n 1 "$dir/time")
  echo "$what: ${kilobytes} KB, ${seconds} s"
  [ "$got" -eq "$status" ] || fail "$what: status $got, not $status"
  grep -qF -- "$text" "$dir/err" || fail "$what said: $(head -c 300 "$dir/err")"
  [ "${TVX_SANITIZED:-0}" = 1 ] && return
  [ "$kilobytes" -lt 65536 ] || fail "$what used $kilobytes KB"
  awk -v s="$seconds" 'BEGIN { exit !(s < 1) }' || fail "$what took $seconds s"
}

truncate -s 2G "$dir/big.csv"
measured "report on a 2 GB results file" 2 "big.csv: it is larger than 16 MiB" \
  "$bin" report "$plan" --results "$dir/big.csv" -o "$dir/r.json"
measured "record on a 2 GB results file" 2 "big.csv: it is larger than 16 MiB" \
  "$bin" record "$plan" --results "$dir/big.csv"
rm -f "$dir/big.csv"

truncate -s 2G "$dir/big.toml"
measured "plan on a 2 GB plan" 2 "big.toml: it is larger than 1 MiB" "$bin" plan "$dir/big.toml"
rm -f "$dir/big.toml"

{
  cat "$(dirname "$0")/plan_relay.toml"
  for i in $(seq 100000); do
    printf '[[unit]]\nname = "Zone %d"\ntype = "M1"\nrated = 5\nreach = 5\ntheta-z1 = 75\nstep = 15\n' "$i"
  done
} >"$dir/many.toml"
measured "report on a 100,000-unit plan" 2 "many.toml: it is larger than 1 MiB" \
  "$bin" report "$dir/many.toml" --results "$dir/none.csv" -o "$dir/r.json"
measured "sheet of a 100,000-unit plan" 2 "many.toml: it is larger than 1 MiB" \
  "$bin" sheet "$dir/many.toml" -o "$dir/s.csv"
# Within the size, as many units as fit.
head -c 1040000 "$dir/many.toml" | sed '$d' >"$dir/fitting.toml"
measured "sheet of a 1 MiB plan" 2 "more than the 64 a plan may have" \
  "$bin" sheet "$dir/fitting.toml" -o "$dir/s.csv"
rm -f "$dir/many.toml" "$dir/fitting.toml"

{
  cat "$(dirname "$0")/plan_relay.toml"
  printf '[[unit]]\nname = "'
  head -c 52428800 /dev/zero | tr '\0' Z
  printf '"\ntype = "M1"\nrated = 5\nreach = 5\ntheta-z1 = 75\nstep = 15\n'
} >"$dir/long.toml"
measured "sheet with a 50 MB name" 2 "long.toml: it is larger than 1 MiB" \
  "$bin" sheet "$dir/long.toml" -o "$dir/s.csv"
rm -f "$dir/long.toml"
# A long name that fits the file is refused by its own bound.
sed "s/^name = .*/name = \"$(head -c 300 /dev/zero | tr '\0' Z)\"/" "$plan" >"$dir/name.toml"
measured "sheet with a 300-character name" 2 "name is longer than 200 characters" \
  "$bin" sheet "$dir/name.toml" -o "$dir/s.csv"
[ -e "$dir/s.csv" ] && fail "a refused plan left a sheet"

# --- a failed sync of the folder ---------------------------------------------
# The first fsync is the new file's, the second its folder's.
traced=(env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null)
eio_on_folder=("${traced[@]}" -e trace=fsync -e inject=fsync:error=EIO:when=2)
"${eio_on_folder[@]}" "$bin" "${table[@]}" -o "$dir/t.txt" >/dev/null 2>"$dir/err"
status=$?
[ $status -eq 1 ] || fail "table -o with the folder sync failing: status $status"
grep -qF "cannot write $dir/t.txt: Input/output error" "$dir/err" ||
  fail "table -o with the folder sync failing said: $(cat "$dir/err")"
# Without the fault the same command succeeds: the fault is what failed it.
"$bin" "${table[@]}" -o "$dir/t.txt" >/dev/null 2>"$dir/err" || fail "table -o: $(cat "$dir/err")"

# The recorder: the blank sheet saves (fsync 1 and 2), the first value goes
# to the new history (3, and 4 for the folder that now holds it), its save
# fails at its folder's sync (6) and the file is written back without it (7
# and 8).
results=$dir/results.csv
tvx_start -- "${eio_on_folder[@]/when=2/when=6}" "$bin" record "$plan" --results "$results"
tvx_wait_for "Units of the plan" || exit 1
tvx_type a
tvx_wait_for "Operate voltage at α +0.0 " || exit 1
tvx_type 13
tvx_key Enter
tvx_wait_for "Input/output error; the value is" ||
  fail "a failed folder sync was not told on the screen"
tvx_key Escape
tvx_wait_for "Units of the plan" || exit 1
tvx_type b  # the plan's one unit is A
[ "$(tvx_wait_exit 10)" = 0 ] || fail "leaving after a failed save: status not 0"
tvx_stop
grep -q "^Zone 1 phase,+0.0,,12.94,12.22,13.51,,\s*$" "$results" ||
  fail "the value said not stored is in the file: $(grep -a '+0.0' "$results")"

# --- names with controls -----------------------------------------------------
# Every byte of standard error is UTF-8 with no control character but the
# line end and no mark that turns the writing direction.
no_raw_controls() {
  python3 - "$1" <<'PY'
import sys, unicodedata
data = open(sys.argv[1], 'rb').read()
try:
    text = data.decode('utf-8')
except UnicodeDecodeError as e:
    sys.exit(f'not UTF-8 at byte {e.start}')
for ch in text:
    if ch != '\n' and (unicodedata.category(ch) == 'Cc' or unicodedata.bidirectional(ch) in
                       ('LRE', 'RLE', 'LRO', 'RLO', 'PDF', 'LRI', 'RLI', 'FSI', 'PDI')
                       or ch in '\u200e\u200f\u061c'):
        sys.exit(f'raw U+{ord(ch):04X}')
PY
}
names=($'x\e]2;PWNED\a.toml' $'bell\a.csv' $'csi\xc2\x9b2J.csv' $'raw\x9b2J.csv' \
       $'evil\u202Etxt.csv' $'bad\xff.csv' $'tab\there.csv')
for name in "${names[@]}"; do
  shown=$(printf '%q' "$name")
  printf '[relay\n' >"$dir/$name"
  runs=(
    "plan missing|$bin plan $dir/none/$name"
    "plan refused|$bin plan $dir/$name"
    "table -o|$bin ${table[*]} -o $dir/none/$name"
    "plot -o|$bin plot M1 --rated 5 --reach 5 --theta-z1 75 --step 15 -o $dir/$name"
    "sheet -o|$bin sheet $plan -o $dir/none/$name"
    "report --results|$bin report $plan --results $dir/none/$name -o $dir/r.json"
    "record plan|$bin record $dir/$name --results $dir/r.csv"
    "record --results|$bin record $plan --results $dir/none/$name"
    "command|$bin $name"
    "setting|$bin table M1 --rated $name"
  )
  for run in "${runs[@]}"; do
    what=${run%%|*}
    # The words are split at spaces only: the names hold none.
    IFS=' ' read -r -a words <<<"${run#*|}"
    "${words[@]}" >"$dir/out" 2>"$dir/err" </dev/null
    [ -s "$dir/err" ] || { fail "$what with $shown said nothing"; continue; }
    problem=$(no_raw_controls "$dir/err") || fail "$what with $shown: $problem in $(od -c "$dir/err" | head -3)"
    grep -qF "\$'" "$dir/err" || fail "$what with $shown: the name is not quoted: $(cat -v "$dir/err")"
  done
  rm -f "$dir/$name"
done

# --- a kill during a save, then a restart ------------------------------------
kill_at() {  # SYSCALL N: a session killed at the Nth call of SYSCALL
  rm -f "$results"
  tvx_start -- "${traced[@]}" -e trace="$1" -e inject="$1":signal=KILL:when="$2" \
    "$bin" record "$plan" --results "$results"
  tvx_wait_exit 10 >/dev/null || fail "not killed at $1"
  tvx_stop
}
# At the new file's sync it has no name yet: nothing is left at all.
kill_at fsync 1
leftovers=$(find "$dir" -maxdepth 1 -name '.results.csv.*' | wc -l)
[ "$leftovers" -eq 0 ] || fail "a kill before the rename left $leftovers temporaries"
# At the rename the new file has its temporary name; a temporary of another
# kind and one of another user are not the session's.
kill_at rename,renameat,renameat2 1
[ "$(find "$dir" -maxdepth 1 -name '.results.csv.??????' | wc -l)" -eq 1 ] ||
  fail "a kill at the rename left no named temporary (the test kills too late or too early)"
touch "$dir/.results.csv.keep" "$dir/.results.csv.1234567"
mkdir "$dir/.results.csv.ABCDEF"
if [ "$(id -u)" -eq 0 ]; then
  touch "$dir/.results.csv.NOBODY" && chown nobody "$dir/.results.csv.NOBODY"
fi
tvx_start -- "$bin" record "$plan" --results "$results"
tvx_wait_for "Units of the plan" || exit 1
tvx_type b
[ "$(tvx_wait_exit 10)" = 0 ] || fail "the restart after a kill did not end with status 0"
tvx_stop
left=$(cd "$dir" && ls -A | grep '^\.results\.csv\.' | sort | tr '\n' ' ')
expected=".results.csv.1234567 .results.csv.ABCDEF .results.csv.keep "
[ "$(id -u)" -eq 0 ] && expected=".results.csv.1234567 .results.csv.ABCDEF .results.csv.NOBODY .results.csv.keep "
[ "$left" = "$expected" ] || fail "after the restart: $left"

# --- a write that takes nothing ----------------------------------------------
# Only the first 150 writes take nothing: the file's hundred tries, then the
# message (the standard error stream itself would retry for ever).
if [ "${TVX_SANITIZED:-0}" != 1 ]; then
  timeout 20 strace -f -qq -o /dev/null -e trace=write -e inject=write:retval=0:when=1..150 \
    "$bin" "${table[@]}" -o "$dir/zero.txt" >/dev/null 2>"$dir/err"
  status=$?
  grep -qF "cannot write $dir/zero.txt: Input/output error" "$dir/err" ||
    fail "a write that takes nothing said: $(cat "$dir/err")"
  [ $status -eq 1 ] || fail "a write that keeps taking nothing: status $status (124 is a hang)"
  [ -e "$dir/zero.txt" ] && fail "a write that took nothing left a file"
fi

[ "$failures" -eq 0 ] && echo "all hostile-file checks passed"
exit $((failures > 0))
