# Helpers for end-to-end tests that run the real program in a tmux pane.
#
#   source "$(dirname "$0")/lib.sh"
#   tvx_start "$1"                                # 80 x 25, TERM=tmux-256color
#   tvx_start -s 100x30 -e NO_COLOR=1 -- "$1"     # larger pane, more settings
#   tvx_wait_for "Main Menu" || exit 1
#   tvx_key F1; tvx_type "a"; tvx_key Enter
#   tvx_key S-F1; tvx_wait_idle || exit 1         # taken and answered: look now
#   tvx_cell_style 1 17                           # fg=c19 bg=c248 bold=0 reverse=0
#   status=$(tvx_wait_exit 5)
#   tvx_stop                                      # before starting another run
#
# Colours come back as 256-colour palette indexes on the default
# tmux-256color (the fixed colours nearest the PC ones: blue c19, grey c248,
# yellow c227, black c16); with
# -e COLORTERM=truecolor the program uses direct colour and they come back
# as #rrggbb (the PC values: yellow #ffff55, blue #0000aa, grey #aaaaaa).
#
# Every test gets its own tmux server on a private socket, so the user's
# tmux is never touched; the server and the temporary files go when the
# test script exits. The pane stays after the program ends so its last
# screen can still be read, and the exit status is kept in a file.

TVX_E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TVX_E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tvx-e2e.XXXXXX")
TVX_SOCKET="tvx-e2e-$$-$RANDOM"
TVX_TARGET="tvx:0.0"
TVX_STATUS_FILE="$TVX_E2E_DIR/status"

tvx_tmux() { tmux -L "$TVX_SOCKET" -f "$TVX_E2E_DIR/tmux.conf" "$@"; }

# tvx_running PID: whether the process still runs. One that has ended but
# is not yet reaped counts as ended, and so does one reaped between looking
# and reading: its stat file is gone. (Its name may hold spaces, so the
# state is read after the last parenthesis.)
tvx_running() {
  local state
  state=$(awk '{ sub(/^.*\) /, ""); print $1 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# Ends the run (if still going) and its tmux server, and waits until that
# server is gone: a kill-server returns before the server has ended, and a
# session started meanwhile joins the dying server and is lost with it
# ("server exited unexpectedly").
tvx_stop() {
  local server tries=500
  server=$(tmux -L "$TVX_SOCKET" display-message -p '#{pid}' 2>/dev/null)
  tmux -L "$TVX_SOCKET" kill-server 2>/dev/null
  while [ -n "$server" ] && tvx_running "$server" && [ "$tries" -gt 0 ]; do
    sleep 0.01
    tries=$((tries - 1))
  done
  rm -f "$TVX_STATUS_FILE"
}

tvx_cleanup() {
  tvx_stop
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TVX_SOCKET"
  rm -rf "$TVX_E2E_DIR"
}
# A test that sets its own EXIT trap must call tvx_cleanup from it.
trap tvx_cleanup EXIT

# tvx_start [-s COLSxROWS] [-e VAR=value]... [--] BINARY [ARG]...
# Settings not given are unset for the program (NO_COLOR, COLORTERM,
# TVXTEST_GRAPHICS); TERM defaults to tmux-256color, LANG to C.UTF-8.
tvx_start() {
  local size=80x25
  local -a settings=(TERM=tmux-256color LANG=C.UTF-8)
  while [ $# -gt 0 ]; do
    case "$1" in
      -s) size=$2; shift 2 ;;
      -e) settings+=("$2"); shift 2 ;;
      --) shift; break ;;
      *) break ;;
    esac
  done
  cat >"$TVX_E2E_DIR/tmux.conf" <<'CONF'
set -g status off
set -g default-shell /bin/bash
set -g remain-on-exit on
set -g history-limit 0
set -sg escape-time 0
CONF
  local command
  command=$(printf '%q ' env -u NO_COLOR -u COLORTERM -u TVXTEST_GRAPHICS "${settings[@]}" "$@")
  rm -f "$TVX_STATUS_FILE"
  tvx_tmux new-session -d -s tvx -x "${size%x*}" -y "${size#*x}" \
    "$command; echo \$? > $(printf '%q' "$TVX_STATUS_FILE"); exec sleep 86400"
}

# Text typed as it is; named keys as tmux knows them (Enter, Escape, F1,
# F10, Up, Down, Left, Right, BSpace, Home, End, PPage, NPage).
tvx_type() { tvx_tmux send-keys -t "$TVX_TARGET" -l -- "$*"; }
tvx_key() { tvx_tmux send-keys -t "$TVX_TARGET" "$@"; }

tvx_resize() { tvx_tmux resize-window -t tvx -x "$1" -y "$2"; }

# The screen as text, one line per row.
tvx_screen() { tvx_tmux capture-pane -p -N -t "$TVX_TARGET"; }
# The screen with its colour and attribute escapes.
tvx_screen_escapes() { tvx_tmux capture-pane -p -e -N -t "$TVX_TARGET"; }
# One row (from 1) as text.
tvx_row() { tvx_screen | sed -n "${1}p"; }

# tvx_wait_for TEXT [SECONDS]: waits until TEXT is on the screen (default
# 10 s). On timeout prints the screen to stderr and fails.
tvx_wait_for() {
  local text=$1 tries=$(( ${2:-10} * 10 ))
  while [ "$tries" -gt 0 ]; do
    if tvx_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  echo "timed out waiting for: $text" >&2
  echo "---- screen ----" >&2
  tvx_screen >&2
  echo "----------------" >&2
  return 1
}

# tvx_wait_gone TEXT [SECONDS]: waits until TEXT is no longer on the screen.
tvx_wait_gone() {
  local text=$1 tries=$(( ${2:-10} * 10 ))
  while [ "$tries" -gt 0 ]; do
    if ! tvx_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  echo "timed out waiting for this to go: $text" >&2
  tvx_screen >&2
  return 1
}

# tvx_wait_idle [-p PID] [-t PID]... [-w PATH] [SECONDS]: waits until the
# program (or PID, when it is not the pane's first process) has read every
# key sent to it and sleeps waiting for the next (with -w, sleeps waiting
# to write to PATH, a device that takes nothing), and the pane (and each -t
# process between the program and the pane, such as script(1)) has taken
# everything it wrote (default 10 s). Keys that must change nothing are
# shown to have changed nothing by looking after this; on timeout it says
# why and fails. A lone Escape is not yet answered while the program waits
# to see whether more of a key follows: look for its effect instead.
tvx_wait_idle() {
  local pid=""
  local -a options=(--terminal "$(tvx_tmux display-message -p '#{pid}')")
  while [ $# -gt 0 ]; do
    case "$1" in
      -p) pid=$2; shift 2 ;;
      -t) options+=(--terminal "$2"); shift 2 ;;
      -w) options+=(--writing "$2"); shift 2 ;;
      *) break ;;
    esac
  done
  [ -n "$pid" ] || pid=$(tvx_pid)
  python3 "$TVX_E2E_HERE/program_waits.py" --seconds "${1:-10}" "${options[@]}" "$pid" &&
    return 0
  echo "---- screen ----" >&2
  tvx_screen >&2
  echo "----------------" >&2
  return 1
}

# tvx_wait_until SECONDS COMMAND [ARG]...: runs COMMAND until it succeeds,
# for at most SECONDS; fails when it never does.
tvx_wait_until() {
  local tries=$(( $1 * 10 )); shift
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# tvx_wait_exit [SECONDS]: waits for the program to end (default 10 s) and
# prints its exit status; fails when it is still running.
tvx_wait_exit() {
  local tries=$(( ${1:-10} * 10 ))
  while [ "$tries" -gt 0 ]; do
    if [ -s "$TVX_STATUS_FILE" ]; then cat "$TVX_STATUS_FILE"; return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  echo "program still running" >&2
  return 1
}

# The program's process id (the pane runs a shell that waits for it).
tvx_pid() {
  local shell
  shell=$(tvx_tmux display-message -p -t "$TVX_TARGET" '#{pane_pid}')
  pgrep -P "$shell" | head -n 1
}

# tvx_cell_style ROW COLUMN (from 1): the look of one terminal cell, as
# "fg=F bg=B bold=0|1 reverse=0|1" where F and B are "default", an ANSI
# index 0-15, "c<n>" for a 256-colour index or "#rrggbb".
tvx_cell_style() {
  tvx_tmux capture-pane -p -e -N -t "$TVX_TARGET" -S "$(( $1 - 1 ))" -E "$(( $1 - 1 ))" |
    perl -CS -Mutf8 -e '
      my $want = shift; my $line = <STDIN>; chomp $line;
      my ($fg, $bg, $bold, $rev) = ("default", "default", 0, 0);
      my $col = 1;
      sub wide { my $c = ord shift; return ($c >= 0x1100 && $c <= 0x115F) || ($c >= 0x2E80 && $c <= 0xA4CF)
        || ($c >= 0xAC00 && $c <= 0xD7A3) || ($c >= 0xF900 && $c <= 0xFAFF) || ($c >= 0xFE30 && $c <= 0xFE4F)
        || ($c >= 0xFF00 && $c <= 0xFF60) || ($c >= 0xFFE0 && $c <= 0xFFE6); }
      sub colour { my ($p, $base) = @_;
        if ($p->[0] == $base + 8) { shift @$p; my $k = shift @$p;
          if ($k == 5) { return "c" . shift @$p }
          my @rgb = splice @$p, 0, 3; return sprintf "#%02x%02x%02x", @rgb; } }
      while (length $line) {
        if ($line =~ s/^\e\[([0-9;:]*)m//) {
          my @p = map { $_ eq "" ? 0 : $_ } split /[;:]/, $1; @p = (0) unless @p;
          while (@p) { my $n = $p[0];
            if ($n == 38) { $fg = colour(\@p, 30); next }
            if ($n == 48) { $bg = colour(\@p, 40); next }
            shift @p;
            if ($n == 0) { ($fg, $bg, $bold, $rev) = ("default", "default", 0, 0) }
            elsif ($n == 1) { $bold = 1 } elsif ($n == 22) { $bold = 0 }
            elsif ($n == 7) { $rev = 1 } elsif ($n == 27) { $rev = 0 }
            elsif ($n >= 30 && $n <= 37) { $fg = $n - 30 } elsif ($n == 39) { $fg = "default" }
            elsif ($n >= 40 && $n <= 47) { $bg = $n - 40 } elsif ($n == 49) { $bg = "default" }
            elsif ($n >= 90 && $n <= 97) { $fg = $n - 82 } elsif ($n >= 100 && $n <= 107) { $bg = $n - 92 } }
          next; }
        if ($line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//) { next }
        my $ch = substr $line, 0, 1, "";
        my $width = wide($ch) ? 2 : 1;
        if ($want >= $col && $want < $col + $width) { print "fg=$fg bg=$bg bold=$bold reverse=$rev\n"; exit 0 }
        $col += $width; }
      print "fg=default bg=default bold=0 reverse=0\n";' "$2"
}

# tvx_wait_style ROW COLUMN STYLE [SECONDS]: waits until the cell looks so
# (as tvx_cell_style gives it); prints the last look when it never does.
tvx_wait_style() {
  local tries=$(( ${4:-10} * 10 )) now
  while [ "$tries" -gt 0 ]; do
    now=$(tvx_cell_style "$1" "$2")
    [ "$now" = "$3" ] && { printf '%s\n' "$now"; return 0; }
    sleep 0.1
    tries=$((tries - 1))
  done
  printf '%s\n' "$now"
  return 1
}

# tvx_press PROMPT KEY: waits for the prompt, then types the key; a prompt
# that never comes ends the test.
tvx_press() {
  tvx_wait_for "$1" || exit 1
  tvx_type "$2"
}
# tvx_answer PROMPT TEXT: the same, with RETURN after the text.
tvx_answer() {
  tvx_press "$1" "$2"
  tvx_key Enter
}

# From the title to the output menu with the M1 unit every output test
# uses: 5 A, reach 5, angle 75, test current 5, step 15, V[φφ] reference.
tvx_m1_to_output_menu() {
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
}
