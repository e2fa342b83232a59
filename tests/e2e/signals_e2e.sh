#!/usr/bin/env bash
# A signal that ends the program gives the terminal back first, and the
# program then ends by that very signal (not by an exit status that only
# looks like it), so a calling shell or script knows it was interrupted.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0

for signal in INT TERM HUP; do
  tvx_tmux kill-server 2>/dev/null
  # The wrapper tells a death by signal N (status 200 + N) from an exit.
  tvx_start -- python3 -c '
import subprocess, sys
code = subprocess.call(sys.argv[1:])
sys.exit(200 - code if code < 0 else code)' "$binary"
  tvx_wait_for "T E S T   P R O G R A M" || exit 1
  kill -s "$signal" "$(pgrep -P "$(tvx_pid)")"
  status=$(tvx_wait_exit 2) || { echo "FAIL: SIG$signal did not end the program" >&2; exit 1; }
  expected=$((200 + $(kill -l "$signal")))
  if [ "$status" != "$expected" ]; then
    echo "FAIL: SIG$signal: status $status, expected $expected" >&2
    failures=$((failures + 1))
  fi
  if [ "$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{alternate_on}')" != 0 ]; then
    echo "FAIL: SIG$signal left the terminal on the program's screen" >&2
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "signals: all checks passed"
exit "$failures"
