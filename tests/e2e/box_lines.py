#!/usr/bin/env python3
"""Tells whether a screenshot of the text title shows the box around "TVX"
drawn as lines: on the grey ground of the box (three text rows), the top
and bottom rows each hold one pixel row of line colour from corner to corner,
and the middle row one pixel column of it at each side, from the cell's
top to its bottom (but for a pixel at either end, where a glyph drawn from
an outline may be blended into the ground). A font without the box characters leaves them blank or
draws a hollow box for each, which breaks those lines.

    box_lines.py SCREENSHOT.png [GROUND R,G,B] [LINE R,G,B]
"""
import subprocess
import sys


def near(pixel, colour, tolerance):
    return all(abs(p - c) <= tolerance for p, c in zip(pixel, colour))


def read_pixels(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                         check=True, capture_output=True).stdout
    # P6, width, height, maximum, then the pixels.
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    data = ppm[pos + 1:]
    return width, height, lambda x, y: data[3 * (y * width + x):3 * (y * width + x) + 3]


def main():
    path = sys.argv[1]
    ground = tuple(int(v) for v in (sys.argv[2] if len(sys.argv) > 2 else "168,168,168").split(","))
    line = tuple(int(v) for v in (sys.argv[3] if len(sys.argv) > 3 else "0,0,0").split(","))
    width, height, pixel = read_pixels(path)
    grey = [(x, y) for y in range(height) for x in range(width) if near(pixel(x, y), ground, 3)]
    if not grey:
        print(f"{path}: no box ground")
        return 1
    left, right = min(x for x, _ in grey), max(x for x, _ in grey)
    top, bottom = min(y for _, y in grey), max(y for _, y in grey)
    row_height = (bottom - top + 1) // 3
    cell_width = (right - left + 1) // 32
    is_line = [[near(pixel(x, y), line, 60) for x in range(left, right + 1)]
               for y in range(top, bottom + 1)]

    # Between the corner cells, whose lines start half way across.
    def across(first_row):
        return any(all(is_line[y][cell_width:-cell_width])
                   for y in range(first_row, first_row + row_height))

    def down(first_column):
        rows = range(row_height + 1, 2 * row_height - 1)
        return any(all(is_line[y][x] for y in rows)
                   for x in range(first_column, first_column + cell_width))

    faults = []
    if not across(0):
        faults.append("no line across the top")
    if not across(2 * row_height):
        faults.append("no line across the bottom")
    if not down(0):
        faults.append("no line down the left side")
    if not down(right - left + 1 - cell_width):
        faults.append("no line down the right side")
    if faults:
        print(f"{path}: " + ", ".join(faults))
        return 1
    return 0


sys.exit(main())
