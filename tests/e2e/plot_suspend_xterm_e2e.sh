#!/usr/bin/env bash
# The plot in xterm as a VT340 (sixel), run as a job of an interactive
# shell: Ctrl-Z takes the picture away with the rest of the program's
# screen, `fg` draws it again as it was, and Ctrl-L after the terminal was
# wiped does the same. The screenshots are compared with the one before.
set -u
binary=$1
source "$(dirname "$0")/x_terminal.sh"
x_start_display || exit 1

x_terminal -k xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' \
  -xrm 'XTerm*numColorRegisters: 256' -fn 10x20 -- \
  env -u NO_COLOR -u TVXTEST_GRAPHICS TERM=xterm-256color LANG=C.UTF-8 PS1='$ ' \
  bash --norc --noprofile -i
x_type "$(printf '%q' "$binary")"$'\r'
x_type $'\eOP'  # F1: on to the main menu
# M1: rated 5 A, reach 5, theta 75, test current 5, step 15, V[phi-phi];
# the screen table, its summary page, then the plot.
x_type a; x_type c
for answer in 5 5 75 5 15; do x_type "$answer"; x_type $'\r'; done
x_type 2; x_type b; x_type c

blue_green() { x_count_colour "$X_WORK/$1.png" 0 120 163; }

# wait_until NAME TEST: screenshots until TEST (a shell condition on $shot,
# the screenshot's name) holds, for at most 15 seconds.
wait_until() {
  local name=$1 condition=$2
  for _ in $(seq 30); do
    x_shot "$name"
    shot=$name
    if eval "$condition"; then return 0; fi
    sleep 0.5
  done
  return 1
}

x_type p
wait_until plot '[ "$(blue_green plot)" -ge 250000 ]' || {
  echo "FAIL: the plot is not on the screen" >&2
  exit 1
}
# The picture as the terminal shows it once the program has sent all of it.
x_steady_shot plot || {
  echo "FAIL: the plot did not settle on the screen" >&2
  exit 1
}

x_type $'\x1a'
wait_until stopped '[ "$(blue_green stopped)" -eq 0 ]' || {
  echo "FAIL: Ctrl-Z left the picture on the screen" >&2
  exit 1
}
x_type $'fg\r'
wait_until back '[ "$(x_differing_pixels "$X_WORK/plot.png" "$X_WORK/back.png")" -eq 0 ]' || {
  echo "FAIL: after fg the screen differs in $(x_differing_pixels "$X_WORK/plot.png" \
    "$X_WORK/back.png") pixels" >&2
  exit 1
}

printf '\e[H\e[2J' >"$X_WORK/terminal"
wait_until wiped '[ "$(blue_green wiped)" -eq 0 ]' || {
  echo "FAIL: the terminal was not wiped" >&2
  exit 1
}
x_type $'\x0c'
wait_until again '[ "$(x_differing_pixels "$X_WORK/plot.png" "$X_WORK/again.png")" -eq 0 ]' || {
  echo "FAIL: after Ctrl-L the screen differs in $(x_differing_pixels "$X_WORK/plot.png" \
    "$X_WORK/again.png") pixels" >&2
  exit 1
}

x_type c; x_type e; x_send i
echo "plot after a stop and after Ctrl-L: as before"
