"""Reads a tmux capture of a pane (capture-pane -p -e -N) back into cells."""
import re
import unicodedata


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
