#!/usr/bin/env python3
"""Writes pulvane.ico: a toothed pulley (yellow body, notched rim, dark bore) with its white
cutter path around the teeth, at 16, 32 and 48 pixels, 32-bit colour with alpha."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "winkit" / "res"))
from ico_file import write_icon  # noqa: E402

BODY = (0, 220, 255)     # blue, green, red
PATH = (255, 255, 255)
BORE = (40, 30, 20)
TEETH = 12


def pixel(x, y, size):
    s = size / 32.0
    dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
    radius = math.hypot(dx, dy) / s
    angle = math.atan2(dy, dx) % (2 * math.pi / TEETH)
    in_gap = abs(angle - math.pi / TEETH) < 0.10
    if radius <= 4.0:
        return BORE
    if radius <= 12.0 and not (in_gap and radius > 9.5):
        return BODY
    if 13.0 <= radius <= 14.6 or (in_gap and 9.0 <= radius <= 14.6 and size >= 32 and
                                  abs(angle - math.pi / TEETH) > 0.05):
        return PATH
    return None


if __name__ == "__main__":
    write_icon(sys.argv[1] if len(sys.argv) > 1 else "pulvane.ico", pixel)
