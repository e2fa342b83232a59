#!/usr/bin/env bash
# On a terminal without an alternate screen (a VT100) the program's last
# screen cannot be swapped away at the exit: it is cleared, and the cursor
# waits at the top left for the shell. Where there is one (tmux), the
# screen from before the start comes back instead.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: got '$2', expected '$3'" >&2
    failures=$((failures + 1))
  fi
}
cursor() { tvx_tmux display-message -p -t "$TVX_TARGET" '#{cursor_x},#{cursor_y}'; }
written_lines() { tvx_screen | grep -c '[^ ]'; }

for term in vt100 tmux-256color; do
  # A line on the screen before the program starts shows what the exit
  # gives back.
  tvx_start -e TERM=$term -e TVXTEST_GRAPHICS=0 -- bash -c 'echo "before the run"; exec "$0"' "$binary"
  tvx_wait_for "┌─" || exit 1
  tvx_key F1
  tvx_wait_for "Main Menu" || exit 1
  tvx_type i
  status=$(tvx_wait_exit 5) || exit 1
  check "$term: exit status" "$status" "0"
  if [ $term = vt100 ]; then
    check "$term: lines left on the screen" "$(written_lines)" "0"
    check "$term: cursor" "$(cursor)" "0,0"
  else
    check "$term: the screen from before" "$(tvx_row 1)" "before the run"
    check "$term: lines left on the screen" "$(written_lines)" "1"
  fi
  tvx_stop
done

[ "$failures" -eq 0 ] && echo "exit without alternate screen: all checks passed"
exit "$failures"
