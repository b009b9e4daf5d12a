#!/usr/bin/env python3
"""Makes the generic UI sprites in assets/Sprites/ (white shapes to be tinted).

Standard library only. Each sprite is a coverage function over the unit
square, supersampled 4 x 4 per pixel, written as an RGBA PNG with white colour
and the coverage as alpha. Sprites.json gets the 9-slice borders.

    python3 tools/sprites/make_sprites.py [output-folder]
"""
import json
import math
import os
import struct
import sys
import zlib

SAMPLES = 4


def png(path, width, height, rgba_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def render(width, height, inside):
    """inside(x, y) -> bool with x, y in pixels, y down from the top row."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                        hits += 1
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            row += [255, 255, 255, alpha]
        rows.append(row)
    return rows


def soft_disc(size):
    """A round shadow: opaque in the middle, fading smoothly to nothing at the rim."""
    r = size / 2

    def alpha(x, y):
        d = min(1.0, math.hypot(x - r, y - r) / r)
        t = 1.0 - d * d
        return t * t
    return alpha


def render_alpha(width, height, alpha):
    """alpha(x, y) -> 0..1 at pixel centres (smooth shapes need no supersampling)."""
    return [sum(([255, 255, 255, round(255 * alpha(px + 0.5, py + 0.5))] for px in range(width)), [])
            for py in range(height)]


def rounded_rect(size, radius):
    def inside(x, y):
        cx = min(max(x, radius), size - radius)
        cy = min(max(y, radius), size - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def disc(size):
    r = size / 2
    return lambda x, y: (x - r) ** 2 + (y - r) ** 2 <= r * r


def ring(size, thickness):
    r = size / 2
    return lambda x, y: (r - thickness) ** 2 <= (x - r) ** 2 + (y - r) ** 2 <= r * r


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def checkmark(size):
    s = size / 32.0
    a, b, c = (6 * s, 17 * s), (13 * s, 24 * s), (26 * s, 9 * s)
    half = 2.5 * s
    return lambda x, y: min(segment_distance(x, y, *a, *b), segment_distance(x, y, *b, *c)) <= half


SPRITES = {
    # name: (width, height, coverage, settings)
    "Square": (4, 4, lambda x, y: True, {}),
    "UISprite": (32, 32, rounded_rect(32, 10), {"border": [12, 12, 12, 12]}),
    "Circle": (64, 64, disc(64), {}),
    "Ring": (64, 64, ring(64, 8), {}),
    "Checkmark": (32, 32, checkmark(32), {}),
}

# Sprites whose alpha varies smoothly: name -> (width, height, alpha function).
SOFT_SPRITES = {
    # The contact shadow under characters, visitors and buildings (a flat quad in the world).
    "BlobShadow": (64, 64, soft_disc(64)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "Sprites")
    os.makedirs(out, exist_ok=True)
    settings = {}
    for name, (w, h, inside, extra) in SPRITES.items():
        png(os.path.join(out, name + ".png"), w, h, render(w, h, inside))
        if extra:
            settings[name] = extra
    for name, (w, h, alpha) in SOFT_SPRITES.items():
        png(os.path.join(out, name + ".png"), w, h, render_alpha(w, h, alpha))
    with open(os.path.join(out, "Sprites.json"), "w") as f:
        json.dump(settings, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
