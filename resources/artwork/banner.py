"""The banner of the info window: 700 × 161, a dark band with the emblem,
the name and a fuel pump, curving away at its foot into transparency so
that the window's own background shows below it."""

from math import sqrt

import emblem
import lettering
from raster import (Arc, Canvas, Capsule, Circle, Linear, Moved, Offset, RoundRect, Solid, Subtract,
                    Union, colour)

WIDTH, HEIGHT = 700, 161

BAND_LEFT = colour("#0a2233")
BAND_RIGHT = colour("#17587a")
STRIPE = colour("#f5a623")
INK = colour("#ffffff")

# The foot of the band is an arc of this circle: lowest near the emblem,
# rising gently to the right.
FOOT_CX, FOOT_R = 100.0, 5641.0
FOOT_CY = 150.0 - FOOT_R


def foot_y(x):
    """Height of the band's foot at column x."""
    dx = x - FOOT_CX
    return FOOT_CY + sqrt(FOOT_R * FOOT_R - dx * dx)


def _pump():
    body = Subtract(RoundRect(598, 30, 644, 108, 6), RoundRect(605, 38, 637, 58, 3))
    plinth = RoundRect(592, 104, 650, 112, 3)
    arm = Union(
        Capsule(644, 86, 652, 86, 3.0),
        Arc(652, 78, 8, lettering.RIGHT, lettering.DOWN, 3.0),
        Capsule(660, 78, 660, 52, 3.0),
        Capsule(660, 52, 648, 40, 3.0),
    )
    return Union(body, plinth, arm)


def draw(scale=1):
    """RGBA rows of the banner at `scale` pixels per unit (2 for monitors at
    twice the scale)."""
    c = Canvas(WIDTH * scale, HEIGHT * scale, scale)
    band = Circle(FOOT_CX, FOOT_CY, FOOT_R)
    c.fill(band, Linear((0, 0), (WIDTH, 0), [(0.0, BAND_LEFT), (1.0, BAND_RIGHT)]))
    c.fill(band, Linear((0, 0), (0, 110), [(0.0, colour("#ffffff", 0.10)), (1.0, colour("#ffffff", 0.0))]))
    c.fill(Arc(FOOT_CX, FOOT_CY, FOOT_R + 7, lettering.DOWN, lettering.DOWN, 2.5), Solid(STRIPE))

    emblem.draw(c, emblem.Place(14, 5, 0.68))

    m = lettering.Metrics(base=102, xh=46, cap=64, hw=5.5)
    name, _ = lettering.word("Dravomat", 178, m)
    c.fill(Offset(Moved(name, 2.5, 3.5), 1.0), Solid(colour("#000000", 0.35)))
    c.fill(name, Solid(INK))

    pump = _pump()
    c.fill(Offset(Moved(pump, 2.5, 3.5), 1.0), Solid(colour("#000000", 0.30)))
    c.fill(pump, Solid(colour("#ffffff", 0.92)))
    return c.rgba8()
