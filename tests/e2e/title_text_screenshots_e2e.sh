#!/usr/bin/env bash
# The 40-column text title in real terminals with the fonts a fresh Debian
# has: xterm with its default bitmap font and with DejaVu Sans Mono, and
# kitty. Each screenshot of the title must equal, pixel for pixel, the same
# text written by a plain shell script in ordinary letters at the same
# places and in the same colours, so every letter is drawn as the terminal
# draws letters (no empty boxes, no missing glyphs) and the box is closed.
# As the reference uses the same box characters, the program's screenshot
# must also show the box as lines of its colour (box_lines.py): a font
# without them would otherwise pass.
# Last, an xterm opened at 80 x 24 that grows when the program asks.
set -u
binary=$1
source "$(dirname "$0")/x_terminal.sh"
x_start_display || exit 1
failures=0

# What the title must look like: every 40-column cell is a letter (or
# blank) and a blank; the box lines run through both halves of their cells.
cat >"$X_WORK/reference.sh" <<'SCRIPT'
at() { printf '\e[%d;%dH%s' "$1" "$2" "$3"; }
blue=$'\e[38;5;227;48;5;19m' grey=$'\e[38;5;16;48;5;248m' red=$'\e[38;5;124;48;5;248m'
line=$(printf '─%.0s' $(seq 30))
printf '\e[?25l%s' "$blue"
for row in $(seq 25); do at "$row" 1 "$(printf '%80s' '')"; done
at 2 15 "Q V   P R O T E C T I V E   R E L A Y   S Y S T E M S "
at 6 17 "D I G I T A L   T R A N S M I S S I O N   L I N E "
at 7 25 "P R O T E C T I O N   S Y S T E M "
printf '%s' "$grey"
at 12 25 "┌$line┐"
at 13 25 "│$(printf '%13s' '')$red"; printf 'T V X %s%11s│' "$grey" ''
at 14 25 "└$line┘"
printf '%s' "$blue"
at 20 29 "T E S T   P R O G R A M "
sleep 60  # holds the drawing on the screen until the terminal is closed
SCRIPT

# check_title NAME KIND [TERMINAL-OPTION]...
# The program's terminal also gets the options in program_options.
program_options=()
check_title() {
  local name=$1 kind=$2; shift 2
  local -a run=(env -u COLORTERM -u NO_COLOR TERM=xterm-256color LANG=C.UTF-8 TVXTEST_GRAPHICS=0)
  x_terminal "$kind" "$@" -- "${run[@]}" bash "$X_WORK/reference.sh"
  # Taken once the text is there and two screenshots in a row agree.
  local yellow=0 steady=unknown
  for _ in $(seq 30); do
    sleep 0.3
    x_shot "$name-next"
    yellow=$(x_count_colour "$X_WORK/$name-next.png" 255 255 95)
    [ -f "$X_WORK/$name-reference.png" ] &&
      steady=$(x_differing_pixels "$X_WORK/$name-reference.png" "$X_WORK/$name-next.png")
    mv "$X_WORK/$name-next.png" "$X_WORK/$name-reference.png"
    [ "$yellow" -ge 500 ] && [ "$steady" = 0 ] && break
  done
  x_stop_terminal
  if [ "$yellow" -lt 500 ] || [ "$steady" != 0 ]; then
    echo "FAIL: $name: the reference text is not on the screen ($yellow yellow pixels)" >&2
    failures=$((failures + 1))
    return
  fi

  x_terminal "$kind" "$@" "${program_options[@]}" -- "${run[@]}" "$binary"
  local differing=unknown
  for shot in $(seq 40); do
    sleep 0.2
    x_shot "$name-$shot"
    differing=$(x_differing_pixels "$X_WORK/$name-reference.png" "$X_WORK/$name-$shot.png")
    [ "$differing" = 0 ] && break
  done
  x_stop_terminal
  if [ "$differing" = 0 ]; then
    echo "$name: the title is drawn as ordinary letters ($yellow yellow pixels)"
    if ! python3 "$X_HERE/box_lines.py" "$X_WORK/$name-$shot.png" >&2; then
      echo "FAIL: $name: the box around TVX is not drawn as lines" >&2
      failures=$((failures + 1))
    fi
  else
    echo "FAIL: $name: no screenshot of the title equals the reference ($differing pixels differ in the last)" >&2
    failures=$((failures + 1))
  fi
}

check_title xterm-default xterm
check_title xterm-dejavu xterm -fa 'DejaVu Sans Mono' -fs 11
check_title kitty kitty
# Opened at 80 x 24, an xterm that allows window operations grows to 80 x 25
# when asked: the title comes straight up, as in the larger window.
program_options=(-geometry 80x24+0+0)
check_title xterm-grown xterm -xrm 'XTerm*allowWindowOps: true'

exit "$failures"
