#!/usr/bin/env bash
# A small change of the screen costs the terminal little more than the cells
# that change: a typed digit, a move of the menu bar and a page of a screen
# table each at most 1.5 times the bytes of the changed cells with the
# cursor moves and colour changes they need (update_cost.py). The program
# runs under script(1) on a terminal of its own, which keeps every byte it
# writes; tmux shows them, so the changed cells are read off the screen.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
log="$TVX_E2E_DIR/output"
failures=0

# script(1) keeps its own terminal open when tmux goes, and the program on
# it: whatever is still running of them at the end is ended here.
started=()
end_started() {
  [ ${#started[@]} -gt 0 ] && kill "${started[@]}" 2>/dev/null
  tvx_cleanup
}
trap end_started EXIT

tvx_start -- script -qfc "$(printf '%q' "$binary")" "$log"

# Waits until the program has answered the keys in full and script(1) has
# kept all it wrote.
settle() { tvx_wait_idle -p "$program_pid" -t "$script_pid"; }

# Waits until the program has written more than SIZE bytes: every change
# weighed here writes something, and a loaded machine may be slow to start.
grown() {
  local tries=100
  while [ "$tries" -gt 0 ]; do
    [ "$(stat -c %s "$log")" -gt "$1" ] && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  echo "the program wrote nothing for the keys" >&2
  return 1
}

# weigh LABEL KEY...: sends the keys (tmux key names) and weighs what the
# program wrote for them.
weigh() {
  local label=$1 size cursor; shift
  settle || exit 1
  tvx_screen_escapes >"$TVX_E2E_DIR/before"
  cursor=$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{cursor_x},#{cursor_y}')
  size=$(stat -c %s "$log")
  tvx_key "$@"
  grown "$size" || exit 1
  settle || exit 1
  tvx_screen_escapes >"$TVX_E2E_DIR/after"
  python3 "$here/update_cost.py" tmux-256color "$TVX_E2E_DIR/before" "$TVX_E2E_DIR/after" \
    "$cursor" $(( $(stat -c %s "$log") - size )) 1.5 "$label" || failures=$((failures + 1))
}

tvx_wait_for "T E S T   P R O G R A M" || exit 1
script_pid=$(tvx_pid)
program_pid=$(pgrep -P "$script_pid" | head -n 1)
started=($program_pid $script_pid)
tvx_key F1
tvx_wait_for "Main Menu" || exit 1
weigh "menu bar down" Down
weigh "menu bar down again" Down
weigh "menu bar up" Up
tvx_type "a"
tvx_wait_for "<C>ontinue" || exit 1
tvx_type "c"
tvx_wait_for "rated at <1> or <5> amps" || exit 1
weigh "typed digit" 5
tvx_key Enter
tvx_wait_for "Reach =" || exit 1
weigh "first typed digit of the reach" 5
weigh "second typed digit" 0
# M1: rated 5 A, reach 5 (50 with its last digit taken back), theta 75,
# test current 5, step 5, V[phi-phi]: more rows than one page holds.
weigh "digit taken back" BSpace
tvx_key Enter
tvx_answer "Positive Sequence Reach Angle" 75
tvx_answer "Test Current (amps) =" 5
tvx_answer "Degrees to increment" 5
tvx_wait_for "phase angle reference" || exit 1
tvx_type "2"
tvx_wait_for "Select Output Menu" || exit 1
tvx_type "b"
tvx_wait_for "<C>ontinue" || exit 1
tvx_type "c"
tvx_wait_for "<C>ontinue" || exit 1
weigh "next table page" c
tvx_screen | grep -q "<P>lot Characteristc" && { echo "the table had one page only" >&2; exit 1; }

# Out through the rest of the table and the main menu, as a user leaves.
for _ in $(seq 10); do
  tvx_screen | grep -q "<P>lot Characteristc" && break
  tvx_type "c"
  settle || exit 1
done
tvx_type "c"
tvx_wait_for "Return to Main Menu" || exit 1
tvx_type "e"
tvx_wait_for " I)  Exit The Program" || exit 1
tvx_type "i"
status=$(tvx_wait_exit 5) || { tvx_screen >&2; exit 1; }
[ "$status" = 0 ] || { echo "the program ended with status $status" >&2; exit 1; }
exit $((failures > 0))
