#!/usr/bin/env bash
# A key costs the program no more CPU than a few times what dialog spends on
# it: 100 menu moves at the main menu against 100 moves in `dialog --menu`,
# on a 256-colour, a 16-colour and a direct-colour terminal, each program in
# tmux and measured by the CPU time the kernel counts for it (nanoseconds
# from /proc/PID/schedstat, which a loaded machine does not inflate as it
# does wall-clock time). The program may spend at most 3 times dialog's.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
command -v dialog >/dev/null || { echo "FAIL: dialog is not installed" >&2; exit 1; }

pane_program() {
  local shell
  shell=$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{pane_pid}')
  pgrep -P "$shell" | head -n 1
}
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }

# Sends 100 moves, one at a time (Down and Up by turns, then two Downs, so
# the bar ends two items lower); prints the CPU time they cost. The short
# sleeps only space the keys out, so each is read and drawn on its own as a
# technician's would be; nothing is looked at after them.
moves_cost() {
  local pid before after
  pid=$(pane_program)
  before=$(cpu_ns "$pid")
  for _ in $(seq 49); do
    tvx_key Down
    sleep 0.01
    tvx_key Up
    sleep 0.01
  done
  tvx_key Down
  sleep 0.01
  tvx_key Down
  echo "$pid $before"
}
# Waits until the program has answered every move and sleeps again (its
# last repaint done); prints what it spent since BEFORE.
spent_since() {  # PID BEFORE
  tvx_wait_idle -p "$1" >&2 || return 1
  echo $(($(cpu_ns "$1") - $2))
}

# The look of the first cell of a menu line.
bar_on() {  # TEXT
  local row column
  row=$(tvx_screen | grep -nF -- "$1" | head -n 1 | cut -d: -f1)
  column=$(tvx_screen | sed -n "${row}p" | awk -v t="$1" '{ print index($0, t) }')
  tvx_cell_style "$row" "$column"
}

for term in tmux-256color xterm-16color tmux-direct; do
  tvx_start -e TERM="$term" -e TVXTEST_GRAPHICS=0 -- "$binary"
  tvx_wait_for "T E S T   P R O G R A M" || exit 1
  tvx_key F1
  tvx_wait_for "Main Menu" || exit 1
  tvx_wait_idle || exit 1
  bar=$(bar_on "A)  M1 Phase")
  read -r pid before < <(moves_cost)
  ours=$(spent_since "$pid" "$before") || exit 1
  [ "$(bar_on "C)  M4 Phase")" = "$bar" ] || fail "$term: the program did not take every move"
  tvx_stop

  tvx_start -e TERM="$term" -- dialog --menu "Main Menu" 20 60 10 A "M1 Phase Units" \
    B "MT/M3 Phase Units" C "M4 Phase Units" D "MOB Phase Unit" E "M1G Ground Units" \
    F "MTG/M3G Ground Units" G "M4G Ground Units" H "Program Description" I "Exit The Program"
  tvx_wait_for "M4G Ground Units" || exit 1
  tvx_wait_idle || exit 1
  read -r pid before < <(moves_cost)
  theirs=$(spent_since "$pid" "$before") || exit 1
  tvx_stop

  echo "$term: $((ours / 100)) ns a key against dialog's $((theirs / 100)) ns"
  [ "$theirs" -gt 0 ] || fail "$term: dialog spent no CPU time on the keys"
  [ "$ours" -le $((3 * theirs)) ] ||
    fail "$term: a key costs $((ours / 100)) ns, more than 3 x dialog's $((theirs / 100)) ns"
done

[ "$failures" -eq 0 ] && echo "key cost: all checks passed"
exit "$failures"
