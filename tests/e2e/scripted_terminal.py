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
terminal sends back, once, as soon as the question has been written.
"""
import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time


class ScriptedTerminal:
    def __init__(self, argv, env=None, answers=None, rows=25, columns=80):
        self.output = b""
        self.started = time.monotonic()
        self.answers = dict(answers or {})
        self.answered_at = len(self.output)
        self.status = None
        full_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
        full_env.update(env or {})
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            os.execvpe(argv[0], argv, full_env)
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def _pump(self, timeout):
        ready, _, _ = select.select([self.master], [], [], max(timeout, 0))
        if not ready:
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
                os.write(self.master, self.answers.pop(question))
        return True

    def run_for(self, seconds):
        """Reads for this long, answering questions."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self._pump(end - time.monotonic()) is None:
                return

    def wait_for(self, text, seconds):
        """Seconds since the start when `text` came out, None on timeout."""
        end = time.monotonic() + seconds
        while text not in self.output:
            left = end - time.monotonic()
            if left <= 0 or self._pump(left) is None:
                return None
        return time.monotonic() - self.started

    def wait_quiet(self, quiet, seconds):
        """Reads until nothing came for `quiet` seconds (at most `seconds`)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if not self._pump(min(quiet, end - time.monotonic())):
                return

    def send(self, data):
        os.write(self.master, data)

    def wait_exit(self, seconds):
        """The exit status (negative for a signal), None when still running."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
                self.run_for(0.05)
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
