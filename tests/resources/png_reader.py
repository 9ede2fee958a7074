"""Reads 8-bit RGBA PNG files, enough to check the program's pictures.

Kept apart from the generator on purpose: the checks should not trust the
code they check.
"""

import struct
import zlib


class Png:
    def __init__(self, width, height, bit_depth, colour_type, interlace, chunks, rgba):
        self.width, self.height = width, height
        self.bit_depth, self.colour_type, self.interlace = bit_depth, colour_type, interlace
        self.chunks = chunks
        self.rgba = rgba

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.rgba[i:i + 4])

    def alphas(self):
        return self.rgba[3::4]


def _unfilter(raw, width, height):
    stride = width * 4
    out = bytearray()
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        row = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                row[i] = (row[i] + pred) & 255
            elif kind != 0:
                raise ValueError(f"unknown filter {kind}")
        out += row
        prev = row
    if pos != len(raw):
        raise ValueError("extra data after the last row")
    return bytes(out)


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, chunks, idat = 8, [], b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"{path}: bad CRC in {kind!r}")
        chunks.append(kind.decode("ascii"))
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if chunks[0] != "IHDR" or chunks[-1] != "IEND":
        raise ValueError(f"{path}: chunks out of order: {chunks}")
    rgba = None
    if depth == 8 and ctype == 6 and interlace == 0:
        rgba = _unfilter(zlib.decompress(idat), width, height)
    return Png(width, height, depth, ctype, interlace, chunks, rgba)
