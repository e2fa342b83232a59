#!/usr/bin/env python3
"""Plays a printer that has stopped taking data: makes a pseudo-terminal,
fills its line until it takes no more, writes the path of its device side
to PATH_FILE and then holds the line, never reading, until it is killed.

    stalled_printer.py PATH_FILE
"""
import fcntl
import os
import pty
import signal
import sys
import time
import tty

master, slave = pty.openpty()
tty.setraw(slave)
fcntl.fcntl(slave, fcntl.F_SETFL, fcntl.fcntl(slave, fcntl.F_GETFL) | os.O_NONBLOCK)
block = b"#" * 1024
# The kernel moves data along the line's buffers in the background, so the
# line is filled again until a round finds no room at all.
while True:
    taken = 0
    try:
        while True:
            taken += os.write(slave, block)
    except BlockingIOError:
        pass
    if taken == 0:
        break
    time.sleep(0.05)

path_file = sys.argv[1]
with open(path_file + ".tmp", "w") as f:
    f.write(os.ttyname(slave))
os.rename(path_file + ".tmp", path_file)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
while True:
    signal.pause()
