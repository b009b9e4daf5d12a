#!/usr/bin/env python3
"""Makes the generic UI sprites in assets/Sprites/ (white shapes to be tinted).

Standard library only. Each sprite is a coverage function over the unit
square, supersampled 4 x 4 per pixel, written as an RGBA PNG with white colour
and the coverage as alpha. Sprites.json gets the 9-slice borders.

    python3 tools/sprites/make_sprites.py [output-folder [kit sprite names...]]

The UI kit (icons, panels, buttons; see "UI style" in docs/architecture.md)
is drawn in colour from signed-distance shapes.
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


# ---------------------------------------------------------------------------
# The UI kit: coloured icons, panels and buttons, drawn from signed distances.
# A shape is a function (x, y) -> distance in pixels (negative inside); a
# layer paints a colour with coverage clamp(0.5 - d) (one pixel of smoothing,
# so no supersampling is needed). Colours are "#rrggbb" or "#rrggbbaa".

def rgba(hex_colour):
    h = hex_colour.lstrip("#")
    if len(h) == 6:
        h += "ff"
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4, 6))


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def sd_capsule(ax, ay, bx, by, r):
    return lambda x, y: segment_distance(x, y, ax, ay, bx, by) - r


def sd_polygon(points, round_by=0.0):
    n = len(points)

    def d(x, y):
        best = min(segment_distance(x, y, *points[i], *points[(i + 1) % n]) for i in range(n))
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return (-best if inside else best) - round_by
    return d


def sd_union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def sd_cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def sd_intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def sd_grow(shape, by):
    return lambda x, y: shape(x, y) - by


def sd_ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2


def sd_gear(cx, cy, r_in, r_out, teeth, hole):
    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        # A rounded square wave round the rim makes the teeth.
        wave = 0.5 + 0.5 * max(-1.0, min(1.0, 2.6 * math.cos(a * teeth)))
        r = r_in + (r_out - r_in) * wave
        return max(math.hypot(x - cx, y - cy) - r, hole - math.hypot(x - cx, y - cy))
    return d


def paint(width, height, layers):
    """layers: [(shape, colour) or (shape, colour, softness)] painted in order over transparency."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            x, y = px + 0.5, py + 0.5
            r = g = b = a = 0.0
            for layer in layers:
                shape, colour = layer[0], rgba(layer[1])
                soft = layer[2] if len(layer) > 2 else 1.0
                cov = max(0.0, min(1.0, 0.5 - shape(x, y) / soft)) * colour[3]
                if cov <= 0.0:
                    continue
                # Straight-alpha "over".
                na = cov + a * (1.0 - cov)
                if na > 0:
                    r = (colour[0] * cov + r * a * (1.0 - cov)) / na
                    g = (colour[1] * cov + g * a * (1.0 - cov)) / na
                    b = (colour[2] * cov + b * a * (1.0 - cov)) / na
                a = na
            row += [round(255 * r), round(255 * g), round(255 * b), round(255 * a)]
        rows.append(row)
    return rows


OUTLINE = "#3a2614"   # the dark soft outline every icon and button shares
OUTLINE_W = 5.0


def outlined(shape, fills, width=OUTLINE_W):
    """A soft dark outline round `shape`, then the fills on top."""
    return [(sd_grow(shape, width), OUTLINE + "60", 3.0), (sd_grow(shape, width * 0.6), OUTLINE)] + fills


def icon_coin(s=128):
    c = s / 2
    body = sd_circle(c, c, 50)
    return outlined(body, [
        (body, "#d8901c"),
        (sd_circle(c, c - 3, 46), "#f6c334"),
        (sd_ring(c, c - 3, 34, 5), "#e0a021"),
        (sd_box(c, c - 3, 7, 20, 4), "#e0a021"),
        (sd_capsule(c - 24, c - 28, c - 10, c - 38, 5), "#fff2b0"),
    ])


def icon_diamond(s=128):
    pts = [(20, 48), (40, 24), (88, 24), (108, 48), (64, 108)]
    gem = sd_polygon(pts, 2)
    return outlined(gem, [
        (gem, "#2f9fe0"),
        (sd_polygon([(20, 48), (40, 24), (52, 48)], 0), "#7fd4ff"),
        (sd_polygon([(52, 48), (64, 24), (76, 48)], 0), "#b6ecff"),
        (sd_polygon([(76, 48), (88, 24), (108, 48)], 0), "#5cc0f5"),
        (sd_polygon([(20, 48), (108, 48), (64, 108)], 0), "#2583c8"),
        (sd_polygon([(52, 48), (76, 48), (64, 108)], 0), "#3aa6ea"),
        (sd_capsule(44, 34, 54, 30, 3), "#ffffff"),
    ])


def icon_video(s=128):
    body = sd_box(56, 64, 40, 30, 12)
    lens = sd_polygon([(96, 64), (118, 44), (118, 84)], 3)
    shape = sd_union(body, lens)
    return outlined(shape, [
        (shape, "#f2f2f2"),
        (sd_box(56, 74, 40, 20, 12), "#dcdcdc"),
        (sd_polygon([(46, 48), (46, 80), (72, 64)], 3), "#ff7a1a"),
    ])


def badge(colour, dark):
    disc_ = sd_circle(64, 64, 52)
    return outlined(disc_, [(disc_, dark), (sd_circle(64, 61, 48), colour)])


def icon_boost(s=128):
    arrow = sd_polygon([(64, 22), (98, 58), (76, 58), (76, 100), (52, 100), (52, 58), (30, 58)], 3)
    return badge("#ffb12e", "#d9831a") + [(sd_grow(arrow, 3), OUTLINE), (arrow, "#ffffff")]


def icon_speed(s=128):
    bolt = sd_polygon([(72, 18), (38, 70), (62, 70), (54, 110), (92, 54), (68, 54)], 2)
    return badge("#4aa8ff", "#2d78cc") + [(sd_grow(bolt, 3), OUTLINE), (bolt, "#ffe34d")]


def icon_auto(s=128):
    def arc(x, y):
        a = math.atan2(y - 64, x - 64)
        on = -2.6 < a < 2.2
        ring_d = abs(math.hypot(x - 64, y - 64) - 30) - 7
        return ring_d if on else max(ring_d, 8.0)
    a1 = math.radians(-150)
    hx, hy = 64 + 30 * math.cos(a1), 64 + 30 * math.sin(a1)
    head = sd_polygon([(hx - 18, hy + 4), (hx + 14, hy + 10), (hx + 2, hy - 22)], 2)
    shape = sd_union(arc, head)
    return badge("#b276f0", "#8452c6") + [(sd_grow(shape, 3), OUTLINE), (shape, "#ffffff")]


def icon_capacity(s=128):
    crate = sd_box(64, 72, 30, 26, 5)
    lid = sd_box(64, 42, 34, 8, 4)
    shape = sd_union(crate, lid)
    return badge("#3fcf9a", "#26a070") + [
        (sd_grow(shape, 3), OUTLINE), (crate, "#c98a4b"), (lid, "#e0a463"),
        (sd_box(64, 72, 4, 22, 1), "#a86c34"), (sd_box(64, 70, 22, 3, 1), "#a86c34")]


def icon_lock(s=128):
    shackle = sd_cut(sd_ring(64, 50, 24, 12), sd_box(64, 78, 40, 20))
    body = sd_box(64, 80, 38, 30, 8)
    shape = sd_union(shackle, body)
    return outlined(shape, [
        (shackle, "#b9c0cc"), (body, "#e8a93a"), (sd_box(64, 88, 38, 22, 8), "#d18b22"),
        (sd_circle(64, 76, 7), OUTLINE), (sd_box(64, 88, 3, 10, 2), OUTLINE)])


def icon_finger(s=128):
    index = sd_capsule(58, 20, 58, 70, 11)
    palm = sd_box(66, 84, 28, 26, 14)
    knuckles = sd_union(sd_capsule(74, 62, 74, 74, 9), sd_capsule(90, 66, 90, 78, 8))
    thumb = sd_capsule(34, 74, 48, 92, 9)
    shape = sd_union(index, palm, knuckles, thumb)
    return outlined(shape, [(shape, "#ffe0c2"), (sd_box(66, 98, 26, 12, 10), "#f5c9a0"),
                            (sd_capsule(52, 24, 52, 30, 3), "#ffffff")])


def icon_settings(s=128):
    gear = sd_gear(64, 64, 40, 54, 8, 16)
    return outlined(gear, [(gear, "#8d99ab"), (sd_cut(sd_circle(64, 61, 38), sd_circle(64, 64, 16)), "#b7c2d1")])


def icon_balls(s=128):
    a, b, c = sd_circle(42, 82, 26), sd_circle(86, 82, 26), sd_circle(64, 44, 26)
    shape = sd_union(a, b, c)
    return outlined(shape, [
        (a, "#ff6b5b"), (sd_capsule(34, 72, 38, 68, 4), "#ffd2cc"),
        (b, "#4cc3ff"), (sd_capsule(78, 72, 82, 68, 4), "#d2f1ff"),
        (c, "#ffd23f"), (sd_capsule(56, 34, 60, 30, 4), "#fff6cc")])


def icon_next_world(s=128):
    globe = sd_circle(56, 64, 42)
    land = sd_intersect(sd_union(sd_circle(40, 50, 16), sd_circle(70, 84, 14), sd_circle(76, 40, 9)), globe)
    arrow = sd_polygon([(82, 50), (110, 76), (82, 102), (82, 88), (62, 88), (62, 64), (82, 64)], 2)
    return outlined(sd_union(globe, arrow), [(globe, "#3b8fe0"), (land, "#5fcf5a"),
                                               (sd_grow(arrow, 3), OUTLINE), (arrow, "#ffffff")])


def icon_spawn(s=128):
    """A little digger's head (hard hat) with a plus: spawn one more."""
    head = sd_circle(56, 72, 34)
    hat = sd_intersect(sd_circle(56, 62, 38), sd_box(56, 40, 44, 24))
    brim = sd_box(56, 60, 44, 6, 3)
    plus = sd_union(sd_box(98, 92, 20, 7, 3), sd_box(98, 92, 7, 20, 3))
    shape = sd_union(head, hat, brim, plus)
    return outlined(shape, [(head, "#ffd9b0"), (hat, "#ffc21a"), (brim, "#e8a100"),
                            (sd_circle(44, 78, 4), OUTLINE), (sd_circle(68, 78, 4), OUTLINE),
                            (plus, "#5fd14a")])


def icon_merge(s=128):
    """Three small balls joined into a bigger one."""
    small = sd_union(sd_circle(26, 30, 15), sd_circle(64, 20, 15), sd_circle(102, 30, 15))
    big = sd_circle(64, 86, 30)
    arrows = sd_union(sd_capsule(34, 42, 50, 60, 5), sd_capsule(64, 38, 64, 54, 5), sd_capsule(94, 42, 78, 60, 5))
    shape = sd_union(small, big, arrows)
    return outlined(shape, [(small, "#7ad0ff"), (arrows, "#ffffff"), (big, "#ff8a3d"),
                            (sd_capsule(52, 74, 58, 70, 5), "#ffd2b0")])


def icon_income(s=128):
    """A stack of coins with an up arrow."""
    coins = [sd_box(50, y, 34, 9, 8) for y in (98, 82, 66)]
    arrow = sd_polygon([(94, 16), (116, 42), (102, 42), (102, 80), (86, 80), (86, 42), (72, 42)], 2)
    shape = sd_union(*coins, arrow)
    layers = outlined(shape, [])
    for c, y in zip(coins, (98, 82, 66)):
        layers += [(sd_grow(c, 2), OUTLINE), (c, "#d8901c"), (sd_box(50, y - 3, 31, 5, 5), "#f6c334")]
    return layers + [(sd_grow(arrow, 3), OUTLINE), (arrow, "#5fd14a")]


def panel(size=96, radius=30, fill="#fff7e6", rim="#f0dfbd"):
    body = sd_box(size / 2, size / 2, size / 2 - 8, size / 2 - 8, radius)
    inner = sd_box(size / 2, size / 2 + 3, size / 2 - 14, size / 2 - 14, radius - 6)
    return [(sd_grow(body, 6), OUTLINE + "50", 4.0), (sd_grow(body, 3), OUTLINE), (body, rim), (inner, fill)]


def big_button(top, bottom, lip, size=96, radius=28):
    """A friendly button: darker lip at the bottom, lighter top, a gloss line, the soft outline."""
    h = size / 2
    body = sd_box(h, h, h - 8, h - 8, radius)
    face = sd_box(h, h - 3, h - 12, h - 15, radius - 4)
    upper = sd_intersect(face, sd_box(h, 0, h, h - 3))
    gloss = sd_capsule(h - 20, 20, h + 20, 20, 3)
    return [(sd_grow(body, 6), OUTLINE + "50", 4.0), (sd_grow(body, 3), OUTLINE), (body, lip),
            (face, bottom), (upper, top), (gloss, "#ffffff70")]


def inset(size=96, radius=26):
    """A card laid into a panel: a soft tan rim, a lighter face, no outline of its own."""
    h = size / 2
    body = sd_box(h, h, h - 4, h - 4, radius)
    face = sd_box(h, h + 2, h - 9, h - 9, radius - 4)
    return [(sd_grow(body, 1), "#d9bf8e"), (body, "#e8d3a8"), (face, "#fbf1dc")]


def bar(size=48, radius=16):
    h = size / 2
    body = sd_box(h, h, h - 6, h - 6, radius)
    return [(sd_grow(body, 4), OUTLINE + "50", 3.0), (sd_grow(body, 2), OUTLINE), (body, "#ffffff")]


# Coloured sprites: name -> (width, height, layers, settings).
KIT = {
    "IconCoin": (128, 128, icon_coin, {}),
    "IconDiamond": (128, 128, icon_diamond, {}),
    "IconVideo": (128, 128, icon_video, {}),
    "IconBoost": (128, 128, icon_boost, {}),
    "IconSpeed": (128, 128, icon_speed, {}),
    "IconAuto": (128, 128, icon_auto, {}),
    "IconCapacity": (128, 128, icon_capacity, {}),
    "IconLock": (128, 128, icon_lock, {}),
    "IconFinger": (128, 128, icon_finger, {}),
    "IconSettings": (128, 128, icon_settings, {}),
    "IconBalls": (128, 128, icon_balls, {}),
    "IconNextWorld": (128, 128, icon_next_world, {}),
    "IconSpawn": (128, 128, icon_spawn, {}),
    "IconMerge": (128, 128, icon_merge, {}),
    "IconIncome": (128, 128, icon_income, {}),
    "Panel": (96, 96, lambda: panel(), {"border": [40, 40, 40, 40]}),
    "PanelDark": (96, 96, lambda: panel(fill="#4a3a5ccc", rim="#32264099"), {"border": [40, 40, 40, 40]}),
    "ButtonGreen": (96, 96, lambda: big_button("#8ee05a", "#6cc43c", "#3f8e25"), {"border": [40, 40, 40, 40]}),
    "ButtonBlue": (96, 96, lambda: big_button("#6cc4ff", "#43a2f0", "#2468b8"), {"border": [40, 40, 40, 40]}),
    "ButtonOrange": (96, 96, lambda: big_button("#ffbd4a", "#ff9a24", "#c8620f"), {"border": [40, 40, 40, 40]}),
    "ButtonGrey": (96, 96, lambda: big_button("#d6d6d6", "#bdbdbd", "#8a8a8a"), {"border": [40, 40, 40, 40]}),
    "PanelInset": (96, 96, lambda: inset(), {"border": [36, 36, 36, 36]}),
    "Bar": (48, 48, lambda: bar(), {"border": [22, 22, 22, 22]}),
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
    only = set(sys.argv[2:])
    for name, (w, h, layers, extra) in KIT.items():
        if only and name not in only:
            continue
        png(os.path.join(out, name + ".png"), w, h, paint(w, h, layers()))
        if extra:
            settings[name] = extra
    for name, (w, h, layers, extra) in KIT.items():
        if extra:
            settings[name] = extra
    with open(os.path.join(out, "Sprites.json"), "w") as f:
        json.dump(settings, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
