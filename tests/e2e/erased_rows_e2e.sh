#!/usr/bin/env bash
# Where the terminal erases a line in the colour in use (xterm-256color has
# back-colour erase), the program erases rows instead of writing their
# blanks; the screens must look exactly as where every cell is written
# (tmux-256color has no back-colour erase). Both runs see the same keys; the
# screens, colours included, are compared at every step (same_look.py).
set -u
source "$(dirname "$0")/lib.sh"
binary=$1

# Prints the screen once it differs from the one printed last and has then
# stayed the same for a while: every step changes the screen, and a loaded
# machine may be slow to start on it.
last=""
settled_screen() {
  local before="" now tries=50 waits=100
  while [ "$waits" -gt 0 ] && [ "$(tvx_screen_escapes)" = "$last" ]; do
    sleep 0.1
    waits=$((waits - 1))
  done
  while [ "$tries" -gt 0 ]; do
    now=$(tvx_screen_escapes)
    [ "$now" = "$before" ] && { last=$now; printf '%s\n' "$now"; return 0; }
    before=$now
    sleep 0.3
    tries=$((tries - 1))
  done
  echo "the screen never settled" >&2
  return 1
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
  tvx_wait_for "rated at <1> or <5> amps" || return 1
  for answer in 5 5 75 5 5; do
    tvx_type "$answer"; tvx_key Enter; sleep 0.3
  done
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
