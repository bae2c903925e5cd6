#!/usr/bin/env python3
"""Sets the non-extensible type flag of named type infos in a type library (MSFT format) in place.

widl refuses the attribute on dispinterfaces; clients that bind events early rely on it.
"""
import struct
import sys

TYPEFLAG_FNONEXTENSIBLE = 0x80
HEADER_SIZE = 0x54
HELPDLL_FLAG = 0x100
SEGMENT_COUNT = 15
TYPEINFO_SEGMENT = 0
NAME_SEGMENT = 7
TYPEINFO_FLAGS = 0x30
TYPEINFO_NAME = 0x34


def read_int(data, offset):
    return struct.unpack_from("<i", data, offset)[0]


def mark(path, names):
    data = bytearray(open(path, "rb").read())
    if data[:4] != b"MSFT":
        sys.exit(f"{path}: not an MSFT type library")
    varflags = read_int(data, 0x14)
    count = read_int(data, 0x20)
    offsets_at = HEADER_SIZE + (4 if varflags & HELPDLL_FLAG else 0)
    segments_at = offsets_at + 4 * count
    segment = [read_int(data, segments_at + 16 * i) for i in range(SEGMENT_COUNT)]
    wanted = set(names)
    for index in range(count):
        info = segment[TYPEINFO_SEGMENT] + read_int(data, offsets_at + 4 * index)
        name_at = segment[NAME_SEGMENT] + read_int(data, info + TYPEINFO_NAME)
        length = data[name_at + 8]
        name = data[name_at + 12 : name_at + 12 + length].decode("ascii")
        if name in wanted:
            flags = read_int(data, info + TYPEINFO_FLAGS)
            struct.pack_into("<i", data, info + TYPEINFO_FLAGS, flags | TYPEFLAG_FNONEXTENSIBLE)
            wanted.discard(name)
    if wanted:
        sys.exit(f"{path}: no type info named {', '.join(sorted(wanted))}")
    open(path, "wb").write(data)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: mark_nonextensible.py TYPELIB NAME...")
    mark(sys.argv[1], sys.argv[2:])
