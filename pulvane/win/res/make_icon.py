#!/usr/bin/env python3
"""Writes pulvane.ico: a toothed pulley (yellow body, notched rim, dark bore) with its white
cutter path around the teeth, at 16, 32 and 48 pixels, 32-bit colour with alpha."""
import math
import struct
import sys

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


def image(size):
    rows = []
    for y in reversed(range(size)):  # bitmaps are stored bottom-up
        row = b""
        for x in range(size):
            colour = pixel(x, y, size)
            row += bytes(colour) + b"\xff" if colour else b"\0\0\0\0"
        rows.append(row)
    mask_stride = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + b"\0" * (mask_stride * size)


def main(path):
    sizes = (16, 32, 48)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "pulvane.ico")
