#!/usr/bin/env bash
# `tvxtest table` on a terminal with a UTF-8 locale writes UTF-8, so the
# Greek letters and rule lines show; sent to a file from the same terminal
# the table stays code page 437. A locale that gives no UTF-8 (not
# installed, or plain C) still gets UTF-8 on the terminal, as the interactive
# program does.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
failures=0
fail() { echo "FAIL: $*" >&2; tvx_screen >&2; failures=$((failures + 1)); }
m1=(table M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15 --reference phase-ground)

tvx_start -s 80x50 -- "$binary" "${m1[@]}"
status=$(tvx_wait_exit 5) || exit 1
[ "$status" = 0 ] || fail "exit status $status"
tvx_screen | grep -qF "Replica Impedance Angle, Θ, (degrees) = 75" || fail "no Θ on the terminal"
tvx_screen | grep -qF "α = phase angle meter reading [+ = V[φG] leads I]" || fail "no α and φ"
tvx_screen | grep -qF "──────    ────────────" || fail "no rule lines"
tvx_stop

for locale in xx_XX.UTF-8 C; do
  tvx_start -s 80x50 -- env -u LC_ALL -u LC_CTYPE LANG="$locale" "$binary" "${m1[@]}"
  status=$(tvx_wait_exit 5) || exit 1
  [ "$status" = 0 ] || fail "exit status $status with LANG=$locale"
  tvx_screen | grep -qF "Replica Impedance Angle, Θ, (degrees) = 75" ||
    fail "no Θ on the terminal with LANG=$locale"
  tvx_stop
done

file="$TVX_E2E_DIR/m1.txt"
tvx_start -e OUT="$file" -- bash -c '"$0" "$@" >"$OUT"' "$binary" "${m1[@]}"
status=$(tvx_wait_exit 5) || exit 1
[ "$status" = 0 ] || fail "exit status $status to a file"
grep -qa $'Angle, \xE9, (degrees)' "$file" || fail "the file is not code page 437"
grep -qa 'Θ' "$file" && fail "the file has UTF-8 letters"

[ "$failures" -eq 0 ] && echo "table on a terminal: all checks passed"
exit "$failures"
