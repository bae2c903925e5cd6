"""Writes an icon file from a pixel function: 16, 32 and 48 pixels, 32-bit colour with alpha.

pixel(x, y, size) gives (blue, green, red) for an opaque pixel or None for a transparent one;
y counts from the top."""
import struct


def _image(pixel, size):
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


def write_icon(path, pixel, sizes=(16, 32, 48)):
    images = [_image(pixel, s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))
