#!/bin/bash
# no_test_double_in_program.sh names the doubles a binary links: the unit
# tests' binary links them all, so the check must refuse it and name the
# in-memory platform, the in-memory canvas and the leaping clocks.
# Usage: no_test_double_catches.sh CHECK TEST_BINARY
set -u
check=$1
binary=$2
output=$(bash "$check" "$binary")
if (($? != 1)); then
  echo "the check passed the tests' binary:"
  echo "$output"
  exit 1
fi
status=0
for double in tvx::platform::MemoryConsole tvx::platform::MemoryDevices \
  tvx::testing::MemoryCanvas tvx::testing::LeapingClock tvx::testing::FastClock; do
  if ! grep -qxF "$double" <<<"$output"; then
    echo "the check did not name $double"
    status=1
  fi
done
((status == 0)) && echo "the check names every double the tests' binary links"
exit $status
