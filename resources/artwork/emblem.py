"""The Dravomat emblem: a fuel drop holding a consumption gauge.

Drawn in a 200 × 200 design box; `place` maps the box onto a canvas, so the
program icon, the desktop icons and the banner share one drawing.
"""

from raster import Arc, Capsule, Circle, Droplet, Linear, Solid, Subtract, colour, unit

DROP_TOP = colour("#3cc3e0")
DROP_BOTTOM = colour("#0d4766")
OUTLINE = colour("#082b3d")
DIAL = colour("#ffffff")
NEEDLE = colour("#ff7a1a")
RED_ZONE = colour("#ff4b3a")

# Directions of the dial in 3-4-5 triangles, so no trigonometry is needed.
LEFT_DOWN = unit(-4, 3)
RIGHT_DOWN = unit(4, 3)
TICKS = [unit(-4, 3), unit(-1, 0), unit(-3, -4), unit(0, -1), unit(3, -4), unit(1, 0), unit(4, 3)]


class Place:
    """Maps design units to canvas units: (dx + k x, dy + k y)."""

    def __init__(self, dx=0.0, dy=0.0, k=1.0):
        self.dx, self.dy, self.k = dx, dy, k

    def pt(self, x, y):
        return (self.dx + self.k * x, self.dy + self.k * y)

    def len(self, v):
        return self.k * v


def drop_shape(place, grow=0.0):
    cx, cy = place.pt(100, 124)
    return Droplet(cx, cy, place.len(66 + grow), place.len(5 + grow), place.len(108))


def draw(canvas, place=Place()):
    p, n = place.pt, place.len
    # Below 48 pixels the ticks only blur into the dial.
    detailed = canvas.scale * place.k * 200 >= 48
    outline = drop_shape(place, 5)
    canvas.fill(outline, Solid(OUTLINE))
    canvas.fill(drop_shape(place), Linear(p(100, 20), p(100, 190), [(0.0, DROP_TOP), (1.0, DROP_BOTTOM)]))

    # A soft highlight along the upper left of the belly.
    cx, cy = p(100, 124)
    shine = Arc(cx, cy, n(52), unit(-1, 0), unit(-3, -4), n(5))
    canvas.fill(shine, Solid(colour("#ffffff", 0.35)))

    gx, gy = p(100, 136)
    dial_r = n(38)
    canvas.fill(Arc(gx, gy, dial_r, LEFT_DOWN, RIGHT_DOWN, n(5)), Solid(DIAL))
    canvas.fill(Arc(gx, gy, dial_r, unit(3, -4), RIGHT_DOWN, n(5)), Solid(RED_ZONE))
    for u in TICKS if detailed else ():
        canvas.fill(
            Capsule(gx + u[0] * n(20), gy + u[1] * n(20), gx + u[0] * n(26), gy + u[1] * n(26), n(2.5)),
            Solid(DIAL),
        )

    tip = unit(3, -4)
    needle = Capsule(gx, gy, gx + tip[0] * n(30), gy + tip[1] * n(30), n(4))
    canvas.fill(needle, Solid(NEEDLE))
    canvas.fill(Subtract(Circle(gx, gy, n(9)), Circle(gx, gy, n(3.5))), Solid(DIAL))
