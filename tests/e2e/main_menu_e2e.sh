#!/usr/bin/env bash
# The real program in a real terminal: the title sequence is skipped with F1,
# the main menu answers to arrow keys and letters, and item I leaves a
# cleared, restored terminal with exit status 0.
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
# The style of a cell once it is EXPECTED, or as it is after 5 s: a slow
# (sanitizer) build may take longer than a fixed pause to repaint.
style_soon() {  # style_soon ROW COLUMN EXPECTED
  local style tries=50
  while style=$(tvx_cell_style "$1" "$2"); [ "$style" != "$3" ] && [ $((tries -= 1)) -gt 0 ]; do
    sleep 0.1
  done
  echo "$style"
}

tvx_start -- "$binary"
tvx_wait_for "T E S T   P R O G R A M" || exit 1
tvx_key F1
tvx_wait_for "Main Menu" || exit 1
check "no disclaimer after F1" "$(tvx_screen | grep -c Veltrix)" "0"
check "banner" "$(tvx_row 1 | cut -c17-63)" "QV Protective Relay Systems -- TVX Test Program"
check "banner colours" "$(tvx_cell_style 1 17)" "fg=c19 bg=c248 bold=0 reverse=0"
check "item A highlighted" "$(tvx_cell_style 9 30)" "fg=c248 bg=c19 bold=0 reverse=0"
check "hint line" "$(tvx_row 25 | grep -c '^      To Select Menu Item:    ↑ ↓ & <RETURN>    - or -    Hit Letter Key')" "1"

tvx_key Down Down
check "bar moved to item C" "$(style_soon 11 30 "fg=c248 bg=c19 bold=0 reverse=0")" \
  "fg=c248 bg=c19 bold=0 reverse=0"
check "item A back in panel colours" "$(tvx_cell_style 9 30)" "fg=c19 bg=c248 bold=0 reverse=0"

# A letter chooses wherever the bar is: H shows the program description.
tvx_type h
tvx_wait_for "TVXTEST.EXE  version 1.06" || exit 1
check "description banner on row 3" "$(tvx_row 3 | grep -c 'TVXTEST.EXE')" "1"
tvx_type c
tvx_wait_for "Main Menu" || exit 1
check "menu opens on item A again" "$(tvx_cell_style 9 30)" "fg=c248 bg=c19 bold=0 reverse=0"

# Up from item A wraps to item I, and RETURN leaves the program.
tvx_key Up
check "up from A highlights I" "$(style_soon 17 30 "fg=c248 bg=c19 bold=0 reverse=0")" \
  "fg=c248 bg=c19 bold=0 reverse=0"
tvx_key Enter
status=$(tvx_wait_exit 5) || exit 1
check "exit status" "$status" "0"
check "screen cleared" "$(tvx_screen | tr -d ' \n')" ""
check "alternate screen left" "$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{alternate_on}')" "0"
check "cursor visible" "$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{cursor_flag}')" "1"

# The Linux console has no alternate screen: what the program showed last
# stays there after it ends, and that must be the cleared screen.
tvx_stop
tvx_start -e TERM=linux -- "$binary"
tvx_wait_for "┌─" || exit 1
tvx_key F1
tvx_wait_for "Main Menu" || exit 1
tvx_type i
status=$(tvx_wait_exit 5) || exit 1
check "exit status without an alternate screen" "$status" "0"
check "screen cleared without an alternate screen" "$(tvx_screen | tr -d ' \n')" ""

[ "$failures" -eq 0 ] && echo "main menu: all checks passed"
exit "$failures"
