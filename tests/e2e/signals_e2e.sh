#!/usr/bin/env bash
# A signal that ends the program gives the terminal back first (the normal
# screen, the cursor shown), and the program then ends by that very signal
# (not by an exit status that only looks like it), so a calling shell or
# script knows it was interrupted. Ctrl-\ (SIGQUIT) is one of them; its core
# dump is turned off here.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0

for signal in INT TERM HUP QUIT; do
  tvx_stop
  # The wrapper tells a death by signal N (status 200 + N) from an exit.
  tvx_start -- python3 -c '
import resource, subprocess, sys
resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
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
  if [ "$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{cursor_flag}')" != 1 ]; then
    echo "FAIL: SIG$signal left the cursor hidden" >&2
    failures=$((failures + 1))
  fi
done

# Ctrl-\ typed in the terminal, as a user ends it. The key signals the whole
# foreground group, the wrapper too, which must outlive the program.
tvx_stop
tvx_start -- python3 -c '
import resource, signal, subprocess, sys
resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
signal.signal(signal.SIGQUIT, lambda *_: None)
code = subprocess.call(sys.argv[1:])
sys.exit(200 - code if code < 0 else code)' "$binary"
tvx_wait_for "T E S T   P R O G R A M" || exit 1
tvx_key F1
tvx_wait_for "Main Menu" || exit 1
tvx_key 'C-\'
status=$(tvx_wait_exit 2) || { echo "FAIL: Ctrl-\\ did not end the program" >&2; exit 1; }
[ "$status" = $((200 + $(kill -l QUIT))) ] || { echo "FAIL: Ctrl-\\: status $status" >&2; failures=$((failures + 1)); }
[ "$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{alternate_on}')" = 0 ] ||
  { echo "FAIL: Ctrl-\\ left the terminal on the program's screen" >&2; failures=$((failures + 1)); }
[ "$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{cursor_flag}')" = 1 ] ||
  { echo "FAIL: Ctrl-\\ left the cursor hidden" >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "signals: all checks passed"
exit "$failures"
