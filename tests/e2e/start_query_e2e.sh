#!/usr/bin/env bash
# The start-up question to the terminal, on a terminal the test controls:
# answers followed by bytes that are no key (at once or a little later) and
# an absurd cell size invent no key and draw no picture beyond the bound; a
# key that follows the answer within a millisecond is a key; a terminal
# that never answers costs the give-up bound (250 ms, 1 s over ssh), one that
# never stops sending nothing more, and TVXTEST_GRAPHICS=0 asks nothing.
set -u
binary=$1
e2e_dir=$(cd "$(dirname "$0")" && pwd)
python3 - "$binary" "$e2e_dir" <<'PY'
import re, sys
binary, e2e_dir = sys.argv[1:3]
sys.path.insert(0, e2e_dir)
from scripted_terminal import ScriptedTerminal
from program_waits import program_idle

failures = 0
def fail(message):
    global failures
    print("FAIL: " + message, file=sys.stderr)
    failures += 1

F1 = b"\x1bOP"
SMCUP = b"\x1b[?1049h"
KITTY_QUERY = b"\x1b_Gi=31"
SIZE_QUERY = b"\x1b[16t"
LIMIT_QUERY = b"\x1b[?2;4S"
ATTRIBUTES_QUERY = b"\x1b[c"
# Bytes after the answers that are no key: answers repeated or malformed, a
# colour report, a DCS string, a NUL. Typed as keys, any of them would
# change the titles or the main menu.
GARBAGE = (b"\x1b[?62;c\x1b[?62;4c\x1b[4;2000;3000t\x1b]11;rgb:0000/0000/0000\x07"
           b"\x1bP1$r0m\x1b\\\x1b_Gi=31;OK\x1b\\\x00\x1b[?2;0;300;200S")

def sixel_sizes(output):
    return [(int(w), int(h)) for w, h in re.findall(rb'\x1bP[0-9;]*q"1;1;(\d+);(\d+)', output)]

def to_main_menu_and_out(t, name):
    t.send(F1)
    if t.wait_for(b"Main Menu", 10) is None:
        fail(f"{name}: no main menu after F1")
        return
    # Every answer sent and read, the menu drawn, and the program asleep
    # with no time limit: nothing but a key can change the menu now.
    if not t.wait_idle(10, forever=True):
        fail(f"{name}: the main menu does not wait for keys alone: {program_idle(t.pid, forever=True)}")
    t.send(b"i")
    status = t.wait_exit(5)
    if status != 0:
        fail(f"{name}: exit status {status}")

env = {"TERM": "xterm-256color"}

# Garbage after the answers, an absurd cell size and window: the program
# runs, the picture stays within xterm's sixel limit (no limit stated) or
# within the limit the terminal states.
for limit, bound in [(None, (1000, 1000)), (b"\x1b[?2;0;300;200S", (300, 200))]:
    name = "garbage, limit " + ("stated" if limit else "not stated")
    answers = {SIZE_QUERY: b"\x1b[6;2000;2000t\x1b[4;48000;64000t\x1b[8;25;80t"}
    if limit:
        answers[LIMIT_QUERY] = limit
    answers[ATTRIBUTES_QUERY] = b"\x1b[?62;4c" + GARBAGE
    t = ScriptedTerminal([binary], env=env, answers=answers)
    # The first picture whole (up to its string terminator), then every
    # picture drawn until the main menu.
    if t.wait_for(b'"1;1;', 10) is None or t.wait_for(b"\x1b\\", 5, t.output.find(b'"1;1;')) is None:
        fail(f"{name}: no picture title")
    if not sixel_sizes(t.output):
        fail(f"{name}: no sixel picture")
    to_main_menu_and_out(t, name)
    for w, h in sixel_sizes(t.output):
        if w > bound[0] or h > bound[1] or w > 4096 or h > 4096:
            fail(f"{name}: a picture of {w} x {h}")
    t.stop()

# Answers that trail the last one by a few milliseconds, in a read of their
# own, are dropped too.
for delay in [0.005, 0.02, 0.04]:
    name = f"answers {delay * 1000:.0f} ms after the last"
    answers = {ATTRIBUTES_QUERY: [(0, b"\x1b[?62;4c"), (delay, b"\x1b[?62;4c\x1b[8;25;80t"),
                                  (2 * delay, b"\x1b_Gi=31;OK\x1b\\")]}
    t = ScriptedTerminal([binary], env=env, answers=answers)
    if t.wait_for(SMCUP, 5) is None:
        fail(f"{name}: no screen")
    to_main_menu_and_out(t, name)
    t.stop()

# F1 pressed within a millisecond of the answer is F1: the main menu, with no
# disclaimer on the way.
for pieces in [[(0, b"\x1b[?62;4c" + F1)], [(0, b"\x1b[?62;4c"), (0.001, F1)]]:
    name = "F1 " + ("in the answer's read" if len(pieces) == 1 else "1 ms after the answer")
    t = ScriptedTerminal([binary], env=env, answers={ATTRIBUTES_QUERY: pieces})
    if t.wait_for(b"Main Menu", 10) is None:
        fail(f"{name}: no main menu")
    elif b"Veltrix" in t.output:
        fail(f"{name}: the disclaimer was shown")
    t.send(b"i")
    if t.wait_exit(5) != 0:
        fail(f"{name}: exit status {t.status}")
    t.stop()

name = "a terminal that never stops sending"
t = ScriptedTerminal([binary], env=env,
                     answers={ATTRIBUTES_QUERY: [(0, b"\x1b[?62;4c")] +
                              [(0.01 * i, b"x") for i in range(1, 400)]})
first = t.wait_for(SMCUP, 5)
if first is None or first > 1.8:
    fail(f"{name}: first screen after {first} s")
print(f"{name}: first screen after {first:.3f} s" if first else name)
t.stop()

# A terminal that never answers is given up on after 250 ms, after 1 s over
# ssh.
everything = [KITTY_QUERY, SIZE_QUERY]
for setting, ssh, asks, least, most in [("0", False, [], 0, 0.5),
                                        (None, False, everything, 0.25, 0.9),
                                        ("12", False, [SIZE_QUERY], 0.25, 0.9),
                                        (None, True, everything, 1.0, 1.8)]:
    name = f"silent terminal, TVXTEST_GRAPHICS={setting}" + (", over ssh" if ssh else "")
    run_env = dict(env)
    if setting is not None:
        run_env["TVXTEST_GRAPHICS"] = setting
    if ssh:
        run_env["SSH_CONNECTION"] = "192.0.2.1 50000 192.0.2.2 22"
    t = ScriptedTerminal([binary], env=run_env)
    first = t.wait_for(SMCUP, 5)
    if first is None:
        fail(f"{name}: no screen")
    elif not (least <= first <= most):
        fail(f"{name}: first screen after {first:.2f} s, expected {least} to {most} s")
    asked = t.output[:t.output.find(SMCUP)]
    for question in [KITTY_QUERY, LIMIT_QUERY, SIZE_QUERY, ATTRIBUTES_QUERY]:
        if (question in asked) != (question in asks or (asks and question == ATTRIBUTES_QUERY)
                                   or (question == LIMIT_QUERY and KITTY_QUERY in asks)):
            fail(f"{name}: asked {question!r}: {question in asked}")
    if setting == "0" and re.search(rb"\x1b(\[[0-9;?]*[tcS]|_)", asked):
        fail(f"{name}: asked the terminal {asked!r} before the screen")
    print(f"{name}: first screen after {first:.3f} s" if first else name)
    to_main_menu_and_out(t, name)
    t.stop()

if failures == 0:
    print("start query: all checks passed")
sys.exit(1 if failures else 0)
PY
