#!/usr/bin/env bash
# F1 and F10 pressed while the text title is up, and from the moment the
# program starts (while it asks the terminal about itself), on the real
# program in tmux.
#   bash title_traps_e2e.sh path/to/tvxtest
binary=$1
here=$(dirname "$0")
box_top="┌──────────────┐"
plain_title="QV PROTECTIVE RELAY SYSTEMS"

fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  tvx_screen >&2
  exit 1
}

screen_has() { tvx_screen | grep -qF -- "$1"; }

expect_style() {  # ROW COLUMN STYLE
  local got
  got=$(tvx_cell_style "$1" "$2")
  [ "$got" = "$3" ] || fail "cell $1,$2 is '$got', expected '$3'"
}

# The text title is up in its colour form: 40 wide columns, so the name is
# not on the screen as plain 80-column text.
wait_for_colour_title() {
  tvx_wait_for "┌─" || fail "no text title"
  ! screen_has "$plain_title" || fail "colour title drawn in 80 columns"
}

# The monochrome title: 80 columns, everything 20 columns to the right.
check_monochrome_title() {
  tvx_wait_for "$plain_title" 3 || fail "no monochrome title after F10"
  [ "$(tvx_row 2)" = "$(printf '%27s' '')$plain_title$(printf '%26s' '')" ] ||
    fail "title name not at row 2, column 28"
  [[ "$(tvx_row 12)" == "$(printf '%32s' '')$box_top"* ]] || fail "box not at columns 33-48"
  expect_style 2 28 "fg=c34 bg=c16 bold=0 reverse=0"
  expect_style 13 40 "fg=c16 bg=c248 bold=0 reverse=0"  # "TVX" stays black on grey
  expect_style 13 33 "fg=c16 bg=c248 bold=0 reverse=0"
}

expect_main_menu_without_disclaimer() {
  tvx_wait_for "Main Menu" 3 || fail "F1 did not reach the main menu"
  ! screen_has "<C>ontinue" || fail "a continue prompt is showing"
  ! screen_has "Veltrix" || fail "the disclaimer is showing"
  screen_has "A)  M1 Phase Units -       Zone 1" || fail "main menu items not in 80 columns"
}

leave_through_exit_item() {
  tvx_type i
  local status
  status=$(tvx_wait_exit 5) || fail "the program did not end"
  [ "$status" = 0 ] || fail "exit status $status"
}

# Waits until the pane runs the program itself (no longer the shell or env
# before it), then waits SECONDS more: the moment a key comes after the
# start is what these runs test.
wait_for_the_program_then() {
  local tries=500 pid
  while [ "$tries" -gt 0 ]; do
    pid=$(tvx_pid)
    [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = tvxtest ] && break
    tries=$((tries - 1))
  done
  [ "$tries" -gt 0 ] || fail "the program did not start"
  sleep "$1"
}

f1_at_once_reaches_the_main_menu() (  # SECONDS after the start
  source "$here/lib.sh"
  tvx_start "$binary"
  wait_for_the_program_then "$1"
  tvx_key F1
  expect_main_menu_without_disclaimer
  leave_through_exit_item
)

f10_at_once_gives_the_monochrome_title() (
  source "$here/lib.sh"
  tvx_start "$binary"
  wait_for_the_program_then 0
  tvx_key F10
  check_monochrome_title
  tvx_key F1
  expect_main_menu_without_disclaimer
  leave_through_exit_item
)

f1_skips_to_the_main_menu() (
  source "$here/lib.sh"
  tvx_start "$binary"
  wait_for_colour_title
  tvx_key F1
  expect_main_menu_without_disclaimer
  leave_through_exit_item
)

f10_shows_the_monochrome_title_then_the_disclaimer() (
  source "$here/lib.sh"
  tvx_start "$binary"
  wait_for_colour_title
  tvx_key F10
  check_monochrome_title
  ! screen_has "<C>ontinue" || fail "the disclaimer came before the title had ended"
  tvx_wait_for "<C>ontinue" 8 || fail "no disclaimer after the title"
  screen_has "Veltrix" || fail "the disclaimer text is missing"
  [[ "$(tvx_row 5)" == "  This program"* ]] || fail "disclaimer does not start on row 5"
  expect_style 1 1 "fg=c16 bg=c248 bold=0 reverse=0"
  tvx_type c
  tvx_wait_for "PROCEDURE IS FOLLOWED EXACTLY!" || fail "no introduction page"
  expect_style 15 1 "fg=c16 bg=c248 bold=0 reverse=0"
  expect_style 18 80 "fg=c16 bg=c248 bold=0 reverse=0"
  tvx_type c
  tvx_wait_for "Main Menu" || fail "no main menu after the introduction"
  leave_through_exit_item
)

f1_still_works_on_the_title_shown_again_by_f10() (
  source "$here/lib.sh"
  tvx_start "$binary"
  wait_for_colour_title
  tvx_key F10
  check_monochrome_title
  tvx_key F1
  expect_main_menu_without_disclaimer
  leave_through_exit_item
)

f1_skips_to_the_main_menu || exit 1
f10_shows_the_monochrome_title_then_the_disclaimer || exit 1
f1_still_works_on_the_title_shown_again_by_f10 || exit 1
f1_at_once_reaches_the_main_menu 0 || exit 1
f1_at_once_reaches_the_main_menu 0.05 || exit 1
f10_at_once_gives_the_monochrome_title || exit 1
echo "title traps: ok"
