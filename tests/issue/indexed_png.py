#!/usr/bin/env python3
"""8-bit indexed PNG pictures read and written with the standard library
alone, for the tests that change an issue's artwork and check what the
programs show of it.

As a command:  indexed_png.py fill PNG X Y WIDTH HEIGHT INDEX
paints that rectangle of the picture in palette index INDEX, in place.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunks(data):
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG file")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height):
    """The picture's rows without their filter bytes (one byte a pixel)."""
    rows, above, at = [], bytearray(width), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + width])
        at += 1 + width
        for x in range(width):
            left = line[x - 1] if x else 0
            corner = above[x - 1] if x else 0
            line[x] = (line[x] + (0, left, above[x], (left + above[x]) // 2,
                                  _paeth(left, above[x], corner))[kind]) & 0xFF
        rows.append(line)
        above = line
    return rows


def read(path):
    """(width, height, palette bytes, rows of indices) of an 8-bit indexed,
    non-interlaced PNG."""
    with open(path, "rb") as file:
        data = file.read()
    header, palette, compressed = None, b"", b""
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 3, 0):
        raise ValueError(f"{path}: not an 8-bit indexed, non-interlaced PNG")
    return width, height, palette, _unfilter(zlib.decompress(compressed), width, height)


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write(path, width, height, palette, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    with open(path, "wb") as file:
        file.write(SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
                   _chunk(b"PLTE", palette) + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def fill(path, x, y, width, height, index):
    picture_width, picture_height, palette, rows = read(path)
    for row in rows[y:y + height]:
        row[x:x + width] = bytes([index]) * width
    write(path, picture_width, picture_height, palette, rows)


if __name__ == "__main__":
    if len(sys.argv) != 8 or sys.argv[1] != "fill":
        sys.exit("usage: indexed_png.py fill PNG X Y WIDTH HEIGHT INDEX")
    fill(sys.argv[2], *(int(number) for number in sys.argv[3:]))
