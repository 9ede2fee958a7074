"""Windows bitmap writer: 32 bits per pixel, BI_BITFIELDS with the masks
R 0x00FF0000, G 0x0000FF00, B 0x000000FF, uncompressed, rows bottom-up.
The fourth byte of each pixel lies outside the masks and is written as 0."""

import struct

BI_BITFIELDS = 3


def encode(width, height, rgb):
    """rgb: rows top to bottom, 3 bytes a pixel."""
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            r, g, b = row[x * 3:x * 3 + 3]
            pixels += bytes((b, g, r, 0))
    masks = struct.pack("<III", 0x00FF0000, 0x0000FF00, 0x000000FF)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, BI_BITFIELDS, len(pixels), 0, 0, 0, 0)
    offset = 14 + len(info) + len(masks)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + masks + bytes(pixels)
