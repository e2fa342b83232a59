#!/usr/bin/env bash
# In tmux, which shows no pixels, P at the end of a screen table reports that
# the characteristic cannot be plotted; C goes back to the output menu.
set -u
source "$(dirname "$0")/lib.sh"
tvx_start "$1"
tvx_wait_for "T E S T   P R O G R A M" || exit 1
tvx_key F1
tvx_wait_for "Main Menu" || exit 1
# M1: rated 5 A, reach 5, theta 75, test current 5, step 15, V[phi-phi].
tvx_type "a"
tvx_press "<C>ontinue" c
tvx_answer "rated at <1> or <5> amps" 5
tvx_answer "Reach =" 5
tvx_answer "Positive Sequence Reach Angle" 75
tvx_answer "Test Current (amps) =" 5
tvx_answer "Degrees to increment" 15
tvx_press "phase angle reference" 2
tvx_wait_for "Select Output Menu" || exit 1
tvx_type "b"
tvx_wait_for "<C>ontinue" || exit 1
tvx_type "c"
tvx_wait_for "<P>lot Characteristc" || exit 1
tvx_type "p"
tvx_wait_for "Graphics capability not available" || exit 1
row=$(tvx_row 12)
expected="       Graphics capability not available. Can't plot the characteristic."
if [ "${row%"${row##*[! ]}"}" != "$expected" ]; then
  echo "row 12 is: '$row'" >&2
  exit 1
fi
tvx_type "c"
tvx_wait_for "Select Output Menu" || exit 1
tvx_type "e"
tvx_wait_for "Main Menu" || exit 1
tvx_type "i"
status=$(tvx_wait_exit) || exit 1
[ "$status" = 0 ] || { echo "exit status $status" >&2; exit 1; }
