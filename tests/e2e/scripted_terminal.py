#!/usr/bin/env python3
"""A terminal that a test scripts: runs a command on a pty of its own, keeps
every byte the command writes, answers the command's questions as the test
says (or never), and types keys into it.

    import sys; sys.path.insert(0, E2E_DIR)
    from scripted_terminal import ScriptedTerminal
    t = ScriptedTerminal([binary], env={"TERM": "xterm-256color"},
                         answers={b"\\x1b[c": b"\\x1b[?62;4c"})
    t.wait_for(b"Main Menu", 5)
    t.send(b"i")
    status = t.wait_exit(5)

`answers` maps a question (bytes the command writes) to the bytes the
terminal sends back, once, as soon as the question has been written; or to
a list of (seconds, bytes) pieces, each sent that long after the question
came (a terminal whose answer trails garbage, or one that never stops).
"""
import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time

from program_waits import program_idle


class ScriptedTerminal:
    def __init__(self, argv, env=None, answers=None, rows=25, columns=80):
        self.output = b""
        self.started = time.monotonic()
        self.answers = dict(answers or {})
        self.pending = []  # (time due, bytes) of answers still to be sent
        self.answered_at = len(self.output)
        self.status = None
        full_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
        full_env.update(env or {})
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            os.execvpe(argv[0], argv, full_env)
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def _send_due(self):
        now = time.monotonic()
        for piece in [p for p in self.pending if p[0] <= now]:
            self.pending.remove(piece)
            try:
                os.write(self.master, piece[1])
            except OSError:  # the command has gone
                pass

    def _pump(self, timeout):
        end = time.monotonic() + max(timeout, 0)
        while True:
            self._send_due()
            wait = end - time.monotonic()
            if self.pending:
                wait = min(wait, min(due for due, _ in self.pending) - time.monotonic())
            ready, _, _ = select.select([self.master], [], [], max(wait, 0))
            if ready:
                break
            if time.monotonic() >= end:
                self._send_due()
                return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        if not data:
            return None
        self.output += data
        for question in list(self.answers):
            if question in self.output:
                answer = self.answers.pop(question)
                if isinstance(answer, bytes):
                    answer = [(0, answer)]
                now = time.monotonic()
                self.pending += [(now + delay, data) for delay, data in answer]
                self._send_due()
        return True

    def run_for(self, seconds):
        """Reads for this long, answering questions."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self._pump(end - time.monotonic()) is None:
                return

    def wait_for(self, text, seconds, start=0):
        """Seconds since the start when `text` came out (from the byte
        `start` of the output on), None on timeout."""
        end = time.monotonic() + seconds
        while text not in self.output[start:]:
            left = end - time.monotonic()
            if left <= 0 or self._pump(left) is None:
                return None
        return time.monotonic() - self.started

    def wait_idle(self, seconds, forever=False):
        """Reads, answering questions, until every answer due has been sent,
        the command has read all it was sent and sleeps waiting for keys,
        and all it wrote has been read here; with `forever`, its sleep has no
        time limit. False when that does not come within `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self._pump(0.02) is None:
                return False
            if self.pending or self._unread() > 0:
                continue
            if program_idle(self.pid, forever=forever) is None and self._unread() == 0:
                return True
        return False

    def _unread(self):
        return struct.unpack("i", fcntl.ioctl(self.master, termios.FIONREAD, b"\0" * 4))[0]

    def send(self, data):
        os.write(self.master, data)

    def wait_exit(self, seconds):
        """The exit status (negative for a signal), None when still running."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
                self.run_for(2)  # what is left, until the terminal closes
                return self.status
            self._pump(0.05)
        return None

    def stop(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        os.close(self.master)
