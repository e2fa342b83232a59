#!/usr/bin/env bash
# The dialogue's table file in a real terminal: "O)verwrite" on a full disk
# keeps the old table whole (directly and through a link), and a file name
# that is the program's own terminal is refused as error 70 and asked again,
# the screen untouched; the program's own pipe, named as /dev/fd/N, is refused
# as a bad descriptor (1009).
set -u
# A small full disk needs a mount of this test's own: in a mount namespace
# nobody else sees, gone with the test at the latest.
if [ "$(id -u)" = 0 ] && [ -z "${TVX_E2E_OWN_MOUNTS:-}" ] &&
   unshare -m --propagation private true 2>/dev/null; then
  TVX_E2E_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

disk="$TVX_E2E_DIR/disk"
mkdir "$disk"
full_disk=no
if [ -n "${TVX_E2E_OWN_MOUNTS:-}" ] && mount -t tmpfs -o size=16k tvxtest "$disk" 2>/dev/null; then
  full_disk=yes
  trap 'tvx_stop; umount -l "$disk"; tvx_cleanup' EXIT
  old_table=$(printf 'an older table, whole\r\n\f')
  printf '%s' "$old_table" >"$disk/m1.txt"
  ln -s m1.txt "$disk/link.txt"
  printf '%*s' 65536 '' >"$disk/filler" 2>/dev/null  # as much as fits
else
  echo "SKIP the full-disk part: no tmpfs can be mounted here (needs root)"
fi

tvx_start -- "$binary"
tvx_m1_to_output_menu

if [ "$full_disk" = yes ]; then
  for name in m1.txt link.txt; do
    tvx_press "Select Output Menu" a
    tvx_answer "Enter a full DOS pathname for the test values file:" "$disk/$name"
    tvx_press "<O>verwrite -or- <R>ename" o
    tvx_wait_for "The error code is:  61" || exit 1
    [ "$(cat "$disk/m1.txt")" = "$old_table" ] || fail "$name: the old table was changed"
    [ -L "$disk/link.txt" ] || fail "$name: the link is no longer a link"
    left=$(ls -A "$disk" | tr '\n' ' ')
    [ "$left" = "filler link.txt m1.txt " ] || fail "$name: the disk holds $left"
    tvx_press "<C>ontinue" c
  done
fi

# The terminal the program draws on, by three of its names.
pane_tty=$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{pane_tty}')
tvx_press "Select Output Menu" a
for name in /dev/stdout /dev/tty "$pane_tty"; do
  tvx_answer "Enter a full DOS pathname for the test values file:" "$name"
  tvx_wait_for " The Error Code is:  70 " || exit 1
  tvx_row 1 | grep -qF "TVX Test Program" || fail "$name: the header bar is gone"
  tvx_screen | grep -qF "Phase Angle" && fail "$name: the table was written on the screen"
  tvx_wait_gone " The Error Code is:  70 " 8 || exit 1
  [ "$(tvx_row 13 | cut -c 5-8)" = "[..." ] || fail "$name: the field is not empty again"
done
# The program's own pipe (its signal doorbell, both ends held), by its
# descriptors' names: refused as a bad descriptor, not written into.
pid=$(tvx_pid)
own_pipes=()
for fd_link in /proc/"$pid"/fd/*; do
  target=$(readlink "$fd_link") || continue
  case $target in pipe:*) ;; *) continue ;; esac
  [ "$(ls -l /proc/"$pid"/fd | grep -cF "$target")" = 2 ] && own_pipes+=("${fd_link##*/}")
done
[ "${#own_pipes[@]}" -ge 2 ] || fail "the program's own pipe was not found (${own_pipes[*]})"
for fd in "${own_pipes[@]}"; do
  tvx_answer "Enter a full DOS pathname for the test values file:" "/dev/fd/$fd"
  tvx_press "<O>verwrite -or- <R>ename" o
  tvx_wait_for " The Error Code is:  1009 " || exit 1
  tvx_wait_gone " The Error Code is:  1009 " 8 || exit 1
done
tvx_answer "Enter a full DOS pathname for the test values file:" "$TVX_E2E_DIR/m1.txt"
tvx_press "Select Output Menu" e
tvx_press "Main Menu" i
status=$(tvx_wait_exit 5) || exit 1
[ "$status" = 0 ] || fail "exit status $status"
head -n 1 "$TVX_E2E_DIR/m1.txt" | grep -qF "**  TVX M1 phase units  **" ||
  fail "the table after the refusals was not written"

[ "$failures" -eq 0 ] && echo "file output: all checks passed"
exit "$failures"
