#!/usr/bin/env bash
# Prints the processor time the program uses in 10 s of sitting in the main
# menu. Usage: tools/measure_idle_cpu.sh [BINARY] (default build/tvxtest).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh"
binary=${1:-$here/../build/tvxtest}

tvx_start -- "$binary"
# F1 skips the title sequence; a page still on screen is continued.
for _ in $(seq 60); do
  screen=$(tvx_screen)
  case "$screen" in
    *"Main Menu"*) break ;;
    *"<C>ontinue"*) tvx_type c ;;
    *) tvx_key F1 ;;
  esac
  sleep 0.5
done
tvx_wait_for "Main Menu" 5 || exit 1
sleep 1

pid=$(tvx_pid)
[ -n "$pid" ] || { echo "program not running" >&2; exit 1; }
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" \
  'BEGIN { printf "CPU time in 10 s idle: %.3f s (%d ticks of 1/%d s)\n", t / hz, t, hz }'
