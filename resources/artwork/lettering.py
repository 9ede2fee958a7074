"""The word "Dravomat" in a rounded geometric hand, built from strokes.

Our own letter shapes, so the banner depends on no installed font. Each
glyph function takes the pen position and returns its strokes and advance.
Metrics: baseline `base`, x-height `xh`, cap height `cap`, stroke half-width
`hw`; strokes are centre lines, inset by hw so the outer edges meet the
metrics.
"""

from raster import Arc, Capsule, Union, unit

UP, DOWN, LEFT, RIGHT = (0.0, -1.0), (0.0, 1.0), (-1.0, 0.0), (1.0, 0.0)


class Metrics:
    def __init__(self, base, xh, cap, hw):
        self.base, self.xh, self.cap, self.hw = base, xh, cap, hw

    @property
    def bottom(self):
        return self.base - self.hw

    @property
    def x_top(self):
        return self.base - self.xh + self.hw


def glyph_D(x, m):
    hw, top, bottom = m.hw, m.base - m.cap + m.hw, m.bottom
    r = (bottom - top) / 2
    stem = x + hw
    bowl = stem + 0.2 * m.cap
    strokes = [
        Capsule(stem, top, stem, bottom, hw),
        Capsule(stem, top, bowl, top, hw),
        Capsule(stem, bottom, bowl, bottom, hw),
        Arc(bowl, top + r, r, UP, DOWN, hw),
    ]
    return strokes, bowl + r + hw - x


def glyph_r(x, m):
    hw = m.hw
    r = 0.36 * m.xh
    stem = x + hw
    strokes = [
        Capsule(stem, m.x_top + r, stem, m.bottom, hw),
        Arc(stem + r, m.x_top + r, r, LEFT, unit(7, -24), hw),
    ]
    return strokes, stem + r + 0.28 * r + hw - x


def _bowl(x, m):
    r = m.xh / 2 - m.hw
    return Arc(x + m.xh / 2, m.base - m.xh / 2, r, RIGHT, RIGHT, m.hw)


def glyph_a(x, m):
    stem = x + m.xh - m.hw
    return [_bowl(x, m), Capsule(stem, m.x_top, stem, m.bottom, m.hw)], m.xh


def glyph_o(x, m):
    return [_bowl(x, m)], m.xh


def glyph_v(x, m):
    hw, w = m.hw, 0.92 * m.xh
    mid = x + w / 2
    strokes = [
        Capsule(x + hw, m.x_top, mid, m.bottom, hw),
        Capsule(mid, m.bottom, x + w - hw, m.x_top, hw),
    ]
    return strokes, w


def glyph_m(x, m):
    hw = m.hw
    r = 0.27 * m.xh
    stem = x + hw
    arch_y = m.x_top + r
    strokes = [Capsule(stem, m.x_top + r, stem, m.bottom, hw)]
    for i in range(2):
        cx = stem + (2 * i + 1) * r
        strokes.append(Arc(cx, arch_y, r, LEFT, RIGHT, hw))
        strokes.append(Capsule(cx + r, arch_y, cx + r, m.bottom, hw))
    return strokes, stem + 4 * r + hw - x


def glyph_t(x, m):
    hw = m.hw
    stem = x + 0.45 * m.xh / 2 + hw / 2
    top = m.base - 0.86 * m.cap + hw
    strokes = [
        Capsule(stem, top, stem, m.bottom, hw),
        Capsule(x + hw, m.x_top, x + 0.5 * m.xh - hw / 2, m.x_top, hw),
    ]
    return strokes, 0.5 * m.xh + hw / 2


GLYPHS = {"D": glyph_D, "r": glyph_r, "a": glyph_a, "o": glyph_o, "v": glyph_v, "m": glyph_m, "t": glyph_t}

# Extra space between letter pairs, in x-heights, where round and slanted
# shapes would otherwise look too far apart or too close.
KERNING = {"Dr": 0.02, "ra": -0.06, "av": -0.04, "vo": -0.04, "om": 0.0, "ma": 0.0, "at": -0.02}


def word(text, x, m, tracking=0.16):
    """The strokes of text as one shape, and the pen position after it."""
    strokes = []
    for i, ch in enumerate(text):
        parts, advance = GLYPHS[ch](x, m)
        strokes += parts
        x += advance
        if i + 1 < len(text):
            x += (tracking + KERNING.get(text[i:i + 2], 0.0)) * m.xh
    return Union(*strokes), x
