#!/usr/bin/env python3
"""Writes glyphmill.ico: the tool path of the character 中 (a box and a long vertical stroke)
on a dark machine bed, at 16, 32 and 48 pixels, 32-bit colour with alpha."""
import struct
import sys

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
    main(sys.argv[1] if len(sys.argv) > 1 else "glyphmill.ico")
