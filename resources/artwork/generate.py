"""Writes every picture of the program below the given folder.

Usage: generate.py OUTPUT_DIR
"""

import os
import sys

import banner
import bmp_file
import emblem
import ico_file
import png_file
import web_picture
from raster import Canvas

ICON_SIZE = 200
DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The browser page's icons: the sizes browsers ask of an installable app.
WEB_ICON_SIZES = (192, 512)


def emblem_rgba(size):
    canvas = Canvas(size, size, size / 200)
    emblem.draw(canvas)
    return canvas.rgba8()


def outputs():
    """(relative path, bytes) of each file."""
    icon = emblem_rgba(ICON_SIZE)
    # Decoded for the main window at every start.
    yield "images/icon.png", png_file.encode(ICON_SIZE, ICON_SIZE, icon, filtered=False)
    yield "images/web.bmp", bmp_file.encode(web_picture.SIZE, web_picture.SIZE, web_picture.draw())
    yield "images/banner.png", png_file.encode(banner.WIDTH, banner.HEIGHT, banner.draw())
    # Drawn again with twice the pixels, for monitors at twice the scale (Qt's "@2x" name).
    yield "images/banner@2x.png", png_file.encode(2 * banner.WIDTH, 2 * banner.HEIGHT, banner.draw(2))
    yield "windows/dravomat.ico", ico_file.encode(ICON_SIZE, icon)
    for size in DESKTOP_ICON_SIZES:
        path = f"linux/hicolor/{size}x{size}/apps/dravomat.png"
        yield path, png_file.encode(size, size, emblem_rgba(size))
    for size in WEB_ICON_SIZES:
        yield f"web/icon-{size}.png", png_file.encode(size, size, emblem_rgba(size))


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip())
    for rel, data in outputs():
        path = os.path.join(argv[1], rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv)
