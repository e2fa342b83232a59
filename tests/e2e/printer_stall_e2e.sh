#!/usr/bin/env bash
# A printer on a device line that stops taking data: the table ends with
# error 24 (device timeout) within 15 s and the output menu comes back; and
# Ctrl-C, SIGTERM or SIGHUP while the program waits for that printer end it
# at once, with the terminal as it was before. The line is a pseudo-terminal
# made by the test.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Through the title and an M1 dialogue to the printer, up to the point
# where the table is being printed.
print_m1_table() {
  tvx_m1_to_output_menu
  tvx_press "Select Output Menu" c
  tvx_press "Check that the printer is ready" c
  tvx_wait_for "Printing Test Voltage Table" || exit 1
}

# stall_line: a new line that takes nothing more, in $line; each run gets
# its own, as a table given up leaves room on the line it used.
printer_pid=
trap '[ -n "$printer_pid" ] && kill $printer_pid 2>/dev/null; tvx_cleanup' EXIT
stall_line() {
  [ -n "$printer_pid" ] && kill "$printer_pid" 2>/dev/null
  rm -f "$TVX_E2E_DIR/line"
  python3 "$here/stalled_printer.py" "$TVX_E2E_DIR/line" &
  printer_pid=$!
  tvx_wait_until 5 test -s "$TVX_E2E_DIR/line"
  line=$(cat "$TVX_E2E_DIR/line") || exit 1
}

stall_line

tvx_start -e "TVXTEST_LPT1=$line" -- "$binary"
print_m1_table
start=$(date +%s.%N)
if tvx_wait_for " The error code is:  24 " 15; then
  elapsed=$(awk "BEGIN { print $(date +%s.%N) - $start }")
  echo "device timeout shown after $elapsed s"
  [ "$(tvx_row 15 | cut -c 28-51)" = " The error code is:  24 " ] ||
    fail "the timeout message is not centred on row 15: '$(tvx_row 15)'"
  tvx_press "<C>ontinue" c
  tvx_wait_for "Select Output Menu" || fail "the output menu did not come back"
else
  fail "no device timeout within 15 s"
fi
tvx_stop

# The wrapper keeps the terminal's modes from before the run and after it,
# and tells a death by signal N (status 200 + N) from an exit.
# Ctrl-C reaches the whole foreground group, so the wrapper ignores it (and
# gives the program the default back).
wrapper='
import signal, subprocess, sys
signal.signal(signal.SIGINT, signal.SIG_IGN)
before = subprocess.run(["stty", "-g"], capture_output=True, text=True).stdout
code = subprocess.call(sys.argv[2:], preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
after = subprocess.run(["stty", "-g"], capture_output=True, text=True).stdout
open(sys.argv[1], "w").write("same" if before == after else before + after)
sys.exit(200 - code if code < 0 else code)'
for signal in INT TERM HUP; do
  rm -f "$TVX_E2E_DIR/modes"
  stall_line
  tvx_start -e "TVXTEST_LPT1=$line" -- python3 -c "$wrapper" "$TVX_E2E_DIR/modes" "$binary"
  print_m1_table
  tvx_wait_idle -p "$(pgrep -P "$(tvx_pid)")" -w "$line" ||
    fail "SIG$signal: the program is not waiting for the printer"
  tvx_screen | grep -qF "Printing Test Voltage Table" || fail "SIG$signal: the printer did not hold the table up"
  if [ "$signal" = INT ]; then
    tvx_key C-c
  else
    kill -s "$signal" "$(pgrep -P "$(tvx_pid)")"
  fi
  status=$(tvx_wait_exit 3) || { fail "SIG$signal did not end a program waiting for the printer"; tvx_stop; continue; }
  expected=$((200 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || fail "SIG$signal: status $status, expected $expected"
  [ "$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{alternate_on}')" = 0 ] ||
    fail "SIG$signal left the terminal on the program's screen"
  [ "$(cat "$TVX_E2E_DIR/modes" 2>/dev/null)" = same ] ||
    fail "SIG$signal left the terminal modes changed"
  tvx_stop
done

[ "$failures" -eq 0 ] && echo "printer stall: all checks passed"
exit "$failures"
