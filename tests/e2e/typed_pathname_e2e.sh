#!/usr/bin/env bash
# The file dialogue in a real terminal creates exactly the file named:
# letters outside ASCII stay as typed (UTF-8), a directory with such a name
# is found, and a 70-character name, typed or pasted all at once, arrives
# whole.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export LC_ALL=C.UTF-8

# A short ASCII directory of its own, so long names fit the 70 positions.
dir=$(mktemp -d /tmp/tvxp.XXXXXX)
trap 'rm -rf "$dir"; tvx_cleanup' EXIT
mkdir "$dir/Prüfung"
name70="$dir/$(printf 'n%.0s' $(seq $((70 - ${#dir} - 1 - 4)))).txt"
name70_pasted="$dir/$(printf 'p%.0s' $(seq $((70 - ${#dir} - 1 - 4)))).txt"
[ "${#name70}" = 70 ] || { echo "setup: the name has ${#name70} characters" >&2; exit 1; }

tvx_start -- "$binary"
tvx_m1_to_output_menu

# to_file KIND NAME: writes the table to NAME, typed key by key or pasted.
to_file() {
  tvx_press "Select Output Menu" a
  tvx_wait_for "Enter a full DOS pathname for the test values file:" || exit 1
  if [ "$1" = paste ]; then
    tvx_tmux set-buffer -b name -- "$2"
    tvx_tmux paste-buffer -p -d -b name -t "$TVX_TARGET"
  else
    tvx_type "$2"
  fi
  tvx_wait_for "$2" || exit 1
  tvx_key Enter
  tvx_wait_for "Select Output Menu" || exit 1
}

# Pasted text is for the file-name field: pasted at the output menu, "e"
# (Return to Main Menu if typed) does nothing.
tvx_wait_for "Select Output Menu" || exit 1
tvx_tmux set-buffer -b menu -- "e"
tvx_tmux paste-buffer -p -d -b menu -t "$TVX_TARGET"
tvx_wait_idle || exit 1
tvx_screen | grep -qF "Select Output Menu" || fail "a paste chose an item of the output menu"

to_file typed "$dir/café_Θ.txt"
to_file typed "$dir/Prüfung/t.txt"
to_file typed "$name70"
to_file paste "$name70_pasted"
tvx_press "Select Output Menu" e
tvx_press "Main Menu" i
status=$(tvx_wait_exit 5) || exit 1
[ "$status" = 0 ] || fail "exit status $status"

for file in "$dir/café_Θ.txt" "$dir/Prüfung/t.txt" "$name70" "$name70_pasted"; do
  [ -s "$file" ] || fail "no table in $file"
done
created=$(cd "$dir" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
expected=$(cd "$dir" && printf '%s\n' "./café_Θ.txt" "./Prüfung/t.txt" "./${name70##*/}" \
  "./${name70_pasted##*/}" | LC_ALL=C sort | tr '\n' ' ')
[ "$created" = "$expected" ] || fail "files made: $created; expected: $expected"

[ "$failures" -eq 0 ] && echo "typed pathname: all checks passed"
exit "$failures"
