#!/usr/bin/env bash
# The print service's client library is loaded only when a printer is
# opened: the binary does not name it, the commands and the interactive
# program until the first print do not load it, and printing through a
# private cupsd still works. A print service that never answers, and a
# system without the library, both end in "Device unavailable!" and the
# output menu.
set -u
source "$(dirname "$0")/lib.sh"
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Through the title and an M1 dialogue to the printer check page of LPT1:.
to_printer() {
  tvx_wait_for "T E S T   P R O G R A M" || exit 1
  tvx_key F1
  tvx_press "Main Menu" a
  tvx_press "<C>ontinue" c
  tvx_answer "rated at <1> or <5> amps" 5
  tvx_answer "Reach =" 5
  tvx_answer "Positive Sequence Reach Angle" 75
  tvx_answer "Test Current (amps) =" 5
  tvx_answer "Degrees to increment" 15
  tvx_press "as phase angle reference" 2
  tvx_press "Select Output Menu" c
  tvx_wait_for "Check that the printer is ready" || exit 1
}
loads_cups() { grep -q 'libcups\.so' "/proc/$1/maps"; }
# Beside the test's own directory, not in it: the scheduler's filters run as
# another user, who must be able to reach them.
cupsd_dir=$(mktemp -d "${TMPDIR:-/tmp}/tvx-cupsd.XXXXXX")
service_pid=
trap 'bash "$here/../support/cupsd.sh" stop "$cupsd_dir"; [ -n "$service_pid" ] && kill $service_pid 2>/dev/null; tvx_cleanup' EXIT

if readelf -d "$binary" | grep -qi cups; then fail "the binary names libcups: $(readelf -d "$binary" | grep -i cups)"; fi

args=(M1 --rated 5 --reach 5 --theta-z1 75 --current 5 --step 15)
for command in "table ${args[*]}" "table ${args[*]} --format json" "range M1 --rated 5 --reach 5 --theta-z1 75" \
  "plot ${args[*]} -o $TVX_E2E_DIR/m1.png"; do
  # shellcheck disable=SC2086
  loaded=$(LD_DEBUG=files "$binary" $command 2>&1 >/dev/null | grep -c 'file=libcups')
  [ "$loaded" = 0 ] || fail "'tvxtest $command' loads libcups"
done

# Printing through a private print service, and what is loaded before.
if server=$(bash "$here/../support/cupsd.sh" start "$cupsd_dir" 2>"$TVX_E2E_DIR/cupsd.err"); then
  tvx_start -e "CUPS_SERVER=$server" -e TVXTEST_LPT1=tvx_ready -e TVXTEST_PRINTER_ENCODING=cp437 -- "$binary"
  tvx_wait_for "T E S T   P R O G R A M" || exit 1
  pid=$(tvx_pid)
  to_printer
  if loads_cups "$pid"; then fail "libcups is loaded before the first print"; fi
  tvx_type c
  tvx_wait_for "Select Output Menu" || fail "the output menu did not come back after printing"
  loads_cups "$pid" || fail "libcups is not loaded after printing"
  printed="$cupsd_dir/out/tvx_ready.prn"
  tvx_wait_until 10 grep -q 'TVX M1 phase units' "$printed"
  grep -q "TVX M1 phase units" "$printed" || { fail "the table was not printed: $(head -c 200 "$printed")"; tvx_screen >&2; lpstat -h "$server" -W all -o >&2; cat "$cupsd_dir/log/error_log" >&2; }
  tvx_stop
else
  [ $? = 77 ] && echo "cupsd is not installed here: printing through it not tried" ||
    fail "the private cupsd did not start: $(cat "$TVX_E2E_DIR/cupsd.err")"
fi

# A print service that takes the connection and never answers.
python3 "$here/silent_print_service.py" "$TVX_E2E_DIR/port" &
service_pid=$!
tvx_wait_until 5 test -s "$TVX_E2E_DIR/port"
tvx_start -e "CUPS_SERVER=127.0.0.1:$(cat "$TVX_E2E_DIR/port")" -e TVXTEST_LPT1=office -- "$binary"
to_printer
tvx_type c
start=$(date +%s.%N)
if tvx_wait_for " Device unavailable! " 15; then
  echo "silent print service reported after $(awk "BEGIN { print $(date +%s.%N) - $start }") s"
  tvx_press "<C>ontinue" c
  tvx_wait_for "Select Output Menu" || fail "the output menu did not come back"
else
  fail "a silent print service was not reported within 15 s"
fi
tvx_stop

# Without the library: it is hidden, in a mount namespace of this test's
# own, behind an empty file.
library=$(ldconfig -p | awk '$1 == "libcups.so.2" { print $NF; exit }')
: >"$TVX_E2E_DIR/empty.so"
if [ -n "$library" ] && unshare -m sh -c "mount --bind '$TVX_E2E_DIR/empty.so' '$library'" 2>/dev/null; then
  tvx_start -e TVXTEST_LPT1=office -- unshare -m sh -c \
    "mount --bind '$TVX_E2E_DIR/empty.so' '$library' && exec \"\$0\"" "$binary"
  to_printer
  tvx_type c
  if tvx_wait_for " Device unavailable! " 5; then
    tvx_press "<C>ontinue" c
    tvx_wait_for "Select Output Menu" || fail "the output menu did not come back"
  else
    fail "a missing libcups was not reported as an unavailable device"
  fi
  tvx_stop
else
  echo "cannot hide libcups here (needs root and mount namespaces): not tried"
fi

[ "$failures" -eq 0 ] && echo "print service: all checks passed"
exit "$failures"
