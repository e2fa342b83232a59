#!/usr/bin/env python3
"""Weighs what a program sent for one change of the screen against what the
change needs.

    update_cost.py TERM BEFORE AFTER CURSOR BYTES LIMIT LABEL

BEFORE and AFTER are tmux captures of the pane (capture-pane -p -e -N),
CURSOR is "x,y" (from 0) before the change, BYTES what the program wrote
for it. What the change needs: the bytes of every cell that changed, a
cursor move (TERM's cup) before each one that does not follow the cell
written before it, and a colour change (setaf and setab) before each one
whose colours differ from the cell written before it. Fails when BYTES is
more than LIMIT times that, or when nothing changed.
"""
import curses
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_cells import cells  # noqa: E402

term, before_path, after_path, cursor, sent, limit, label = sys.argv[1:8]
sent, limit = int(sent), float(limit)


curses.setupterm(term)
cup = curses.tigetstr("cup")
setaf = curses.tigetstr("setaf")
setab = curses.tigetstr("setab")


def colour_cost(style):
    cost = 0
    for cap, value in ((setaf, style[0]), (setab, style[1])):
        if isinstance(value, int):
            cost += len(curses.tparm(cap, value))
    return cost


old, new = cells(before_path), cells(after_path)
x, y = (int(v) for v in cursor.split(","))
position, style = (y, x), None
changed = needed = 0
for r, row in enumerate(new):
    for c, cell in enumerate(row):
        was = old[r][c] if r < len(old) and c < len(old[r]) else None
        if cell == was or cell[0] is None:
            continue
        changed += 1
        text = cell[0]
        if position != (r, c):
            needed += len(curses.tparm(cup, r, c))
        if cell[1] != style:
            needed += colour_cost(cell[1])
        needed += len(text.encode("utf-8"))
        width = 2 if c + 1 < len(row) and row[c + 1][0] is None else 1
        position, style = (r, c + width), cell[1]

print("%s: %d bytes sent for %d changed cells that need %d bytes (%.2f x)"
      % (label, sent, changed, needed, sent / needed if needed else float("inf")))
if changed == 0:
    sys.exit("%s: nothing changed on the screen" % label)
if sent > limit * needed:
    sys.exit("%s: more than %.1f x what the change needs" % (label, limit))
