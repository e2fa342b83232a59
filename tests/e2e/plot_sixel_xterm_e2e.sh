#!/usr/bin/env bash
# In xterm started as a VT340 (sixel) under Xvfb: the graphics title plays
# at start-up, and P at the end of a screen table shows the R-X diagram as a
# picture, drawn again larger when the window grows, which C takes away. The screenshots are checked for the
# pictures' colours: the title's light-grey wedge on blue, the plot's yellow
# on blue-green.
set -u
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tvx-xterm.XXXXXX")
xvfb_pid=""
xterm_pid=""
cleanup() {
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "${TVX_KEEP_SHOTS:-}" ]; then cp "$work"/*.png "$TVX_KEEP_SHOTS"/ 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

mkfifo "$work/keys" "$work/terminal"
# allowWindowOps lets the test resize the window with CSI 8 t.
xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -xrm 'XTerm*allowWindowOps: true' -fn 10x20 -geometry 80x25+0+0 \
  -e python3 "$here/pty_relay.py" "$work/keys" "$work/terminal" "$work/status" \
  env -u NO_COLOR -u TVXTEST_GRAPHICS TERM=xterm-256color LANG=C.UTF-8 "$binary" &
xterm_pid=$!

# type_keys KEYS: types them and waits until the program has taken them and
# sleeps waiting for more, with everything it wrote passed to xterm.
type_keys() {
  printf '%s' "$1" >"$work/keys"
  [ "${2:-}" = --no-wait ] && return 0
  local relay program
  for _ in $(seq 100); do [ -s "$work/status.pids" ] && break; sleep 0.1; done
  read -r relay program <"$work/status.pids" || { echo "the relay did not start" >&2; exit 1; }
  python3 "$here/program_waits.py" --terminal "$relay" "$program" || exit 1
}
shot() { import -window root "$work/$1.png"; }
# count_colour FILE R G B: pixels within 3 of that colour.
count_colour() {
  convert "$1" -format %c histogram:info:- |
    perl -ne 'BEGIN { ($r, $g, $b) = splice @ARGV, 0, 3 }
      $n += $1 if /^\s*(\d+):\s*\((\d+),(\d+),(\d+)/ && ($2-$r)**2 <= 9 && ($3-$g)**2 <= 9 && ($4-$b)**2 <= 9;
      END { print $n + 0, "\n" }' "$2" "$3" "$4"
}

# wait_for_picture NAME TEST: takes screenshots until TEST (a shell
# condition on $blue_green and $yellow) holds, for at most 15 seconds.
wait_for_picture() {
  local name=$1 condition=$2
  for _ in $(seq 30); do
    shot "$name"
    blue_green=$(count_colour "$work/$name.png" 0 120 163)
    yellow=$(count_colour "$work/$name.png" 255 255 85)
    if eval "$condition"; then return 0; fi
    sleep 0.5
  done
  return 1
}

# The title after its colour change: the screen blue, only the emblem's
# wedge light grey (the grey surround of the animation is gone).
title_done() {
  local grey blue
  grey=$(count_colour "$work/title.png" 170 170 170)
  blue=$(count_colour "$work/title.png" 0 0 170)
  [ "$grey" -ge 3000 ] && [ "$grey" -le 20000 ] && [ "$blue" -ge 250000 ]
}
if ! wait_for_picture title title_done; then
  echo "the graphics title is not on the screen" >&2
  exit 1
fi
echo "graphics title seen"
type_keys $'\eOP'  # F1: on to the main menu
# M1: rated 5 A, reach 5, theta 75, test current 5, step 15, V[phi-phi];
# the screen table, its summary page, then the plot.
type_keys a; type_keys c
for answer in 5 5 75 5 15; do type_keys "$answer"; type_keys $'\r'; done
type_keys 2; type_keys b; type_keys c

# A 640 x 480 picture (24 rows of 20 pixels) is mostly blue-green; the
# circle, dots, axes and legend are yellow.
type_keys p
if ! wait_for_picture plot '[ "$blue_green" -ge 250000 ] && [ "$yellow" -ge 2000 ]'; then
  echo "the plot is not on the screen: $blue_green blue-green, $yellow yellow pixels" >&2
  exit 1
fi
echo "plot: $blue_green blue-green and $yellow yellow pixels"

# 120 x 40 cells of 10 x 20: the picture grows to xterm's largest sixel,
# 1000 x 750.
printf '\e[8;40;120t' >"$work/terminal"
if ! wait_for_picture resized '[ "$blue_green" -ge 650000 ]'; then
  echo "the plot was not drawn again for the larger window: $blue_green blue-green pixels" >&2
  exit 1
fi
echo "resized: $blue_green blue-green pixels"

type_keys c
if ! wait_for_picture after '[ "$blue_green" -eq 0 ]'; then
  echo "the picture was not taken away: $blue_green blue-green pixels left" >&2
  exit 1
fi

type_keys e; type_keys i --no-wait
for _ in $(seq 50); do [ -s "$work/status" ] && break; sleep 0.1; done
status=$(cat "$work/status" 2>/dev/null)
[ "$status" = 0 ] || { echo "exit status '$status'" >&2; exit 1; }
