"""Reads 8-bit RGB and RGBA PNG files, enough to check the program's pictures
and the browser page's screenshots.

Kept apart from the generator on purpose: the checks should not trust the
code they check.
"""

import struct
import zlib


class Png:
    def __init__(self, width, height, bit_depth, colour_type, interlace, chunks, samples):
        self.width, self.height = width, height
        self.bit_depth, self.colour_type, self.interlace = bit_depth, colour_type, interlace
        self.chunks = chunks
        # Bytes a pixel: 3 for RGB, 4 for RGBA; the pixels themselves, row by
        # row (None for a kind of PNG this reader does not decode).
        self.channels = 4 if colour_type == 6 else 3
        self.samples = samples

    @property
    def rgba(self):
        return self.samples if self.channels == 4 else None

    def pixel(self, x, y):
        i = (y * self.width + x) * self.channels
        return tuple(self.samples[i:i + self.channels])

    def alphas(self):
        return self.rgba[3::4]

    def rgb_rows(self):
        """The pixels as rows of (red, green, blue), any alpha left out."""
        step, stride = self.channels, self.width * self.channels
        return [[tuple(self.samples[i:i + 3]) for i in range(y * stride, (y + 1) * stride, step)]
                for y in range(self.height)]


def _unfilter(raw, width, height, step):
    """PNG's row filters (none, sub, up, average, Paeth) undone, `step`
    bytes a pixel."""
    stride = width * step
    out = bytearray()
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        row = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            b = prev[i]
            c = prev[i - step] if i >= step else 0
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


def decode(data, name="PNG data"):
    """A PNG file's contents read; 8-bit RGB and RGBA without interlacing
    are decoded (`samples`), other kinds only described."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{name}: not a PNG file")
    pos, chunks, idat = 8, [], b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"{name}: bad CRC in {kind!r}")
        chunks.append(kind.decode("ascii"))
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if chunks[0] != "IHDR" or chunks[-1] != "IEND":
        raise ValueError(f"{name}: chunks out of order: {chunks}")
    samples = None
    if depth == 8 and ctype in (2, 6) and interlace == 0:
        samples = _unfilter(zlib.decompress(idat), width, height, 4 if ctype == 6 else 3)
    return Png(width, height, depth, ctype, interlace, chunks, samples)


def read(path):
    with open(path, "rb") as f:
        return decode(f.read(), path)
