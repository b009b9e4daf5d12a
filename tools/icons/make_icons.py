#!/usr/bin/env python3
"""Makes the desktop icon of the game at the usual sizes (dist/icons/NxN/mergedig.png).

Standard library only. The icon is a stack of flat shapes painted back to front
(a rounded tile of sky, a grassy rim, the layered pit, a gold coin and a pickaxe),
each a coverage function over the unit square, supersampled per pixel so the
edges stay smooth at 16 px as well as at 512 px.

    python3 tools/icons/make_icons.py [output-folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sprites"))
from make_sprites import png  # noqa: E402  (the one PNG writer of the content tools)

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(ax, ay, bx, by, half):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half
    return inside


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def pick_head(tx, ty, dx, dy, radius, half_width, reach):
    """The curved iron head of a pickaxe at the handle's top (tx, ty); (dx, dy) points up the
    handle. The head is the part of a ring around a centre down the handle that lies within
    reach of the top, so both blades bend back toward the handle like a real pick."""
    cx, cy = tx - dx * radius, ty - dy * radius

    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        near = math.hypot(x - tx, y - ty)
        # the blades thin toward their points
        width = half_width * max(0.25, 1.0 - near / reach)
        return abs(d - radius) <= width and near <= reach
    return inside


TILE = rounded_rect(0.04, 0.04, 0.96, 0.96, 0.2)


def layer(y0, y1):
    return both(TILE, lambda x, y: y0 <= y < y1)


# Back to front: (coverage, colour). Coordinates in the unit square, y down.
SHAPES = [
    (TILE, rgb("#8fd3f4")),                       # sky
    (both(TILE, lambda x, y: y >= 0.40), rgb("#5fbf4a")),   # grass rim
    (layer(0.47, 0.62), rgb("#b9804a")),          # loam
    (layer(0.62, 0.77), rgb("#9a623a")),          # clay
    (layer(0.77, 1.0), rgb("#6e5a55")),           # slate
    (both(TILE, lambda x, y: abs(y - 0.62) < 0.012 or abs(y - 0.77) < 0.012), rgb("#4a3428")),
    # brick joints in each layer
    (both(layer(0.47, 1.0), lambda x, y: min(abs((x + (0.09 if int((y - 0.47) / 0.15) % 2 else 0.0)) % 0.18 - 0.09), 1) < 0.008 and (y - 0.47) % 0.15 > 0.012), rgb("#4a3428")),
    # gold nuggets in the clay and the slate
    (disc(0.72, 0.69, 0.035), rgb("#ffcb2e")),
    (disc(0.52, 0.86, 0.03), rgb("#ffcb2e")),
    (disc(0.82, 0.88, 0.025), rgb("#ffcb2e")),
    # the pickaxe: a wooden handle and an iron head, leaning over the pit
    (segment(0.30, 0.88, 0.68, 0.30, 0.04), rgb("#8a5a2b")),
    (pick_head(0.68, 0.30, 0.548, -0.836, 0.42, 0.05, 0.26), rgb("#c9ced6")),
    (disc(0.68, 0.30, 0.045), rgb("#7d838c")),
    # a gold coin with a darker rim and a bright face
    (disc(0.30, 0.30, 0.17), rgb("#c98a12")),
    (disc(0.30, 0.30, 0.135), rgb("#ffcb2e")),
    (segment(0.30, 0.22, 0.30, 0.38, 0.03), rgb("#e8a514")),
    (disc(0.25, 0.25, 0.035), rgb("#fff2b0")),
]


def render(size):
    samples = 8 if size <= 32 else 4 if size <= 128 else 2
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    colour = None
                    for inside, c in reversed(SHAPES):
                        if inside(x, y):
                            colour = c
                            break
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1.0
            n = samples * samples
            if a > 0:
                row += [round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / n)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "dist", "icons")
    for size in SIZES:
        folder = os.path.join(out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        png(os.path.join(folder, "mergedig.png"), size, size, render(size))


if __name__ == "__main__":
    main()
