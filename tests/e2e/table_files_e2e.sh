#!/usr/bin/env bash
# Table files written by the real program in a real terminal, compared byte
# for byte with the expected files (whose figures were checked against the
# worked examples): a phase unit referred to either voltage, a 1 A ground
# unit and the offset unit. The day's date is compared as "mm-dd-yyyy".
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
expected_dir="$(cd "$(dirname "$0")/../data/tables" && pwd)"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# unit_start LETTER: chooses the unit and passes its formula page; the
# caller answers the dialogue. unit_file NAME: writes the table to NAME.txt
# and goes back to the main menu.
unit_start() {
  tvx_press "Main Menu" "$1"
  tvx_press "<C>ontinue" c
}
unit_file() {
  tvx_press "Select Output Menu" a
  tvx_answer "Enter a full DOS pathname for the test values file:" "$TVX_E2E_DIR/$1.txt"
  tvx_press "Select Output Menu" e
}

today_before=$(date +%m-%d-%Y)
tvx_start -- "$binary"
tvx_wait_for "T E S T   P R O G R A M" || exit 1
tvx_key F1

for reference in 2 1; do
  unit_start a  # M1
  tvx_answer "rated at <1> or <5> amps" 5
  tvx_answer "Reach =" 5
  tvx_answer "Positive Sequence Reach Angle" 75
  tvx_answer "Test Current (amps) =" 5
  tvx_answer "Degrees to increment" 15
  tvx_press "as phase angle reference" "$reference"
  if [ "$reference" = 2 ]; then unit_file m1_phase_to_phase; else unit_file m1_phase_to_ground; fi
done

unit_start f  # MTG/M3G
tvx_answer "rated at <1> or <5> amps" 1
tvx_answer "Reach =" 10
tvx_answer "Positive Sequence Reach Angle" 75
tvx_answer "Zero Sequence Reach Angle" 50
tvx_answer "I0 Compensation Factor" 4
tvx_answer "Characteristic Timer" 105
tvx_answer "Test Current (amps) =" 1.5
tvx_answer "Degrees to increment" 10
unit_file mtg_one_amp

unit_start c  # M4
tvx_answer "rated at <1> or <5> amps" 5
tvx_press "Select Direction" f
tvx_answer "Reach in forward direction =" 5
tvx_answer "Offset Reach" 0.2
tvx_answer "Positive Sequence Reach Angle" 75
tvx_answer "Characteristic Timer" 90
tvx_answer "Test Current (amps) =" 5
tvx_answer "Degrees to increment" 15
tvx_press "as phase angle reference" 2
unit_file m4_forward_offset

tvx_press "Main Menu" i
status=$(tvx_wait_exit 5) || exit 1
[ "$status" = 0 ] || fail "exit status $status"
today_after=$(date +%m-%d-%Y)

for name in m1_phase_to_phase m1_phase_to_ground mtg_one_amp m4_forward_offset; do
  written="$TVX_E2E_DIR/$name.txt"
  if [ ! -f "$written" ]; then fail "$name: no file written"; continue; fi
  date_written=$(head -n 1 "$written" | cut -b 55-64)
  if [ "$date_written" != "$today_before" ] && [ "$date_written" != "$today_after" ]; then
    fail "$name: date '$date_written', expected $today_before"
  fi
  # Only the date's ten bytes of the first line are replaced.
  perl -pe 'if ($. == 1) { substr($_, 54, 10) = "mm-dd-yyyy" }' "$written" >"$written.cmp"
  if ! cmp -s "$written.cmp" "$expected_dir/$name.txt"; then
    fail "$name differs from the expected file:"
    diff <(iconv -f CP437 -t UTF-8 "$expected_dir/$name.txt") \
         <(iconv -f CP437 -t UTF-8 "$written.cmp") >&2
  fi
done

[ "$failures" -eq 0 ] && echo "table files: all checks passed"
exit "$failures"
