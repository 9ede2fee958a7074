"""PNG writer: 8-bit RGBA, no ancillary chunks, so nothing but the pixels
(and the zlib in use) decides the bytes."""

import struct
import zlib


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filtered_rows(width, height, rgba):
    """Each row with the filter that gives the smallest sum of magnitudes,
    the usual heuristic for good compression."""
    stride = width * 4
    prev = bytes(stride)
    out = bytearray()
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        candidates = []
        for kind in range(5):
            f = bytearray(stride)
            for i in range(stride):
                a = row[i - 4] if i >= 4 else 0
                b = prev[i]
                c = prev[i - 4] if i >= 4 else 0
                pred = (0, a, b, (a + b) >> 1, _paeth(a, b, c))[kind]
                f[i] = (row[i] - pred) & 255
            cost = sum(v if v < 128 else 256 - v for v in f)
            candidates.append((cost, kind, f))
        cost, kind, f = min(candidates, key=lambda c: (c[0], c[1]))
        out.append(kind)
        out += f
        prev = row
    return bytes(out)


def _unfiltered_rows(width, height, rgba):
    stride = width * 4
    return b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(height))


def encode(width, height, rgba, filtered=True):
    """filtered=False stores the rows unfiltered: they decode faster, which
    matters for a picture read at every start, and for flat artwork they
    pack no worse."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    rows = _filtered_rows(width, height, rgba) if filtered else _unfiltered_rows(width, height, rgba)
    pixels = zlib.compress(rows, 9)
    return b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", pixels) + _chunk(b"IEND", b"")
