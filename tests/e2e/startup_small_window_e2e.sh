#!/usr/bin/env bash
# Started in an 80 x 24 pane (tmux ignores the request to grow): the program
# asks the terminal for 80 x 25 first, then shows the request for a larger
# window. The timed title waits behind it: once the pane has its 25th row the
# title is shown for its full four seconds. F1 pressed while the request is
# up skips to the main menu once the screen can be seen. The picture title
# waits behind the request the same way: no picture goes into the small
# window.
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
request="Please make this window at least 80 columns by 25 rows (now 80x24)"
title="T E S T   P R O G R A M"
output="$TVX_E2E_DIR/output"

# The program starts once the pane's output is being kept, so everything it
# writes is caught from its first byte. start_small [TVXTEST_GRAPHICS value]
start_small() {
  : >"$output"
  rm -f "$TVX_E2E_DIR/go"
  tvx_start -s 80x24 -e "TVXTEST_GRAPHICS=${1:-0}" -- bash -c \
    'until [ -e "$1" ]; do sleep 0.05; done; exec "$0"' "$binary" "$TVX_E2E_DIR/go"
  tvx_tmux pipe-pane -t "$TVX_TARGET" "cat >>$(printf '%q' "$output")"
  : >"$TVX_E2E_DIR/go"
}
now() { date +%s.%N; }
seconds_since() { perl -e 'printf "%.1f\n", $ARGV[1] - $ARGV[0]' "$1" "$(now)"; }

start_small
tvx_wait_for "$request" || exit 1
check "size asked for" "$(grep -c $'\e\\[8;25;80t' "$output")" "1"
# Far longer than the title lasts: behind the request nothing moves on. The
# time is what is tested here, so it is waited out.
sleep 5
check "request still up" "$(tvx_screen | grep -cF "$request")" "1"
check "title not yet shown" "$(tvx_screen | grep -cF "$title")" "0"

tvx_resize 80 25
tvx_wait_for "$title" 3 || exit 1
shown=$(now)
tvx_wait_for "<C>ontinue" 10 || exit 1
lasted=$(seconds_since "$shown")
if ! perl -e 'exit !($ARGV[0] >= 3.6 && $ARGV[0] <= 5.5)' "$lasted"; then
  echo "FAIL: the title lasted ${lasted} s once visible, expected about 4" >&2
  failures=$((failures + 1))
fi
check "disclaimer after the title" "$(tvx_row 5 | cut -c1-14)" "  This program"
tvx_stop

# F1 while the request is up: the main menu, not the disclaimer, once the
# window is large enough; other keys typed blind are dropped.
start_small
tvx_wait_for "$request" || exit 1
tvx_type c
tvx_key F1
tvx_wait_idle || exit 1
check "F1 not acted on unseen" "$(tvx_screen | grep -cF "$request")" "1"
tvx_resize 80 25
tvx_wait_for "Main Menu" 3 || exit 1
check "no disclaimer after F1" "$(tvx_screen | grep -c Veltrix)" "0"
tvx_type i
status=$(tvx_wait_exit 5) || exit 1
check "exit status" "$status" "0"
tvx_stop

# F10 while the request is up: the monochrome title once it can be seen.
start_small
tvx_wait_for "$request" || exit 1
tvx_key F10
tvx_wait_idle || exit 1
tvx_resize 80 25
tvx_wait_for "TEST PROGRAM" 3 || exit 1
check "monochrome title in 80 columns" "$(tvx_screen | grep -cF "$title")" "0"

tvx_stop

# The picture title (sixel forced): nothing of it while the request is up,
# the whole of it once the pane has grown, then the text title.
pictures() { grep -ac $'\eP[0-9;]*q' "$output"; }
start_small 12
tvx_wait_for "$request" || exit 1
# Longer than the picture title would take to begin: a time that is tested,
# so it is waited out.
sleep 3
check "no picture into the small window" "$(pictures)" "0"
check "request up over the picture title" "$(tvx_screen | grep -cF "$request")" "1"
tvx_resize 80 25
some_picture() { [ "$(pictures)" -gt 0 ]; }
tvx_wait_until 5 some_picture
check "picture title once the pane has grown" "$(( $(pictures) > 0 ))" "1"
grown=$(now)
tvx_wait_for "$title" 15 || exit 1
lasted=$(seconds_since "$grown")
if ! perl -e 'exit !($ARGV[0] >= 6.0)' "$lasted"; then
  echo "FAIL: the picture title lasted ${lasted} s once visible, expected over 6" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "start-up in a small window: all checks passed"
exit "$failures"
