# Helpers for end-to-end tests that run the real program in a terminal
# emulator under Xvfb and look at screenshots.
#
#   source "$(dirname "$0")/x_terminal.sh"
#   x_start_display || exit 1
#   x_terminal kitty -- env TERM=xterm-256color "$binary"   # or xterm ARGS...
#   x_type $'\eOP'                   # keys, through the relay (x_terminal -k),
#                                    # taken in full before it returns
#   x_shot title; x_count_colour "$X_WORK/title.png" 0 0 175
#   x_stop_terminal                  # before starting another one
#
# Every test gets its own display (Xvfb picks a free number) and scratch
# folder; both go when the test script exits. TVX_KEEP_SHOTS=DIR keeps the
# screenshots.

X_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
X_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tvx-x.XXXXXX")
X_SERVER_PID=""
X_TERMINAL_PID=""

x_stop_terminal() {
  if [ -n "$X_TERMINAL_PID" ]; then
    kill "$X_TERMINAL_PID" 2>/dev/null
    wait "$X_TERMINAL_PID" 2>/dev/null
  fi
  X_TERMINAL_PID=""
  rm -f "$X_WORK/status"
}

x_cleanup() {
  x_stop_terminal
  if [ -n "$X_SERVER_PID" ]; then
    kill "$X_SERVER_PID" 2>/dev/null
    wait "$X_SERVER_PID" 2>/dev/null
  fi
  if [ -n "${TVX_KEEP_SHOTS:-}" ]; then cp "$X_WORK"/*.png "$TVX_KEEP_SHOTS"/ 2>/dev/null; fi
  rm -rf "$X_WORK"
}
trap x_cleanup EXIT

# x_start_display [WIDTHxHEIGHT]: a display of its own (default 1024x768).
x_start_display() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$X_WORK/display" >/dev/null 2>&1 &
  X_SERVER_PID=$!
  for _ in $(seq 50); do [ -s "$X_WORK/display" ] && break; sleep 0.1; done
  [ -s "$X_WORK/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(cat "$X_WORK/display")"
}

# x_terminal [-k] KIND [TERMINAL-OPTION]... -- COMMAND [ARG]...
# Starts an 80 x 25 terminal at the top left of the display running
# COMMAND. KIND is xterm, kitty or mlterm. With -k the command runs behind
# pty_relay.py, so x_type can type into it; its exit status lands in
# $X_WORK/status.
x_terminal() {
  local relay=0
  [ "$1" = -k ] && { relay=1; shift; }
  local kind=$1; shift
  local -a options=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  local -a command=("$@")
  if [ $relay = 1 ]; then
    rm -f "$X_WORK/keys" "$X_WORK/terminal"
    mkfifo "$X_WORK/keys" "$X_WORK/terminal"
    command=(python3 "$X_HERE/pty_relay.py" "$X_WORK/keys" "$X_WORK/terminal" "$X_WORK/status"
             "${command[@]}")
  fi
  case $kind in
    xterm)
      xterm -geometry 80x25+0+0 "${options[@]}" -e "${command[@]}" >/dev/null 2>&1 & ;;
    kitty)
      # Software rendering: Xvfb has no graphics card.
      LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o remember_window_size=no \
        -o initial_window_width=80c -o initial_window_height=25c -o cursor_blink_interval=0 \
        "${options[@]}" "${command[@]}" >/dev/null 2>&1 & ;;
    mlterm)
      mlterm --geometry 80x25+0+0 "${options[@]}" -e "${command[@]}" >/dev/null 2>&1 & ;;
    *) echo "unknown terminal $kind" >&2; return 1 ;;
  esac
  X_TERMINAL_PID=$!
}

# x_type KEYS: types through the relay and waits until the program in the
# terminal's foreground has taken them and sleeps waiting for more, and the
# relay has passed on everything it wrote (at most 10 s).
x_type() {
  x_send "$1"
  x_wait_idle "$X_WORK/status"
}
# x_send KEYS: types them and goes on at once (the key that ends the program).
x_send() { printf '%s' "$1" >"$X_WORK/keys"; }
# x_wait_idle STATUS_FILE: the same for the relay started with that status
# file, without typing.
x_wait_idle() {
  local relay program
  for _ in $(seq 100); do [ -s "$1.pids" ] && break; sleep 0.1; done
  read -r relay program <"$1.pids" || { echo "the relay did not start" >&2; return 1; }
  python3 "$X_HERE/program_waits.py" --terminal "$relay" --foreground "$program"
}
x_shot() { import -window root "$X_WORK/$1.png"; }
# x_steady_shot NAME: screenshots until two in a row agree (the terminal has
# drawn all it was sent), at most 10 s; the last one is NAME.
x_steady_shot() {
  x_shot "$1"
  for _ in $(seq 50); do
    mv "$X_WORK/$1.png" "$X_WORK/$1-before.png"
    x_shot "$1"
    [ "$(x_differing_pixels "$X_WORK/$1-before.png" "$X_WORK/$1.png")" = 0 ] && return 0
    sleep 0.2
  done
  return 1
}

# x_count_colours FILE R,G,B...: for each colour, the pixels within 3 of it,
# on one line.
x_count_colours() {
  local file=$1; shift
  convert "$file" -format %c histogram:info:- |
    perl -ne 'BEGIN { @want = map { [split /,/] } @ARGV; @ARGV = (); @n = (0) x @want }
      next unless /^\s*(\d+):\s*\((\d+),(\d+),(\d+)/;
      for $i (0 .. $#want) { my ($r, $g, $b) = @{$want[$i]};
        $n[$i] += $1 if ($2-$r)**2 <= 9 && ($3-$g)**2 <= 9 && ($4-$b)**2 <= 9 }
      END { print "@n\n" }' "$@"
}
x_count_colour() { x_count_colours "$1" "$2,$3,$4"; }

# x_differing_pixels A B: how many pixels of two screenshots differ.
x_differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# x_wait_exit [SECONDS]: the exit status of a relayed command (default 10 s).
x_wait_exit() {
  for _ in $(seq $(( ${1:-10} * 10 ))); do
    [ -s "$X_WORK/status" ] && { cat "$X_WORK/status"; return 0; }
    sleep 0.1
  done
  return 1
}
