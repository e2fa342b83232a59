#!/usr/bin/env bash
# When the keyboard goes away the program gives the terminal back and ends
# with a non-zero status within a second, rather than spinning.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0

# Standard input at end of file while the screen is a terminal.
tvx_start -- sh -c 'exec "$0" </dev/null' "$binary"
status=$(tvx_wait_exit 2) || { echo "FAIL: still running with input at end of file" >&2; exit 1; }
if [ "$status" = 0 ]; then echo "FAIL: end of input ended with status 0" >&2; failures=$((failures + 1)); fi

# The terminal closes under a running program (the window is killed).
tvx_stop
tvx_start -- "$binary"
tvx_wait_for "T E S T   P R O G R A M" || exit 1
pid=$(tvx_pid)
tvx_tmux kill-server
# The second is the bound under test, so it is not stretched.
for _ in $(seq 10); do
  tvx_running "$pid" || break
  sleep 0.1
done
if tvx_running "$pid"; then
  echo "FAIL: still running a second after its terminal closed" >&2
  kill -9 "$pid" 2>/dev/null
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "input closed: all checks passed"
exit "$failures"
