#!/usr/bin/env python3
"""Runs a command on a terminal of its own inside the terminal it is started
in, passing everything through unchanged both ways, and also types into it
whatever is written to a named pipe. Lets a test drive a program in a real
terminal emulator (xterm) that has no way to take keys from outside.

    pty_relay.py KEYS_FIFO TERMINAL_FIFO STATUS_FILE COMMAND [ARG]...

What is written to TERMINAL_FIFO goes to the terminal itself, as if the
command had written it (to have xterm resize its window, say). The window
size, pixels included, is handed on at the start and after every change.
The command's exit status is written to STATUS_FILE; the relay's own
process id and the command's, in that order, to STATUS_FILE.pids, once the
command runs, so a test can see whether everything typed has been taken.
"""
import fcntl
import os
import pty
import select
import signal
import sys
import termios
import tty

keys_path, terminal_path, status_path, command = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]


def window_size():
    return fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)


size = window_size()
pid, master = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, size)
    os.execvp(command[0], command)


def pass_size(*_):
    fcntl.ioctl(master, termios.TIOCSWINSZ, window_size())
    os.kill(pid, signal.SIGWINCH)


with open(status_path + ".pids.tmp", "w") as f:
    f.write(f"{os.getpid()} {pid}\n")
os.rename(status_path + ".pids.tmp", status_path + ".pids")
signal.signal(signal.SIGWINCH, pass_size)
saved = termios.tcgetattr(0)
tty.setraw(0)
# Opened for reading and writing, so the pipe never reads as closed.
keys = os.open(keys_path, os.O_RDWR | os.O_NONBLOCK)
to_terminal = os.open(terminal_path, os.O_RDWR | os.O_NONBLOCK)
try:
    while True:
        try:
            ready, _, _ = select.select([0, keys, to_terminal, master], [], [])
        except InterruptedError:
            continue
        if master in ready:
            try:
                data = os.read(master, 65536)
            except OSError:
                break
            if not data:
                break
            os.write(1, data)
        if to_terminal in ready:
            os.write(1, os.read(to_terminal, 4096))
        for source in (0, keys):
            if source in ready:
                data = os.read(source, 4096)
                if data:
                    os.write(master, data)
finally:
    termios.tcsetattr(0, termios.TCSAFLUSH, saved)
_, status = os.waitpid(pid, 0)
with open(status_path, "w") as f:
    f.write(f"{os.waitstatus_to_exitcode(status)}\n")
