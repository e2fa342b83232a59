#!/usr/bin/env bash
# Where the terminal erases a line in the colour in use (xterm-256color has
# back-colour erase), the program erases rows instead of writing their
# blanks; the screens must look exactly as where every cell is written
# (tmux-256color has no back-colour erase). Both runs see the same keys; the
# screens, colours included, are compared at every step (same_look.py).
set -u
source "$(dirname "$0")/lib.sh"
binary=$1

# Prints the screen once the program has answered every key sent so far
# and waits for the next.
settled_screen() {
  tvx_wait_idle || return 1
  tvx_screen_escapes
}

run() {  # run TERM: prints the screen after every step
  tvx_start -e "TERM=$1" -- "$binary"
  tvx_wait_for "T E S T   P R O G R A M" || return 1
  # Drawn in one piece, and gone after its pause: taken at once.
  tvx_screen_escapes
  tvx_key F1
  tvx_wait_for "Main Menu" || return 1
  settled_screen
  tvx_key Down Down
  settled_screen
  tvx_type "a"
  tvx_wait_for "<C>ontinue" || return 1
  settled_screen
  tvx_type "c"
  tvx_answer "rated at <1> or <5> amps" 5
  tvx_answer "Reach =" 5
  tvx_answer "Positive Sequence Reach Angle" 75
  tvx_answer "Test Current (amps) =" 5
  tvx_answer "Degrees to increment" 5
  tvx_wait_for "phase angle reference" || return 1
  settled_screen
  tvx_type "2"
  tvx_wait_for "Select Output Menu" || return 1
  settled_screen
  tvx_type "b"
  tvx_wait_for "<C>ontinue" || return 1
  settled_screen
  tvx_type "c"
  settled_screen
  tvx_type "c"
  settled_screen
  tvx_stop
}

run tmux-256color >"$TVX_E2E_DIR/written" || exit 1
run xterm-256color >"$TVX_E2E_DIR/erased" || exit 1
python3 "$(dirname "$0")/same_look.py" "$TVX_E2E_DIR/written" "$TVX_E2E_DIR/erased"
