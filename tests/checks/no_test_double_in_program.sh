#!/bin/bash
# The program must not carry the in-memory platform the tests drive it with:
# a command-line path that reached it could end on a script running out.
# Usage: no_test_double_in_program.sh PROGRAM
set -u
program=$1
symbols=$(nm -C "$program") || { echo "nm could not read $program"; exit 1; }
# A binary without symbols would pass the check below by saying nothing.
if ! grep -q 'tvx::formats::tableFileText' <<<"$symbols"; then
  echo "no program symbols found in $program"
  exit 1
fi
found=$(grep -E 'tvx::platform::Memory[A-Za-z]*|tvx::platform::VirtualClock' <<<"$symbols")
if [[ -n $found ]]; then
  echo "the program links the in-memory platform:"
  head -20 <<<"$found"
  exit 1
fi
echo "no in-memory platform symbol in $program"
