#!/usr/bin/env bash
# The recorder's keys in a real terminal, sent with no pause between them
# as a quick hand or a slow link delivers them: an Esc drops what is typed
# and the digit after it is typed, never taken as Alt with it; with nothing
# typed, Esc goes back to the units and the digits after it store nothing;
# the same over ssh, where the escape wait is longer; and a value left with
# Down is stored.
#   record_keys_e2e.sh path/to/tvxtest
set -u
source "$(dirname "$0")/lib.sh"
bin=$1
dir=$TVX_E2E_DIR
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat "$(dirname "$0")/plan_relay.toml" "$(dirname "$0")/plan_unit_m1.toml" >"$dir/plan.toml"

# measured ALPHA: the measured field of that row of the results file.
measured() { awk -F, -v a="$1" '$2 == a { sub(/\r$/, "", $7); print $7 }' "$dir/results.csv"; }

for login in local ssh; do
  rm -f "$dir/results.csv" "$dir/results.history.csv"
  settings=()
  [ "$login" = ssh ] && settings=(-e "SSH_CONNECTION=192.0.2.7 50522 192.0.2.1 22")
  tvx_start "${settings[@]}" -- "$bin" record "$dir/plan.toml" --results "$dir/results.csv"
  tvx_wait_for "Units of the plan" || exit 1
  tvx_type a
  tvx_wait_for "Operate voltage at α +0.0 (12.22 - 13.51 V):" || exit 1

  # 9, Esc, 10.79, RETURN in one go.
  tvx_key 9 Escape 1 0 . 7 9 Enter
  tvx_wait_for "α +0.0: 10.79 V stored, FAIL" || fail "$login: 9 Esc 10.79 did not store 10.79"
  [ "$(measured +0.0)" = 10.79 ] || fail "$login: the file holds $(measured +0.0) at +0.0, not 10.79"

  # Nothing typed: Esc leaves the unit; 151 goes to the menu, which takes
  # no digits, and RETURN opens the unit again.
  tvx_wait_for "Operate voltage at α +15.0 (23.61 - 26.10 V):" || exit 1
  tvx_key Escape 1 5 1 Enter
  tvx_wait_gone "V stored" || fail "$login: Esc with nothing typed did not leave the unit"
  tvx_wait_for "Operate voltage at α +15.0 (23.61 - 26.10 V):" ||
    fail "$login: RETURN in the menu did not open the unit again"
  tvx_wait_idle || exit 1
  tvx_screen | grep -q "151" && fail "$login: 151 after Esc shows: $(tvx_screen)"
  [ -z "$(measured +15.0)" ] || fail "$login: Esc 151 RETURN stored $(measured +15.0)"
  [ "$(measured +0.0)" = 10.79 ] || fail "$login: +0.0 changed to $(measured +0.0)"

  # A value left with Down is stored, and the cursor goes down one row.
  tvx_key 2 5 Down
  tvx_wait_for "α +15.0: 25 V stored, PASS" || fail "$login: 25 left with Down was not stored"
  tvx_wait_for "Operate voltage at α +30.0 (33.39 - 36.90 V):" || fail "$login: Down did not move"
  [ "$(measured +15.0)" = 25 ] || fail "$login: the file holds $(measured +15.0) at +15.0, not 25"

  # Refused with Down: the text stays, with its message, on its row.
  tvx_key 3 . 3 . 3 Down
  tvx_wait_for "measured 3.3.3 is not a number" || fail "$login: 3.3.3 with Down was not refused"
  tvx_wait_for "Operate voltage at α +30.0 (33.39 - 36.90 V): 3.3.3" ||
    fail "$login: the refused text did not stay on its row"
  [ -z "$(measured +30.0)" ] || fail "$login: a refused value was stored: $(measured +30.0)"

  tvx_key Escape Escape
  tvx_wait_for "Units of the plan" || exit 1
  tvx_type b
  [ "$(tvx_wait_exit 5)" = 0 ] || fail "$login: leaving did not end with status 0"
  tvx_stop
done

[ "$failures" -eq 0 ] || exit 1
echo "record_keys_e2e: all checks passed"
