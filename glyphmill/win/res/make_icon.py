#!/usr/bin/env python3
"""Writes glyphmill.ico: the tool path of the character 中 (a box and a long vertical stroke)
on a dark machine bed, at 16, 32 and 48 pixels, 32-bit colour with alpha."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "winkit" / "res"))
from ico_file import write_icon  # noqa: E402

BED = (38, 26, 18)       # blue, green, red
CUT = (40, 96, 252)
EDGE = (90, 70, 50)


def pixel(x, y, size):
    s = size / 32.0
    inset = round(1 * s)
    if x < inset or y < inset or x >= size - inset or y >= size - inset:
        return None
    line = max(1, round(3 * s))
    left, right = round(7 * s), round(25 * s) - 1
    top, bottom = round(10 * s), round(21 * s) - 1
    middle = size // 2
    on_box_side = (left <= x <= right and (top <= y < top + line or bottom - line < y <= bottom)) or (
        top <= y <= bottom and (left <= x < left + line or right - line < x <= right))
    on_stroke = abs(x - middle + 0.5) <= line / 2 and round(4 * s) <= y < size - round(4 * s)
    if on_box_side or on_stroke:
        return CUT
    if x == inset or y == inset or x == size - inset - 1 or y == size - inset - 1:
        return EDGE
    return BED


if __name__ == "__main__":
    write_icon(sys.argv[1] if len(sys.argv) > 1 else "glyphmill.ico", pixel)
