#!/usr/bin/env bash
# In a real terminal, F1 and F10 held with Shift, Ctrl or Alt are other keys:
# they neither skip the title nor restart it, and Alt with a letter chooses
# no menu item.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

tvx_start -- "$binary"
tvx_wait_for "T E S T   P R O G R A M" || exit 1
for key in S-F1 C-F1 M-F1 S-F10 C-F10 M-F10; do
  tvx_key "$key"
done
tvx_wait_idle || exit 1
tvx_screen | grep -qF "Main Menu" && fail "a modified F1 skipped the title"
tvx_screen | grep -qF "T E S T   P R O G R A M" || fail "the title is gone after modified keys"
tvx_key F1
tvx_wait_for "Main Menu" || exit 1
# After the skip F10 is still armed: its modified forms must not restart
# the titles, and Alt-D must not open the MOB page.
# Down after them moves the bar only if they left the menu as it was.
for key in S-F10 C-F10 M-F10 M-d M-D M-e Down; do
  tvx_key "$key"
done
tvx_wait_style 10 30 "fg=c248 bg=c19 bold=0 reverse=0" >/dev/null ||
  fail "the bar did not move to item B after the modified keys"
tvx_wait_idle || exit 1
tvx_screen | grep -qF "Main Menu" || fail "a modified key left the main menu"
tvx_key i
status=$(tvx_wait_exit 5) || exit 1
[ "$status" = 0 ] || fail "exit status $status"

[ "$failures" -eq 0 ] && echo "modified keys: all checks passed"
exit "$failures"
