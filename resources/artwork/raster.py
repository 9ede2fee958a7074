"""A small anti-aliased rasteriser for the program's artwork.

Shapes are signed distance functions in artwork units (negative inside).
Each pixel takes its coverage from the distance at its centre, which gives
smooth edges without supersampling. Only +, -, *, / and sqrt touch floats,
and IEEE 754 rounds each of them exactly, so every machine writes the same
bytes from the same script.
"""

from math import sqrt


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def unit(x, y):
    """Direction (x, y) scaled to length 1."""
    n = sqrt(x * x + y * y)
    return (x / n, y / n)


def cross(ax, ay, bx, by):
    # Positive when b lies clockwise of a on screen (y grows downwards).
    return ax * by - ay * bx


class Shape:
    """Base of all shapes: distance() and bounds (x0, y0, x1, y1)."""

    bounds = (0.0, 0.0, 0.0, 0.0)

    def distance(self, x, y):
        raise NotImplementedError

    def bound_gap(self, x, y):
        """A lower bound of distance(x, y) from the bounding box alone; None
        inside the box, where the shape may be anywhere."""
        x0, y0, x1, y1 = self.bounds
        dx = x0 - x if x < x0 else x - x1 if x > x1 else 0.0
        dy = y0 - y if y < y0 else y - y1 if y > y1 else 0.0
        gap = dx if dx > dy else dy
        return gap if gap > 0.0 else None


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bounds = (cx - r, cy - r, cx + r, cy + r)

    def distance(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return sqrt(dx * dx + dy * dy) - self.r


class Capsule(Shape):
    """A straight stroke from a to b with round caps, half as wide as hw."""

    def __init__(self, ax, ay, bx, by, hw):
        self.ax, self.ay, self.hw = ax, ay, hw
        self.ex, self.ey = bx - ax, by - ay
        self.ee = self.ex * self.ex + self.ey * self.ey
        self.bounds = (min(ax, bx) - hw, min(ay, by) - hw, max(ax, bx) + hw, max(ay, by) + hw)

    def distance(self, x, y):
        px, py = x - self.ax, y - self.ay
        t = 0.0 if self.ee == 0.0 else clamp01((px * self.ex + py * self.ey) / self.ee)
        dx, dy = px - t * self.ex, py - t * self.ey
        return sqrt(dx * dx + dy * dy) - self.hw


class Arc(Shape):
    """A stroke along a circle, from direction u0 clockwise to u1, round caps.

    u0 == u1 gives the whole ring.
    """

    def __init__(self, cx, cy, r, u0, u1, hw):
        self.cx, self.cy, self.r, self.hw = cx, cy, r, hw
        self.u0, self.u1 = u0, u1
        c = cross(u0[0], u0[1], u1[0], u1[1])
        d = u0[0] * u1[0] + u0[1] * u1[1]
        if c == 0.0 and d > 0.0:
            self.kind = "ring"
        elif c > 0.0:
            self.kind = "small"
        elif c == 0.0:
            self.kind = "half"
        else:
            self.kind = "large"
        self.e0 = (cx + r * u0[0], cy + r * u0[1])
        self.e1 = (cx + r * u1[0], cy + r * u1[1])
        e = r + hw
        self.bounds = (cx - e, cy - e, cx + e, cy + e)

    def _in_sector(self, vx, vy):
        u0, u1 = self.u0, self.u1
        if self.kind == "ring":
            return True
        a = cross(u0[0], u0[1], vx, vy)
        b = cross(vx, vy, u1[0], u1[1])
        if self.kind == "small":
            return a >= 0.0 and b >= 0.0
        if self.kind == "half":
            return a >= 0.0
        return not (cross(u1[0], u1[1], vx, vy) > 0.0 and cross(vx, vy, u0[0], u0[1]) > 0.0)

    def distance(self, x, y):
        vx, vy = x - self.cx, y - self.cy
        if self._in_sector(vx, vy):
            d = sqrt(vx * vx + vy * vy) - self.r
            return (d if d > 0.0 else -d) - self.hw
        best = None
        for ex, ey in (self.e0, self.e1):
            dx, dy = x - ex, y - ey
            d = sqrt(dx * dx + dy * dy)
            best = d if best is None or d < best else best
        return best - self.hw


class RoundRect(Shape):
    def __init__(self, x0, y0, x1, y1, r):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.hx, self.hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
        self.r = r
        self.bounds = (x0, y0, x1, y1)

    def distance(self, x, y):
        qx = (x - self.cx if x > self.cx else self.cx - x) - self.hx
        qy = (y - self.cy if y > self.cy else self.cy - y) - self.hy
        ox, oy = max(qx, 0.0), max(qy, 0.0)
        return sqrt(ox * ox + oy * oy) + min(max(qx, qy), 0.0) - self.r


class Droplet(Shape):
    """A drop: a round belly of radius r1 around (cx, cy) tapering upwards
    over the height h to a tip rounded with r2."""

    def __init__(self, cx, cy, r1, r2, h):
        self.cx, self.cy, self.r1, self.r2, self.h = cx, cy, r1, r2, h
        self.b = (r1 - r2) / h
        self.a = sqrt(1.0 - self.b * self.b)
        self.bounds = (cx - r1, cy - h - r2, cx + r1, cy + r1)

    def distance(self, x, y):
        px = x - self.cx
        px = px if px > 0.0 else -px
        py = self.cy - y
        a, b = self.a, self.b
        k = -b * px + a * py
        if k < 0.0:
            return sqrt(px * px + py * py) - self.r1
        if k > a * self.h:
            dy = py - self.h
            return sqrt(px * px + dy * dy) - self.r2
        return a * px + b * py - self.r1


class Union(Shape):
    def __init__(self, *parts):
        self.parts = parts
        self.bounds = (
            min(p.bounds[0] for p in parts),
            min(p.bounds[1] for p in parts),
            max(p.bounds[2] for p in parts),
            max(p.bounds[3] for p in parts),
        )

    def distance(self, x, y):
        best = None
        for p in self.parts:
            if best is not None:
                gap = p.bound_gap(x, y)
                if gap is not None and gap >= best:
                    continue
            d = p.distance(x, y)
            if best is None or d < best:
                best = d
        return best


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bounds = (
            max(a.bounds[0], b.bounds[0]),
            max(a.bounds[1], b.bounds[1]),
            min(a.bounds[2], b.bounds[2]),
            min(a.bounds[3], b.bounds[3]),
        )

    def distance(self, x, y):
        return max(self.a.distance(x, y), self.b.distance(x, y))


class Subtract(Shape):
    """a with b cut out of it."""

    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bounds = a.bounds

    def distance(self, x, y):
        return max(self.a.distance(x, y), -self.b.distance(x, y))


class Offset(Shape):
    """The shape grown by d (shrunk when d is negative)."""

    def __init__(self, shape, d):
        self.shape, self.d = shape, d
        x0, y0, x1, y1 = shape.bounds
        self.bounds = (x0 - d, y0 - d, x1 + d, y1 + d)

    def distance(self, x, y):
        return self.shape.distance(x, y) - self.d


class Moved(Shape):
    def __init__(self, shape, dx, dy):
        self.shape, self.dx, self.dy = shape, dx, dy
        x0, y0, x1, y1 = shape.bounds
        self.bounds = (x0 + dx, y0 + dy, x1 + dx, y1 + dy)

    def distance(self, x, y):
        return self.shape.distance(x - self.dx, y - self.dy)


def colour(hex_rgb, alpha=1.0):
    """'#rrggbb' as (r, g, b, a) in 0..1."""
    v = int(hex_rgb.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255, alpha)


class Solid:
    def __init__(self, rgba):
        self.rgba = rgba

    def at(self, x, y):
        return self.rgba


def _mix(stops, t):
    t = clamp01(t)
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            f = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
            return tuple(a + (b - a) * f for a, b in zip(c0, c1))
    return stops[-1][1]


class Linear:
    """Colour stops [(t, rgba)] along the line from p0 (t = 0) to p1 (t = 1)."""

    def __init__(self, p0, p1, stops):
        self.x0, self.y0 = p0
        self.dx, self.dy = p1[0] - p0[0], p1[1] - p0[1]
        self.dd = self.dx * self.dx + self.dy * self.dy
        self.stops = stops

    def at(self, x, y):
        return _mix(self.stops, ((x - self.x0) * self.dx + (y - self.y0) * self.dy) / self.dd)


class Canvas:
    """Premultiplied RGBA in floats; one artwork unit is `scale` pixels."""

    def __init__(self, width, height, scale=1.0):
        self.width, self.height, self.scale = width, height, scale
        self.data = [0.0] * (width * height * 4)

    def fill(self, shape, paint, opacity=1.0, antialias=True):
        s = self.scale
        x0, y0, x1, y1 = shape.bounds
        px0 = max(0, int(x0 * s) - 1)
        py0 = max(0, int(y0 * s) - 1)
        px1 = min(self.width, int(x1 * s) + 2)
        py1 = min(self.height, int(y1 * s) + 2)
        data = self.data
        for py in range(py0, py1):
            y = (py + 0.5) / s
            row = py * self.width
            for px in range(px0, px1):
                x = (px + 0.5) / s
                d = shape.distance(x, y) * s
                if antialias:
                    cover = 0.5 - d
                    if cover <= 0.0:
                        continue
                    if cover > 1.0:
                        cover = 1.0
                elif d > 0.0:
                    continue
                else:
                    cover = 1.0
                r, g, b, a = paint.at(x, y)
                a = a * cover * opacity
                if a <= 0.0:
                    continue
                i = (row + px) * 4
                keep = 1.0 - a
                data[i] = r * a + data[i] * keep
                data[i + 1] = g * a + data[i + 1] * keep
                data[i + 2] = b * a + data[i + 2] * keep
                data[i + 3] = a + data[i + 3] * keep

    def rgba8(self):
        """Rows top to bottom of straight (not premultiplied) 8-bit RGBA."""
        out = bytearray(self.width * self.height * 4)
        data = self.data
        for i in range(0, len(data), 4):
            a = data[i + 3]
            a8 = int(clamp01(a) * 255.0 + 0.5)
            if a8 == 0:
                continue
            for k in range(3):
                out[i + k] = int(clamp01(data[i + k] / a) * 255.0 + 0.5)
            out[i + 3] = a8
        return bytes(out)
