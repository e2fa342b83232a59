#!/usr/bin/env bash
# Ctrl-Z at the test bench: the program gives the terminal back (the shell's
# screen, the cursor shown) and stops; `fg` brings its screen back whole,
# cell for cell as before. Ctrl-L after the terminal lost everything (a
# reset) brings it back alike. In the interactive program at the main menu,
# in a settings prompt and on a screen table, and in the recorder at its
# unit list and a value prompt; both run as a job of an interactive shell
# in tmux. A stop from outside (SIGSTOP, then SIGCONT) where no shell takes
# the terminal meanwhile brings the screen back too.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() {
  echo "FAIL: $*" >&2
  tvx_screen >&2
  failures=$((failures + 1))
}

pane() { tvx_tmux display-message -p -t "$TVX_TARGET" "#{$1}"; }

# The screen as the program shows it: every cell with its look, and whether
# the cursor shows.
look() {
  tvx_screen_escapes
  pane cursor_flag
}

# Waits until the screen looks as in FILE again; a loaded machine may take a
# while, a screen that never comes back fails.
comes_back() {  # FILE WHAT
  local tries=50
  while [ "$tries" -gt 0 ]; do
    look >"$TVX_E2E_DIR/now"
    cmp -s "$1" "$TVX_E2E_DIR/now" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  fail "$2: the screen did not come back"
  diff "$1" "$TVX_E2E_DIR/now" | head -20 >&2
  return 1
}

# The program on the pane's terminal, wherever it stands among the processes.
on_the_terminal() { pgrep -t "$(pane pane_tty | sed 's|^/dev/||')" -x tvxtest | head -n 1; }

program_pid() {
  local shell
  shell=$(pane pane_pid)
  pgrep -P "$shell" -x tvxtest | head -n 1
}

# At each place: Ctrl-Z and fg, and Ctrl-L after a terminal reset, each
# giving back the screen as it was.
check_here() {  # PLACE
  local place=$1 before="$TVX_E2E_DIR/before" pid
  # Taken once the last key has been answered in full.
  tvx_wait_idle -p "$(on_the_terminal)" || { fail "$place: the program did not settle"; return; }
  look >"$before"
  tvx_key C-z
  tvx_wait_for "Stopped" 5 || { fail "$place: Ctrl-Z did not stop the program"; return; }
  [ "$(pane alternate_on)" = 0 ] || fail "$place: stopped on the program's screen"
  [ "$(pane cursor_flag)" = 1 ] || fail "$place: stopped with the cursor hidden"
  tvx_type "fg"
  tvx_key Enter
  comes_back "$before" "$place, Ctrl-Z then fg"

  tvx_tmux send-keys -R -t "$TVX_TARGET"
  tvx_key C-l
  comes_back "$before" "$place, Ctrl-L"
}

in_a_shell() {  # COMMAND...
  tvx_start -- bash --norc --noprofile -i
  tvx_wait_for "#" 5 || tvx_wait_for '$' 5 || exit 1
  tvx_type "$(printf '%q ' "$@")"
  tvx_key Enter
}

in_a_shell "$binary"
tvx_wait_for "T E S T   P R O G R A M" || exit 1
tvx_key F1
tvx_wait_for "Main Menu" || exit 1
check_here "main menu"
tvx_press "Main Menu" a
tvx_press "<C>ontinue" c
tvx_answer "rated at <1> or <5> amps" 5
tvx_wait_for "Reach =" || exit 1
tvx_type 4
tvx_wait_for "Reach = 4" || exit 1
check_here "settings prompt"
tvx_type 0
tvx_key BSpace
tvx_key Enter
tvx_answer "Positive Sequence Reach Angle" 75
tvx_answer "Test Current (amps) =" 5
tvx_answer "Degrees to increment" 15
tvx_press "as phase angle reference" 2
tvx_press "Select Output Menu" b
tvx_wait_for "<C>ontinue" || exit 1
check_here "screen table"
tvx_stop

{
  cat "$here/plan_relay.toml"
  echo 'date = "2026-12-23"'
  cat "$here/plan_unit_m1.toml"
} >"$TVX_E2E_DIR/plan.toml"
in_a_shell "$binary" record "$TVX_E2E_DIR/plan.toml" --results "$TVX_E2E_DIR/results.csv"
tvx_wait_for "Units of the plan" || exit 1
check_here "recorder's units"
tvx_type a
tvx_wait_for "Operate voltage at" || exit 1
tvx_type 12
check_here "recorder's value prompt"
tvx_stop

tvx_start "$binary"
tvx_wait_for "T E S T   P R O G R A M" || exit 1
tvx_key F1
tvx_wait_for "Main Menu" || exit 1
tvx_wait_idle || exit 1
look >"$TVX_E2E_DIR/before"
pid=$(program_pid)
kill -STOP "$pid"
tvx_tmux send-keys -R -t "$TVX_TARGET"
kill -CONT "$pid"
comes_back "$TVX_E2E_DIR/before" "main menu, SIGSTOP then SIGCONT"
tvx_type i
tvx_wait_exit 5 >/dev/null || fail "the program did not end after SIGCONT"
tvx_stop

[ "$failures" -eq 0 ] && echo "suspend and resume: all checks passed"
exit "$failures"
