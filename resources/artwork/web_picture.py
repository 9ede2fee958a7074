"""The picture of the menu item that opens the maker's website: a globe with
the fuel drop in front of it.

The menu draws it transparent where a pixel has the colour of the
bottom-left pixel, so it is drawn without anti-aliasing on a key colour that
no other pixel takes; smoothing happens when the menu scales it down.
"""

from math import sqrt

from raster import Arc, Canvas, Capsule, Circle, Droplet, Intersect, Solid, colour, unit

SIZE = 64
KEY = (255, 0, 255)

OCEAN = colour("#1f78c8")
GRID = colour("#e8f4ff")
RIM = colour("#0b3a66")
DROP = colour("#ff8a1f")
DROP_RIM = colour("#7a3300")


def _hard(canvas, shape, paint):
    canvas.fill(shape, paint, antialias=False)


def draw():
    c = Canvas(SIZE, SIZE)
    globe = Circle(28, 28, 25)
    _hard(c, Circle(28, 28, 27.5), Solid(RIM))
    _hard(c, globe, Solid(OCEAN))
    inner = Circle(28, 28, 24)
    line = 1.8
    # Parallels and meridians, cut to the globe.
    for y in (16.0, 28.0, 40.0):
        _hard(c, Intersect(Capsule(0, y, 56, y, line), inner), Solid(GRID))
    _hard(c, Intersect(Capsule(28, 0, 28, 56, line), inner), Solid(GRID))
    for cx in (10.0, 46.0):
        # Circles through both poles make the curved meridians.
        r = sqrt((28 - cx) * (28 - cx) + 25.0 * 25.0)
        _hard(c, Intersect(Arc(cx, 28, r, unit(1, 0), unit(1, 0), line), inner), Solid(GRID))

    _hard(c, Droplet(47, 48, 14, 2.5, 26), Solid(DROP_RIM))
    _hard(c, Droplet(47, 48, 11, 1.5, 23), Solid(DROP))
    _hard(c, Arc(47, 48, 7, unit(-1, 0), unit(-3, -4), 1.5), Solid(colour("#ffffff")))

    rgba = c.rgba8()
    rgb = bytearray()
    for i in range(0, len(rgba), 4):
        if rgba[i + 3] == 0:
            rgb += bytes(KEY)
        else:
            pixel = tuple(rgba[i:i + 3])
            assert pixel != KEY, "artwork pixel collides with the key colour"
            rgb += bytes(pixel)
    assert tuple(rgb[(SIZE - 1) * SIZE * 3:(SIZE - 1) * SIZE * 3 + 3]) == KEY
    return bytes(rgb)
