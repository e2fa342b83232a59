#!/usr/bin/env bash
# kitty under Xvfb takes pictures through its own graphics protocol and
# announces direct colour (COLORTERM=truecolor): graphics title, text title,
# the plot and its removal, in screenshots.
set -u
binary=$1
source "$(dirname "$0")/x_terminal.sh"
source "$(dirname "$0")/terminal_pictures.sh"
x_start_display || exit 1
check_terminal_pictures kitty direct COLORTERM=truecolor
