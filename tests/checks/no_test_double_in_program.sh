#!/bin/bash
# The program must not carry the test doubles the tests drive it with: the
# in-memory platform (a command-line path that reached it could end on a
# script running out), the in-memory canvas, the clocks that leap, or any
# other test support (all of it lives in tvx::testing).
# Usage: no_test_double_in_program.sh PROGRAM
set -u
program=$1
symbols=$(nm -C "$program") || { echo "nm could not read $program"; exit 1; }
# A binary without symbols would pass the check below by saying nothing.
if ! grep -q 'tvx::formats::tableFileText' <<<"$symbols"; then
  echo "no program symbols found in $program"
  exit 1
fi
found=$(grep -oE 'tvx::platform::(Memory[A-Za-z]*|VirtualClock|ScriptExhausted)|tvx::testing::[A-Za-z_]+' \
  <<<"$symbols" | sort -u)
if [[ -n $found ]]; then
  echo "the program links test doubles:"
  echo "$found"
  exit 1
fi
echo "no test double in $program"
