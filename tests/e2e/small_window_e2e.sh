#!/usr/bin/env bash
# A window smaller than 80 x 25 shows a request for a larger one, and the
# program waits: keys typed meanwhile are not acted on, unseen. Once the
# window is large enough the screen comes back as it was.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: got '$2', expected '$3'" >&2
    failures=$((failures + 1))
  fi
}
request="Please make this window at least 80 columns by 25 rows"

# Started in the common 80 x 24 window: the request, then the program's own
# screens once the window has its 25th row.
tvx_start -s 80x24 -- "$binary"
tvx_wait_for "$request (now 80x24)" || exit 1
tvx_resize 80 25
tvx_wait_for "<C>ontinue" 15 || exit 1
check "disclaimer after growing" "$(tvx_row 1 | cut -c17-63)" \
  "QV Protective Relay Systems -- TVX Test Program"

# Shrunk at the main menu: C (to the next page of whatever is showing),
# Down and H typed blind change nothing.
tvx_type c
tvx_wait_for "PROCEDURE IS FOLLOWED EXACTLY!" || exit 1
tvx_type c
tvx_wait_for "Main Menu" || exit 1
tvx_resize 70 20
tvx_wait_for "$request (now 70x20)" || exit 1
tvx_key Down
tvx_type h
tvx_wait_idle || exit 1
check "request still up after the blind keys" "$(tvx_screen | grep -cF "$request (now 70x20)")" "1"
tvx_resize 80 25
tvx_wait_for "Main Menu" || exit 1
tvx_wait_idle || exit 1
check "nothing chosen while too small" "$(tvx_screen | grep -c 'TVXTEST.EXE')" "0"
check "bar still on item A" "$(tvx_cell_style 9 30)" "fg=c248 bg=c19 bold=0 reverse=0"

# Keys typed once the screen is back are taken as usual.
tvx_type i
status=$(tvx_wait_exit 5) || exit 1
check "exit status" "$status" "0"

[ "$failures" -eq 0 ] && echo "small window: all checks passed"
exit "$failures"
