"""Checks the committed pictures byte by byte against the formats that the
windows, the desktop and the Windows resources expect.

Usage: check_pictures.py RESOURCES_DIR
"""

import os
import struct
import sys
import unittest

import png_reader

RESOURCES = None
DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def path(*parts):
    return os.path.join(RESOURCES, *parts)


class AlphaPictures(unittest.TestCase):
    """The PNGs: 8 bits a channel, RGBA, with transparent and soft parts."""

    CASES = [
        ("images/icon.png", 200, 200),
        ("images/banner.png", 700, 161),
        ("images/banner@2x.png", 1400, 322),
    ] + [(f"linux/hicolor/{n}x{n}/apps/dravomat.png", n, n) for n in DESKTOP_ICON_SIZES]

    def test_size_and_format(self):
        for rel, width, height in self.CASES:
            with self.subTest(rel):
                png = png_reader.read(path(rel))
                self.assertEqual((png.width, png.height), (width, height))
                self.assertEqual((png.bit_depth, png.colour_type, png.interlace), (8, 6, 0))

    def test_transparent_opaque_and_soft_pixels(self):
        for rel, _, _ in self.CASES:
            with self.subTest(rel):
                alphas = set(png_reader.read(path(rel)).alphas())
                self.assertIn(0, alphas)
                self.assertIn(255, alphas)
                self.assertTrue(alphas - {0, 255}, "no anti-aliased edge")

    def test_icon_is_framed_by_transparency(self):
        png = png_reader.read(path("images/icon.png"))
        for x, y in ((0, 0), (199, 0), (0, 199), (199, 199)):
            self.assertEqual(png.pixel(x, y)[3], 0, (x, y))
        self.assertEqual(png.pixel(100, 130)[3], 255)

    def test_banner_foot_is_transparent_and_its_top_opaque(self):
        png = png_reader.read(path("images/banner.png"))
        for x in (0, 350, 699):
            self.assertEqual(png.pixel(x, 160)[3], 0, x)
            self.assertEqual(png.pixel(x, 0)[3], 255, x)
        transparent = sum(1 for a in png.alphas() if a == 0)
        self.assertGreater(transparent, png.width * 10)


class MenuBitmap(unittest.TestCase):
    def setUp(self):
        with open(path("images/web.bmp"), "rb") as f:
            self.data = f.read()

    def test_headers(self):
        d = self.data
        magic, size, _, _, offset = struct.unpack("<2sIHHI", d[:14])
        self.assertEqual(magic, b"BM")
        self.assertEqual(size, len(d))
        (bi_size, width, height, planes, bpp, compression, image_size) = struct.unpack("<IiiHHII", d[14:38])
        self.assertEqual(bi_size, 40)
        # A positive height: rows bottom-up, so the first pixel is the
        # bottom-left one.
        self.assertEqual((width, height, planes, bpp), (64, 64, 1, 32))
        self.assertEqual(compression, 3, "BI_BITFIELDS")
        self.assertEqual(struct.unpack("<III", d[54:66]), (0x00FF0000, 0x0000FF00, 0x000000FF))
        self.assertEqual(offset, 66)
        self.assertEqual(len(d) - offset, 64 * 64 * 4)
        self.assertIn(image_size, (0, 64 * 64 * 4))

    def pixels(self):
        body = self.data[66:]
        return [body[i:i + 4] for i in range(0, len(body), 4)]

    def test_fourth_byte_is_unused(self):
        self.assertEqual({p[3] for p in self.pixels()}, {0})

    def test_key_colour_is_the_background_only(self):
        pixels = self.pixels()

        def at(x, y):  # y = 0 is the bottom row
            return pixels[y * 64 + x][:3]

        key = at(0, 0)
        for corner in ((63, 0), (0, 63), (63, 63)):
            self.assertEqual(at(*corner), key, corner)
        # Every key pixel must join the border through key pixels: a key
        # pixel inside the drawing would show as a hole.
        seen, todo = set(), [(x, y) for x in range(64) for y in (0, 63)] + [
            (x, y) for x in (0, 63) for y in range(64)]
        while todo:
            x, y = todo.pop()
            if (x, y) in seen or not (0 <= x < 64 and 0 <= y < 64) or at(x, y) != key:
                continue
            seen.add((x, y))
            todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
        keyed = sum(1 for y in range(64) for x in range(64) if at(x, y) == key)
        self.assertEqual(len(seen), keyed)
        self.assertGreater(keyed, 64 * 64 // 10)
        self.assertLess(keyed, 64 * 64 * 7 // 10)


class WindowsIcon(unittest.TestCase):
    def setUp(self):
        with open(path("windows/dravomat.ico"), "rb") as f:
            self.data = f.read()

    def test_one_200_pixel_bitmap_with_mask(self):
        d = self.data
        self.assertEqual(struct.unpack("<HHH", d[:6]), (0, 1, 1))
        w, h, colours, reserved, planes, bpp, size, offset = struct.unpack("<BBBBHHII", d[6:22])
        self.assertEqual((w, h, colours, reserved, planes, bpp), (200, 200, 0, 0, 1, 32))
        self.assertEqual(offset, 22)
        self.assertEqual(size, 40 + 160000 + 5600)
        self.assertEqual(len(d), offset + size)
        bi = struct.unpack("<IiiHHI", d[22:42])
        self.assertEqual(bi, (40, 200, 400, 1, 32, 0))

    def test_same_picture_as_the_program_icon(self):
        png = png_reader.read(path("images/icon.png"))
        colour = self.data[62:62 + 160000]
        mask = self.data[62 + 160000:]
        self.assertEqual(len(mask), 5600)
        for y in range(200):
            row = 199 - y  # bottom-up
            for x in range(200):
                b, g, r, a = colour[(row * 200 + x) * 4:(row * 200 + x) * 4 + 4]
                self.assertEqual((r, g, b, a), png.pixel(x, y), (x, y))
                hidden = mask[row * 28 + x // 8] >> (7 - x % 8) & 1
                self.assertEqual(hidden, 1 if a < 128 else 0, (x, y))


class DesktopIconSet(unittest.TestCase):
    def test_exactly_the_usual_sizes(self):
        found = sorted(os.listdir(path("linux/hicolor")), key=lambda s: int(s.split("x")[0]))
        self.assertEqual(found, [f"{n}x{n}" for n in DESKTOP_ICON_SIZES])
        for n in DESKTOP_ICON_SIZES:
            self.assertEqual(os.listdir(path("linux/hicolor", f"{n}x{n}", "apps")), ["dravomat.png"])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    RESOURCES = sys.argv.pop(1)
    unittest.main()
