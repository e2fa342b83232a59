#!/usr/bin/env bash
# mlterm under Xvfb, a second terminal that takes sixel pictures, with 256
# colours: graphics title, text title, the plot and its removal, in
# screenshots.
set -u
binary=$1
source "$(dirname "$0")/x_terminal.sh"
source "$(dirname "$0")/terminal_pictures.sh"
x_start_display || exit 1
check_terminal_pictures mlterm palette TERM=xterm-256color
