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
import re
import sys
import unicodedata

term, before_path, after_path, cursor, sent, limit, label = sys.argv[1:8]
sent, limit = int(sent), float(limit)


def cells(path):
    """Rows of (text, style) per terminal column; a wide character's second
    column is (None, style)."""
    rows = []
    style = ("default", "default", 0, 0)
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            row = []
            at = 0
            while at < len(line):
                m = re.match(r"\x1b\[([0-9;:]*)m", line[at:])
                if m:
                    fg, bg, bold, rev = style
                    params = [int(p) if p else 0 for p in re.split("[;:]", m.group(1))] or [0]
                    while params:
                        n = params.pop(0)
                        if n in (38, 48):
                            kind = params.pop(0)
                            value = "c%d" % params.pop(0) if kind == 5 else "#%02x%02x%02x" % tuple(params[:3])
                            if kind != 5:
                                del params[:3]
                            if n == 38:
                                fg = value
                            else:
                                bg = value
                        elif n == 0:
                            fg, bg, bold, rev = "default", "default", 0, 0
                        elif n == 1:
                            bold = 1
                        elif n == 7:
                            rev = 1
                        elif 30 <= n <= 37:
                            fg = n - 30
                        elif 40 <= n <= 47:
                            bg = n - 40
                        elif 90 <= n <= 97:
                            fg = n - 82
                        elif 100 <= n <= 107:
                            bg = n - 92
                        elif n == 39:
                            fg = "default"
                        elif n == 49:
                            bg = "default"
                    style = (fg, bg, bold, rev)
                    at += m.end()
                    continue
                m = re.match(r"\x1b[^a-zA-Z]*[a-zA-Z]", line[at:])
                if m:
                    at += m.end()
                    continue
                ch = line[at]
                at += 1
                row.append((ch, style))
                if unicodedata.east_asian_width(ch) in "WF":
                    row.append((None, style))
            rows.append(row)
    return rows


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
