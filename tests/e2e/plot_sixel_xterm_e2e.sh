#!/usr/bin/env bash
# In xterm started as a VT340 (sixel) under Xvfb: the graphics title plays
# at start-up, and P at the end of a screen table shows the R-X diagram as a
# picture, drawn again larger when the window grows, which C takes away. The screenshots are checked for the
# pictures' colours: the title's light-grey wedge on blue, the plot's yellow
# on blue-green.
set -u
binary=$1
source "$(dirname "$0")/x_terminal.sh"
# Room for the window grown to 120 x 40 cells of 10 x 20 pixels.
x_start_display 1280x1024 || exit 1

# allowWindowOps lets the test resize the window with CSI 8 t.
x_terminal -k xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -xrm 'XTerm*allowWindowOps: true' -fn 10x20 -- \
  env -u NO_COLOR -u TVXTEST_GRAPHICS TERM=xterm-256color LANG=C.UTF-8 "$binary"

# wait_for_picture NAME TEST: takes screenshots until TEST (a shell
# condition on $blue_green and $yellow) holds, for at most 15 seconds.
wait_for_picture() {
  local name=$1 condition=$2
  for _ in $(seq 30); do
    x_shot "$name"
    read -r blue_green yellow < <(x_count_colours "$X_WORK/$name.png" 0,120,163 255,255,85)
    if eval "$condition"; then return 0; fi
    sleep 0.5
  done
  return 1
}

# The title after its colour change: the screen blue, only the emblem's
# wedge light grey (the grey surround of the animation is gone).
title_done() {
  local grey blue
  read -r grey blue < <(x_count_colours "$X_WORK/title.png" 170,170,170 0,0,170)
  [ "$grey" -ge 3000 ] && [ "$grey" -le 20000 ] && [ "$blue" -ge 250000 ]
}
if ! wait_for_picture title title_done; then
  echo "the graphics title is not on the screen" >&2
  exit 1
fi
echo "graphics title seen"
x_type $'\eOP'  # F1: on to the main menu
# M1: rated 5 A, reach 5, theta 75, test current 5, step 15, V[phi-phi];
# the screen table, its summary page, then the plot.
x_type a; x_type c
for answer in 5 5 75 5 15; do x_type "$answer"; x_type $'\r'; done
x_type 2; x_type b; x_type c

# A 640 x 480 picture (24 rows of 20 pixels) is mostly blue-green; the
# circle, dots, axes and legend are yellow.
x_type p
if ! wait_for_picture plot '[ "$blue_green" -ge 250000 ] && [ "$yellow" -ge 2000 ]'; then
  echo "the plot is not on the screen: $blue_green blue-green, $yellow yellow pixels" >&2
  exit 1
fi
echo "plot: $blue_green blue-green and $yellow yellow pixels"

# 120 x 40 cells of 10 x 20: the picture grows to xterm's largest sixel,
# 1000 x 750.
printf '\e[8;40;120t' >"$X_WORK/terminal"
if ! wait_for_picture resized '[ "$blue_green" -ge 650000 ]'; then
  echo "the plot was not drawn again for the larger window: $blue_green blue-green pixels" >&2
  exit 1
fi
echo "resized: $blue_green blue-green pixels"

x_type c
if ! wait_for_picture after '[ "$blue_green" -eq 0 ]'; then
  echo "the picture was not taken away: $blue_green blue-green pixels left" >&2
  exit 1
fi

x_type e; x_send i
status=$(x_wait_exit 5)
[ "$status" = 0 ] || { echo "exit status '$status'" >&2; exit 1; }
