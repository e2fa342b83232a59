#!/usr/bin/env python3
"""Tells whether two tmux captures (capture-pane -p -e -N) look the same:
the same characters in the same colours. A blank shows no foreground
colour, so that is not compared for blanks; the blanks that end a row are
not compared at all (tmux leaves out erased cells at a row's end).

    same_look.py FIRST SECOND
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_cells import cells  # noqa: E402


def look(path):
    rows = []
    for row in cells(path):
        shown = [(ch, None if ch == " " else style[0], style[1], style[2], style[3])
                 for ch, style in row]
        while shown and shown[-1][0] == " ":
            shown.pop()
        rows.append(shown)
    return rows


first, second = look(sys.argv[1]), look(sys.argv[2])
different = [n + 1 for n in range(max(len(first), len(second)))
             if n >= len(first) or n >= len(second) or first[n] != second[n]]
if different:
    sys.exit("rows that look different: %s" % ", ".join(map(str, different[:20])))
