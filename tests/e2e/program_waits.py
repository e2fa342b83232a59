#!/usr/bin/env python3
"""Waits until a program run by a test has taken every key typed into it and
sleeps waiting for the next, and until its terminal has read every byte it
wrote, so what the terminal shows is everything the keys made of it. This is
how a test knows that keys which were to change nothing indeed changed
nothing: they have been read and answered, not merely not yet looked at.

    program_waits.py [--seconds N] [--writing PATH] [--terminal PID]...
                     [--foreground] PID

The program is asleep in poll(), ppoll(), select() or read() on its standard
input, and that terminal holds no unread keys. With --writing PATH it is
asleep waiting to write to PATH instead (a printer line that takes nothing).
With --terminal PID (tmux's server, script(1), a pty relay; as many as
stand between the program and the screen) that process sleeps too,
with nothing left to write into the program's terminal and nothing unread on
its side of it. Exits 0 once all hold, 1 after N seconds (default 10) with
what was seen last. With --foreground the program is whichever process
leads the foreground of PID's terminal at the time (a job of a shell).
"""
import argparse
import ctypes
import fcntl
import os
import struct
import sys
import termios
import time

POLL, SELECT, READ, PSELECT6, PPOLL = 7, 23, 0, 270, 271  # x86-64
PIDFD_OPEN, PIDFD_GETFD = 434, 438
POLLIN, POLLOUT = 0x001, 0x004
libc = ctypes.CDLL(None, use_errno=True)


def blocked_call(pid):
    """The system call the process sleeps in, as its number and arguments,
    or None while it runs (or has gone)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        with open(f"/proc/{pid}/syscall") as f:
            fields = f.read().split()
    except OSError:
        return None
    if state not in ("S", "D") or not fields or fields[0] in ("running", "-1"):
        return None
    return [int(fields[0])] + [int(x, 16) for x in fields[1:7]]


def endless(call):
    """Whether a sleeping poll or select has no time limit."""
    number, args = call[0], call[1:]
    if number == POLL:
        return args[2] & 0xFFFFFFFF == 0xFFFFFFFF
    if number in (PPOLL, SELECT):
        return args[2 if number == PPOLL else 4] == 0
    if number == PSELECT6:
        return args[4] == 0
    return number == READ


def memory(pid, address, size):
    with open(f"/proc/{pid}/mem", "rb") as f:
        f.seek(address)
        return f.read(size)


def awaited(pid, call):
    """The descriptors the sleeping call waits on, with what for ("in",
    "out")."""
    number, args = call[0], call[1:]
    found = []
    if number in (POLL, PPOLL):
        data = memory(pid, args[0], 8 * args[1])
        for i in range(args[1]):
            fd, events, _ = struct.unpack_from("ihh", data, 8 * i)
            if events & POLLIN:
                found.append((fd, "in"))
            if events & POLLOUT:
                found.append((fd, "out"))
    elif number in (SELECT, PSELECT6):
        size = (args[0] + 7) // 8
        for address, what in ((args[1], "in"), (args[2], "out")):
            if address:
                bits = int.from_bytes(memory(pid, address, size), "little")
                found += [(fd, what) for fd in range(args[0]) if bits >> fd & 1]
    elif number == READ:
        found.append((args[0], "in"))
    return found


def unread(path):
    """Bytes waiting to be read on a terminal, opened anew by its path."""
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]
    finally:
        os.close(fd)


def unread_in(pid, fd):
    """Bytes waiting on another process's descriptor (a terminal's master
    side, which cannot be opened anew), through a copy of it."""
    pidfd = libc.syscall(PIDFD_OPEN, pid, 0)
    if pidfd < 0:
        raise OSError(ctypes.get_errno(), "pidfd_open")
    try:
        copy = libc.syscall(PIDFD_GETFD, pidfd, fd, 0)
        if copy < 0:
            raise OSError(ctypes.get_errno(), "pidfd_getfd")
        try:
            return struct.unpack("i", fcntl.ioctl(copy, termios.FIONREAD, b"\0" * 4))[0]
        finally:
            os.close(copy)
    finally:
        os.close(pidfd)


def link(pid, fd):
    return os.readlink(f"/proc/{pid}/fd/{fd}")


def terminal_idle(pid):
    """Why the terminal process is not done, or None when it is: asleep (so
    nothing it has to write into the program's terminal is left: it would
    be writing it) and nothing unread on its master sides."""
    if blocked_call(pid) is None:
        return "the terminal is busy"
    for name in os.listdir(f"/proc/{pid}/fd"):
        try:
            if link(pid, name) == "/dev/ptmx" and unread_in(pid, int(name)) > 0:
                return "the terminal has not yet read all the program wrote"
        except PermissionError:
            raise
        except OSError:  # closed while looking
            continue
    return None


def terminals_idle(pids):
    """Why one of the terminal processes is not done, or None."""
    return next(filter(None, map(terminal_idle, pids)), None)


def program_idle(pid, writing=None, forever=False):
    """Why the program is not yet waiting as asked, or None when it is. With
    `forever`, its sleep has no time limit: nothing but a key or a signal
    can change its screen."""
    call = blocked_call(pid)
    if call is None:
        return "the program is running"
    if forever and not endless(call):
        return "the program sleeps for a time only"
    try:
        waits = [(link(pid, fd), what) for fd, what in awaited(pid, call) if fd >= 0]
        keyboard = link(pid, 0)
    except PermissionError:
        raise
    except (OSError, ValueError):  # it woke while looking
        return "the program is running"
    if writing:
        if (writing, "out") not in waits:
            return f"the program does not wait to write to {writing}: {waits}"
    elif (keyboard, "in") not in waits:
        return f"the program does not wait for keys: {waits}"
    if unread(keyboard) > 0:
        return "keys not yet read"
    # Still the same sleep: nothing was read or written while looking.
    if blocked_call(pid) != call:
        return "the program is running"
    return None


def foreground_of(pid):
    """The leader of the foreground process group on PID's terminal."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return int(f.read().rsplit(")", 1)[1].split()[5])
    except (OSError, ValueError, IndexError):
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--writing")
    parser.add_argument("--terminal", type=int, action="append", default=[])
    parser.add_argument("--foreground", action="store_true")
    parser.add_argument("pid", type=int)
    options = parser.parse_args()
    try:
        return wait(options)
    except PermissionError as e:
        print(f"cannot look into the program or its terminal ({e}): the end-to-end tests run as root",
              file=sys.stderr)
        return 1


def wait(options):
    end = time.monotonic() + options.seconds
    given = options.pid
    while True:
        if options.foreground:
            leader = foreground_of(given)
            options.pid = leader if leader and leader > 0 else given
        why = (terminals_idle(options.terminal) or program_idle(options.pid, options.writing)
               or terminals_idle(options.terminal))
        if not why:
            return 0
        if not os.path.exists(f"/proc/{options.pid}"):
            why = "the program has ended"
        if time.monotonic() >= end or why == "the program has ended":
            print(f"waited {options.seconds:g} s: {why}", file=sys.stderr)
            return 1
        time.sleep(0.02)


if __name__ == "__main__":
    sys.exit(main())
