#!/usr/bin/env python3
"""Makes the world's models as prefabs in assets/Prefabs/ and their rows in
assets/Config/EntitiesConfig.json.

Standard library only. Every model is a tree of the host's primitive meshes
(rounded boxes and cylinders, spheres, capsules, cones, prisms, pyramids) in
a small toy style: three world looks (Meadow, Desert, Snow), the bricks of
each look's six layer groups, visitors, characters and material pieces.

    python3 tools/models/make_models.py [assets-folder]

Units are the world's: a brick is 1.9 x 0.4 x 1.9, a visitor about 1.5 tall.
Colours are sRGB hex. The output is deterministic (a fixed seed).
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------
# Building blocks

BRICK_W, BRICK_H = 1.9, 0.4
PIT_CELLS = 8
PIT = BRICK_W * PIT_CELLS  # 15.2
RECESS = 0.9  # the top layer's top face lies this far below the rim


def r3(v):
    return [round(float(x), 4) for x in v]


def obj(name, children=None, pos=None, rot=None, scale=None, components=None, active=None, layer=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    t = {}
    if pos is not None:
        t["position"] = r3(pos)
    if rot is not None:
        t["rotation"] = r3(rot)
    if scale is not None:
        t["scale"] = r3(scale)
    if t:
        o["transform"] = t
    o["components"] = list(components or [])
    if children:
        o["children"] = [c for c in children if c is not None]
    return o


def part(name, mesh, pos, scale, color, rot=None, active=None, **material):
    mr = {"type": "MeshRenderer", "color": color}
    mr.update(material)
    return obj(name, pos=pos, rot=rot, scale=scale, active=active,
               components=[{"type": "MeshFilter", "mesh": mesh}, mr])


def box(name, pos, size, color, rot=None, **m):
    return part(name, "RoundedBox", pos, size, color, rot, **m)


def sharp(name, pos, size, color, rot=None, **m):
    return part(name, "Box", pos, size, color, rot, **m)


def cyl(name, pos, radius, height, color, rot=None, **m):
    """A rounded cylinder standing on pos (pos is the centre of its bottom)."""
    p = [pos[0], pos[1] + height / 2, pos[2]]
    return part(name, "RoundedCylinder", p, [radius * 2, height / 2, radius * 2], color, rot, **m)


def ball(name, pos, diameter, color, **m):
    d = diameter if isinstance(diameter, (list, tuple)) else [diameter] * 3
    return part(name, "Sphere", pos, d, color, **m)


def cone(name, pos, radius, height, color, **m):
    """A cone standing on pos."""
    return part(name, "Cone", [pos[0], pos[1] + height / 2, pos[2]], [radius * 2, height, radius * 2], color, **m)


def prism(name, pos, size, color, rot=None, **m):
    """A roof: ridge along z, base centred on pos's height + size.y / 2."""
    return part(name, "Prism", [pos[0], pos[1] + size[1] / 2, pos[2]], size, color, rot, **m)


def pyramid(name, pos, size, color, rot=None, **m):
    return part(name, "Pyramid", [pos[0], pos[1] + size[1] / 2, pos[2]], size, color, rot, **m)


def shadow(size, pos=(0, 0.03, 0), alpha=0.42, name="BlobShadow"):
    """The soft round contact shadow: a flat disc facing up, on the layer "Shadow", which only the world's
    shadow projector draws (into its texture, cast onto the ground); see route_blob_shadows."""
    sz = size if isinstance(size, (list, tuple)) else [size, size]
    o = part(name, "Quad", pos, [sz[0], sz[1], 1], [0, 0, 0, alpha], rot=[90, 0, 0],
             texture="BlobShadow", lit=False, transparent=True, renderType="BlobShadow")
    o["layer"] = "Shadow"
    return o


def route_blob_shadows(o, actor=False):
    """What stands on a blob shadow (its parent's tree) goes to the layer "Actor", which the projected
    shade leaves alone, so a character is not darkened by the disc under its own feet."""
    kids = o.get("children", [])
    actor = actor or any(k.get("layer") == "Shadow" for k in kids)
    if actor and "layer" not in o:
        o["layer"] = "Actor"
    for k in kids:
        route_blob_shadows(k, actor)
    return o


def shadow_projector(centre_z, size):
    """The world's blob-shadow projector: straight down over the world, casting what the layer
    "Shadow" holds onto everything but actors."""
    return obj("ShadowProjector", pos=[0, 40, centre_z], rot=[90, 0, 0], components=[
        {"type": "Projector", "nearClipPlane": 0.1, "farClipPlane": 90, "ignoreLayers": ["Shadow", "Actor", "UI"],
         "color": [0.05, 0.04, 0.1, 0.6]},
        {"type": "ProjectionComponent", "mProjectorSize": size, "mRenderTexSize": 512,
         "mLayerCaster": ["Shadow"], "mLayerIgnoreReceiver": ["Shadow", "Actor", "UI"],
         "replaceshader": "BlobShadowCaster"}])


def shade(hexcolor, k):
    """hexcolor scaled by k (k > 1 lightens towards white)."""
    c = [int(hexcolor[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    if k <= 1:
        c = [x * k for x in c]
    else:
        c = [x + (1 - x) * (k - 1) for x in c]
    return "#" + "".join("%02x" % max(0, min(255, round(x * 255))) for x in c)


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def points(name, pts, pos=None, include_self=False, extra=None):
    comps = [{"type": "RandomPointComponent", "InCludeSelf": include_self}]
    return obj(name, pos=pos, components=comps,
               children=[obj("%s_%d" % (name, i), pos=p) for i, p in enumerate(pts)] + (extra or []))


# ---------------------------------------------------------------------------
# Looks

LOOKS = {
    1: {
        "name": "Meadow",
        "ground": "#7cc456", "ground2": "#70b84c", "path": "#e8cf9c", "soil": "#a67c4e", "wall": "#8f6a45",
        "rim": "#7a5a38", "sky": "#a9dcf5",
        "bricks": ["#5fae48", "#9b6b43", "#c5774f", "#d8b774", "#7d8794", "#9a9ca6"],
        "names": ["turf", "loam", "clay", "sandstone", "slate", "granite"],
    },
    2: {
        "name": "Desert",
        "ground": "#e9c27e", "ground2": "#deb06a", "path": "#f3dcaa", "soil": "#c98c4a", "wall": "#b07038",
        "rim": "#8f5a2c", "sky": "#f6dcae",
        "bricks": ["#dba65e", "#c98a4e", "#c0643a", "#9c3f30", "#5b5560", "#3a3048"],
        "names": ["sand", "sandstone", "terracotta", "red rock", "basalt", "obsidian"],
    },
    3: {
        "name": "Snow",
        "ground": "#eef3f8", "ground2": "#dde8f2", "path": "#b9c8d8", "soil": "#93a3b6", "wall": "#75869a",
        "rim": "#5d6c80", "sky": "#cfe3f5",
        "bricks": ["#cfe0ee", "#8ccbe8", "#8c7f78", "#5f82b0", "#4d5566", "#a98ae0"],
        "names": ["snow", "ice", "frozen soil", "blue stone", "dark slate", "crystal"],
    },
}

GOLD = "#ffc21a"
GOLD_DARK = "#d9901a"
WOOD = "#a0683a"
WOOD_DARK = "#7a4a26"

# ---------------------------------------------------------------------------
# Bricks


def crack_lines(stage, rng, color):
    """Grooves over the top face; each stage keeps the last one's and adds more."""
    lines = []
    paths = [
        [(-0.7, -0.5), (-0.2, -0.1), (0.1, -0.3), (0.6, 0.1)],
        [(0.5, 0.7), (0.2, 0.25), (0.35, -0.15)],
        [(-0.75, 0.55), (-0.35, 0.3), (-0.2, 0.7)],
        [(-0.1, -0.75), (0.0, -0.35), (0.4, -0.6)],
        [(0.75, -0.4), (0.35, -0.15), (-0.1, 0.3), (-0.6, 0.1)],
    ]
    used = paths[:[2, 3, 4][stage]]
    for pi, path in enumerate(used):
        for i in range(len(path) - 1):
            (x0, z0), (x1, z1) = path[i], path[i + 1]
            dx, dz = x1 - x0, z1 - z0
            length = math.hypot(dx, dz)
            ang = math.degrees(math.atan2(dx, dz))
            lines.append(sharp("crack_%d_%d" % (pi, i), [(x0 + x1) / 2, 0.004, (z0 + z1) / 2],
                               [0.05 + 0.01 * stage, 0.02, length + 0.05], color, rot=[0, ang, 0]))
    return lines


def brick_slab(name, color, variation=0.05):
    return box(name, [0, -BRICK_H / 2, 0], [BRICK_W, BRICK_H, BRICK_W], color, variation=variation, bevel=0.07)


# Gold nugget patterns on the top face: (x, z, size) in the brick's units.
ORE_PATTERNS = [
    [(0, 0, 0.5)],
    [(-0.45, -0.4, 0.42), (0.45, 0.4, 0.42)],
    [(-0.5, 0.45, 0.36), (0.05, -0.05, 0.44), (0.5, -0.5, 0.36)],
    [(-0.45, -0.45, 0.36), (0.45, -0.45, 0.36), (-0.45, 0.45, 0.36), (0.45, 0.45, 0.36)],
    [(0, 0, 0.42), (-0.55, 0, 0.3), (0.55, 0, 0.3), (0, -0.55, 0.3), (0, 0.55, 0.3)],
    [(-0.5, -0.2, 0.5), (0.35, 0.4, 0.34), (0.45, -0.5, 0.28)],
    [(-0.55, -0.55, 0.3), (-0.2, -0.15, 0.34), (0.15, 0.25, 0.38), (0.55, 0.6, 0.3), (0.55, -0.35, 0.26)],
]


def ore_variant(i):
    kids = []
    for j, (x, z, s) in enumerate(ORE_PATTERNS[i]):
        rot = [0, (i * 37 + j * 53) % 90, 0]
        kids.append(box("nugget_%d" % j, [x, 0.02, z], [s, 0.16, s * 0.85], GOLD, rot=rot, bevel=0.05))
        kids.append(ball("glint_%d" % j, [x - s * 0.18, 0.1, z - s * 0.15], s * 0.28, "#fff6c8", lit=False))
    return obj("ore_%d" % i, children=kids)


def brick(look, group):
    L = LOOKS[look]
    color = L["bricks"][group]
    dark = shade(color, 0.55)
    rng = random.Random(look * 100 + group)
    cracked = []
    for stage in range(3):
        c = shade(color, 1.0 - 0.05 * stage)
        if stage == 0:
            kids = [brick_slab("slab", c)]
        elif stage == 1:
            # Split in two along a gap.
            w = (BRICK_W - 0.07) / 2
            kids = [box("half_0", [-(w + 0.07) / 2, -BRICK_H / 2, 0], [w, BRICK_H, BRICK_W], c, variation=0.05, bevel=0.06),
                    box("half_1", [(w + 0.07) / 2, -BRICK_H / 2 - 0.02, 0], [w, BRICK_H, BRICK_W], c, rot=[0, 1.5, 0],
                        variation=0.05, bevel=0.06)]
        else:
            # Four pieces, one knocked lower and chipped.
            w = (BRICK_W - 0.1) / 2
            kids = []
            for q, (qx, qz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
                drop = [0.0, 0.03, 0.06, 0.1][q]
                shrink = 0.85 if q == 3 else 1.0
                kids.append(box("piece_%d" % q, [qx * (w + 0.1) / 2, -BRICK_H / 2 - drop, qz * (w + 0.1) / 2],
                                [w * shrink, BRICK_H, w * shrink], c, rot=[0, [0, 2, -3, 6][q], 0], variation=0.06, bevel=0.06))
        kids += crack_lines(stage, rng, dark)
        cracked.append(obj("stage_%d" % stage, children=kids))
    effect = obj("GoldSparkle", active=False, components=[particles_gold()])
    return obj("Brick_%d_%d" % (look, group), components=[{"type": "BrickBind"}], children=[
        obj("original", children=[brick_slab("slab", color)]),
        obj("cracked", components=[{"type": "RandomPointComponent", "InCludeSelf": False}], children=cracked),
        # On the undug blocks: the deeper layers lie in the pit's shade.
        part("Shadow", "Quad", [0, 0.006, 0], [BRICK_W, BRICK_W, 1], [0.05, 0.03, 0.08, 0.28], rot=[90, 0, 0],
             lit=False, transparent=True),
        obj("ore", components=[{"type": "RandomPointComponent", "InCludeSelf": False}],
            children=[ore_variant(i) for i in range(7)]),
        obj("GoldEffect", components=[{"type": "ShowEffectComponent", "ShowEffect": "GoldSparkle"}],
            children=[effect]),
    ])


def particles_gold():
    return {"type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": True,
            "startLifetime": [0.4, 0.8], "startSpeed": [1.5, 3.0], "startSize": [0.12, 0.25],
            "startColor": "#fff0a0", "startColorMax": "#ffc21a", "gravityModifier": 0.6,
            "bursts": [{"time": 0, "count": 14}], "shape": "Sphere", "shapeRadius": 0.3,
            "sizeOverLifetime": [[0, 1], [1, 0.2]], "maxParticles": 40}


# ---------------------------------------------------------------------------
# People


def person(name, suit, skin, hair, trousers, scale=1.0, hat=None, tool=None, extra=None, components=None,
           shoes="#4a3a30"):
    """Round head, capsule body, stubby arms and legs; pivots at hips and shoulders for the clips."""
    k = scale
    kids = [shadow(0.95 * k, pos=[0, 0.03, 0])]
    body = [
        part("Torso", "Capsule", [0, 0.0, 0], [0.5, 0.3, 0.38], suit),
        ball("Head", [0, 0.5, 0], 0.46, skin),
        ball("Hair", [0, 0.58, 0.04], [0.48, 0.34, 0.48], hair),
        sharp("EyeL", [-0.09, 0.52, -0.21], [0.06, 0.07, 0.04], "#202020", lit=False),
        sharp("EyeR", [0.09, 0.52, -0.21], [0.06, 0.07, 0.04], "#202020", lit=False),
        obj("ArmL", pos=[-0.3, 0.16, 0], children=[part("Arm", "Capsule", [0, -0.18, 0], [0.16, 0.16, 0.16], suit),
                                                    sharp("Hand", [0, -0.36, 0], [0.14, 0.14, 0.14], skin)]),
        obj("ArmR", pos=[0.3, 0.16, 0], children=[part("Arm", "Capsule", [0, -0.18, 0], [0.16, 0.16, 0.16], suit),
                                                   sharp("Hand", [0, -0.36, 0], [0.14, 0.14, 0.14], skin)] + (tool or [])),
    ]
    if hat:
        body += hat
    if extra:
        body += extra
    kids.append(obj("Body", pos=[0, 0.78, 0], children=body))
    kids.append(obj("LegL", pos=[-0.12, 0.5, 0], children=[
        part("Leg", "Capsule", [0, -0.2, 0], [0.18, 0.18, 0.18], trousers),
        sharp("Shoe", [0, -0.44, -0.04], [0.17, 0.1, 0.26], shoes)]))
    kids.append(obj("LegR", pos=[0.12, 0.5, 0], children=[
        part("Leg", "Capsule", [0, -0.2, 0], [0.18, 0.18, 0.18], trousers),
        sharp("Shoe", [0, -0.44, -0.04], [0.17, 0.1, 0.26], shoes)]))
    return obj(name, components=components or [], children=[obj("Model", scale=[k, k, k], rot=[0, 180, 0],
                                                                    children=kids)])


def walk_controller(name, step=1.0):
    """Idle (a breathing bob) and Walk (legs and arms swing, two steps a second at speed 1)."""
    swing = 32
    return {
        "name": name,
        "parameters": [{"name": "Speed", "type": "float", "default": 0}],
        "clips": [
            {"name": "Idle", "length": 2.0, "loop": True, "curves": [
                {"path": "Model/Body", "property": "position",
                 "keys": [[0, [0, 0, 0], "InOutSine"], [1.0, [0, 0.025, 0], "InOutSine"], [2.0, [0, 0, 0]]]}]},
            {"name": "Walk", "length": step, "loop": True, "curves": [
                {"path": "Model/LegL", "property": "rotation",
                 "keys": [[0, [swing, 0, 0], "InOutSine"], [step / 2, [-swing, 0, 0], "InOutSine"], [step, [swing, 0, 0]]]},
                {"path": "Model/LegR", "property": "rotation",
                 "keys": [[0, [-swing, 0, 0], "InOutSine"], [step / 2, [swing, 0, 0], "InOutSine"], [step, [-swing, 0, 0]]]},
                {"path": "Model/Body/ArmL", "property": "rotation",
                 "keys": [[0, [-swing, 0, 0], "InOutSine"], [step / 2, [swing, 0, 0], "InOutSine"], [step, [-swing, 0, 0]]]},
                {"path": "Model/Body/ArmR", "property": "rotation",
                 "keys": [[0, [swing, 0, 0], "InOutSine"], [step / 2, [-swing, 0, 0], "InOutSine"], [step, [swing, 0, 0]]]},
                {"path": "Model/Body", "property": "position",
                 "keys": [[0, [0, 0, 0], "OutSine"], [step / 4, [0, 0.05, 0], "InSine"], [step / 2, [0, 0, 0], "OutSine"],
                          [step * 0.75, [0, 0.05, 0], "InSine"], [step, [0, 0, 0]]]}]},
        ],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Idle", "to": "Walk", "hasExitTime": False,
             "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
            {"from": "Walk", "to": "Idle", "hasExitTime": False,
             "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
        ],
    }


HUMANS = [
    # suit, skin, hair, trousers, extra
    ("#e8574a", "#f2c7a0", "#5a3a22", "#3c5a8c", "cap"),
    ("#4aa3e8", "#c99670", "#1e1e24", "#5a4a3a", "bag"),
    ("#f2b13a", "#f7d6b8", "#c9792f", "#2f6e5a", "bun"),
    ("#9a5ad0", "#8a5a3c", "#2a1a14", "#404048", "scarf"),
]


def human(i):
    suit, skin, hair, trousers, extra = HUMANS[i]
    add = []
    if extra == "cap":
        add = [ball("Cap", [0, 0.66, 0.0], [0.5, 0.2, 0.5], "#2f4f8f"),
               box("Brim", [0, 0.63, -0.22], [0.36, 0.04, 0.22], "#2f4f8f", bevel=0.02)]
    elif extra == "bag":
        add = [box("Bag", [0, 0.02, 0.24], [0.34, 0.36, 0.16], "#8a5a32", bevel=0.05)]
    elif extra == "bun":
        add = [ball("Bun", [0, 0.78, 0.12], 0.22, hair)]
    elif extra == "scarf":
        add = [part("Scarf", "RoundedCylinder", [0, 0.26, 0], [0.42, 0.05, 0.42], "#e8e04a")]
    comps = [{"type": "HumanBind", "InitSpeed": 1.6},
             {"type": "NavAgent", "speed": 1.6, "radius": 0.35, "height": 1.5, "acceleration": 8},
             {"type": "Animator", "controller": walk_controller("Human")}]
    return person("Human%d" % (i + 1), suit, skin, hair, trousers, 1.0, extra=add, components=comps)


# Characters: suit, hat, tool and extras by level. Every level adds or swaps an extra, so the
# silhouette changes as well as the colour (tools: shovel 1-3, pickaxe 4-7, drill or hammer 8-10).
CHARACTERS = [
    ("#f2a33a", "#ffd23a", "shovel", []),
    ("#4a9ae8", "#ffd23a", "shovel", ["goggles"]),
    ("#5ac26a", "#f7f7f7", "shovel", ["backpack"]),
    ("#e85a5a", "#ffd23a", "pickaxe", ["lamp"]),
    ("#9a6ad8", "#f7f7f7", "pickaxe", ["lamp", "goggles"]),
    ("#3ac2c2", "#ff8a3a", "pickaxe", ["lamp", "backpack", "scarf"]),
    ("#d84a8a", "#ffd23a", "pickaxe", ["lamp", "cape"]),
    ("#5a6ae8", "#c0c8d8", "drill", ["lamp", "goggles", "tank"]),
    ("#2a2a38", "#ffc21a", "hammer", ["lamp", "cape", "pauldrons"]),
    ("#f7f7f7", "#ffc21a", "drill", ["crown", "cape", "goggles"]),
]


def tool(kind):
    handle = part("Handle", "Cylinder", [0, -0.38, -0.18], [0.06, 0.3, 0.06], WOOD, rot=[90, 0, 0])
    if kind == "shovel":
        head = box("Blade", [0, -0.38, -0.52], [0.22, 0.04, 0.24], "#b8c0c8", rot=[0, 0, 0])
    elif kind == "pickaxe":
        head = part("Pick", "Capsule", [0, -0.38, -0.48], [0.08, 0.3, 0.08], "#9aa4b0", rot=[0, 0, 90])
    elif kind == "drill":
        head = cone("Bit", [0, -0.38, -0.42], 0.1, 0.3, "#d0d4dc")
        head["transform"]["rotation"] = [-90, 0, 0]
        handle = box("Motor", [0, -0.38, -0.2], [0.2, 0.2, 0.34], "#e8c030", bevel=0.05)
    else:
        head = box("HammerHead", [0, -0.38, -0.46], [0.34, 0.16, 0.16], "#6a7078")
    return [obj("Tool", children=[handle, head])]


def particles(**kw):
    p = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "shape": "Sphere"}
    p.update(kw)
    return p


def spawn_flash(name, big=False):
    """A puff of pale smoke with sparkles: a character appears (or two merge into one)."""
    n = 1.4 if big else 1.0
    puff = particles(duration=0.5, startLifetime=[0.5, 0.8], startSpeed=[1.8 * n, 3.2 * n],
                     startSize=[0.45 * n, 0.8 * n], startColor="#ffffff", startColorMax="#e8f0ff",
                     gravityModifier=-0.1, bursts=[{"time": 0, "count": int(22 * n)}], shapeRadius=0.4,
                     sizeOverLifetime=[[0, 0.5], [0.3, 1], [1, 0.2]],
                     colorOverLifetime=[[0, [1, 1, 1, 0.95]], [0.6, [1, 1, 1, 0.7]], [1, [1, 1, 1, 0]]],
                     maxParticles=50, seed=11)
    sparks = particles(duration=0.6, startLifetime=[0.5, 0.9], startSpeed=[2.0 * n, 3.6 * n],
                       startSize=[0.1, 0.18], startColor="#fff2a0", startColorMax="#ffc21a",
                       gravityModifier=0.5, bursts=[{"time": 0.05, "count": int(14 * n)}], shapeRadius=0.2,
                       sizeOverLifetime=[[0, 1], [1, 0.1]], maxParticles=30, seed=12)
    return obj(name, pos=[0, 0.7, 0], components=[puff], children=[obj("Sparkles", components=[sparks])])


def dig_dust(color="#b89a78"):
    """Dust kicked up where the tool strikes, left in the world as the character moves."""
    return particles(duration=0.3, startLifetime=[0.35, 0.6], startSpeed=[0.8, 1.8], startSize=[0.14, 0.3],
                     startColor=color, startColorMax=shade(color, 1.25), gravityModifier=0.9,
                     bursts=[{"time": 0, "count": 10}], shape="Cone", shapeAngle=35, shapeRadius=0.15,
                     simulationSpace="World", sizeOverLifetime=[[0, 0.7], [0.4, 1], [1, 0]], maxParticles=40,
                     seed=13)


def walk_dust():
    return particles(duration=1.0, looping=True, playOnAwake=True, rateOverTime=5,
                     startLifetime=[0.3, 0.5], startSpeed=[0.2, 0.5], startSize=[0.1, 0.18],
                     startColor="#d8c8a8", startColorMax="#f0e6d0", gravityModifier=-0.05,
                     simulationSpace="World", shape="Sphere", shapeRadius=0.12,
                     sizeOverLifetime=[[0, 0.5], [1, 0]], maxParticles=12, seed=14)


def lift_cage(k):
    """The shaft box the character rides down in: a small wooden cage around it."""
    w, h = 1.05 * k, 1.55 * k
    # An open frame on top, so the rider shows from the camera above.
    kids = [box("Floor", [0, 0.04, 0], [w, 0.08, w], WOOD_DARK, bevel=0.03),
            box("TopF", [0, h, -(w / 2 - 0.04)], [w, 0.07, 0.08], WOOD, bevel=0.02),
            box("TopB", [0, h, w / 2 - 0.04], [w, 0.07, 0.08], WOOD, bevel=0.02),
            box("TopL", [-(w / 2 - 0.04), h, 0], [0.08, 0.07, w], WOOD, bevel=0.02),
            box("TopR", [w / 2 - 0.04, h, 0], [0.08, 0.07, w], WOOD, bevel=0.02),
            box("Hanger", [0, h, 0], [w, 0.06, 0.07], WOOD_DARK, bevel=0.02),
            part("Rope", "Cylinder", [0, h + 0.6, 0], [0.04, 0.6, 0.04], "#3a3028")]
    for px in (-1, 1):
        for pz in (-1, 1):
            kids.append(box("Post%d%d" % (px, pz), [px * (w / 2 - 0.04), h / 2, pz * (w / 2 - 0.04)],
                            [0.07, h, 0.07], WOOD, bevel=0.02))
    kids.append(box("RailBack", [0, 0.55 * k, w / 2 - 0.04], [w, 0.06, 0.05], WOOD, bevel=0.02))
    kids.append(box("RailL", [-(w / 2 - 0.04), 0.55 * k, 0], [0.05, 0.06, w], WOOD, bevel=0.02))
    kids.append(box("RailR", [w / 2 - 0.04, 0.55 * k, 0], [0.05, 0.06, w], WOOD, bevel=0.02))
    return obj("Box", active=False, children=kids)


CARRY_SLOTS = 8


def character(level):
    suit, hat, kind, extras = CHARACTERS[level - 1]
    k = 1.0 + 0.4 * (level - 1) / 9
    hat_parts = [ball("Hat", [0, 0.66, 0], [0.52, 0.3, 0.52], hat),
                 part("HatBrim", "RoundedCylinder", [0, 0.62, 0], [0.6, 0.02, 0.6], hat)]
    add = []
    for extra in extras:
        if extra == "goggles":
            add.append(box("Goggles", [0, 0.56, -0.2], [0.4, 0.1, 0.08], "#4ad0f0", bevel=0.03))
        elif extra == "backpack":
            add.append(box("Backpack", [0, 0.04, 0.25], [0.38, 0.4, 0.2], "#8a6a3a", bevel=0.06))
        elif extra == "lamp":
            add.append(ball("Lamp", [0, 0.72, -0.24], 0.14, "#fff4a0", lit=False))
        elif extra == "cape":
            add.append(box("Cape", [0, -0.05, 0.22], [0.5, 0.6, 0.05], "#c0303a" if level < 10 else "#7a2ad0",
                           bevel=0.02))
        elif extra == "scarf":
            add.append(part("Scarf", "RoundedCylinder", [0, 0.27, 0], [0.44, 0.06, 0.44], "#f0e040"))
        elif extra == "tank":
            add.append(cyl("Tank", [0, -0.2, 0.26], 0.13, 0.5, "#d0d8e0"))
        elif extra == "pauldrons":
            add += [ball("PauldronL", [-0.3, 0.2, 0], [0.26, 0.16, 0.26], "#c0c8d0"),
                    ball("PauldronR", [0.3, 0.2, 0], [0.26, 0.16, 0.26], "#c0c8d0")]
        elif extra == "crown":
            hat_parts = [part("Crown", "RoundedCylinder", [0, 0.76, 0], [0.36, 0.08, 0.36], GOLD)] + \
                [cone("Spike_%d" % i, [0.14 * math.cos(i * 1.2566), 0.84, 0.14 * math.sin(i * 1.2566)], 0.05, 0.14,
                      GOLD) for i in range(5)]
    # Carry slots up the back, bottom to top (in the model's facing: +z of the character is its front).
    slots = points("MaterialPoint", [[0, 0.55 * k + 0.2 * i * k, -0.36 * k] for i in range(CARRY_SLOTS)])
    bind = [
        obj("ShowEffect", components=[{"type": "ShowEffectComponent", "ShowEffect": "SpawnFlash"}],
            children=[spawn_flash("SpawnFlash", big=level >= 5)]),
        lift_cage(k),
        obj("MaterialParent", pos=[0, 0.55 * k, -0.36 * k]),
        slots,
        obj("DigEffect", pos=[0, 0.05, 0.75 * k], components=[dig_dust()]),
        obj("WalkObjs", active=False, children=[obj("Dust", pos=[0, 0.08, -0.1], components=[walk_dust()])]),
    ]
    root = person("Character_%d" % level, suit, "#f2c7a0", "#5a3a22", shade(suit, 0.6), k, hat=hat_parts,
                  tool=tool(kind), extra=add,
                  components=[{"type": "CharacterBind", "DiggingDistance": 1.2},
                              {"type": "Animator", "controller": character_controller()}])
    root["children"] += bind
    return root


def character_controller():
    """Idle, walk, dig (the "work" event on the frame of impact, once a second) and build (a throw)."""
    c = walk_controller("Character")
    c["parameters"] += [{"name": "IsBuild", "type": "bool"}, {"name": "IsWork", "type": "bool"}]
    impact = 0.55
    c["clips"] += [
        {"name": "Dig", "length": 1.0, "loop": True, "curves": [
            {"path": "Model/Body/ArmR", "property": "rotation",
             "keys": [[0, [30, 0, 0], "OutSine"], [0.42, [165, 0, 0], "InQuad"], [impact, [12, 0, 0], "OutSine"],
                      [1.0, [30, 0, 0]]]},
            {"path": "Model/Body/ArmL", "property": "rotation",
             "keys": [[0, [25, 0, 0], "OutSine"], [0.42, [140, 0, 0], "InQuad"], [impact, [18, 0, 0], "OutSine"],
                      [1.0, [25, 0, 0]]]},
            {"path": "Model/Body", "property": "rotation",
             "keys": [[0, [0, 0, 0], "OutSine"], [0.42, [10, 0, 0], "InQuad"], [impact, [-18, 0, 0], "OutSine"],
                      [1.0, [0, 0, 0]]]},
            {"path": "Model/Body", "property": "position",
             "keys": [[0, [0, 0, 0], "OutSine"], [0.42, [0, 0.05, 0], "InQuad"], [impact, [0, -0.06, 0], "OutSine"],
                      [1.0, [0, 0, 0]]]}],
         "events": [{"time": impact, "function": "OnAnimationEvent", "string": "work"}]},
        {"name": "Build", "length": 0.6, "loop": True, "curves": [
            {"path": "Model/Body/ArmR", "property": "rotation",
             "keys": [[0, [-35, 0, 0], "InOutSine"], [0.3, [150, 0, 0], "InOutSine"], [0.6, [-35, 0, 0]]]},
            {"path": "Model/Body/ArmL", "property": "rotation",
             "keys": [[0, [-30, 0, 0], "InOutSine"], [0.3, [140, 0, 0], "InOutSine"], [0.6, [-30, 0, 0]]]},
            {"path": "Model/Body", "property": "rotation",
             "keys": [[0, [8, 0, 0], "InOutSine"], [0.3, [-12, 0, 0], "InOutSine"], [0.6, [8, 0, 0]]]}]},
    ]
    c["states"] += [{"name": "Dig", "clip": "Dig"}, {"name": "Build", "clip": "Build"}]
    t = []
    for src in ("Idle", "Walk"):
        t.append({"from": src, "to": "Dig", "hasExitTime": False,
                  "conditions": [{"parameter": "IsWork", "mode": "If"}]})
        t.append({"from": src, "to": "Build", "hasExitTime": False,
                  "conditions": [{"parameter": "IsBuild", "mode": "If"}]})
    t += [
        {"from": "Dig", "to": "Idle", "hasExitTime": False, "conditions": [{"parameter": "IsWork", "mode": "IfNot"}]},
        {"from": "Build", "to": "Idle", "hasExitTime": False,
         "conditions": [{"parameter": "IsBuild", "mode": "IfNot"}]},
    ]
    c["transitions"] = t + c["transitions"]
    return c


def material_piece():
    """A small chunk; the code gives it the look of the brick it came from."""
    return obj("Material", components=[{"type": "MaterialBind"}],
               children=[box("Chunk", [0, 0.0, 0], [0.34, 0.26, 0.3], "#b48a5a", bevel=0.06, variation=0.08)])


# ---------------------------------------------------------------------------
# Buildings (a plot each; the look's theme, bigger and richer further back)


def windows(prefix, w, d, y, count, color="#6ab8e8", frame=None, facing=-1):
    out = []
    for i in range(count):
        x = -w / 2 + w * (i + 0.5) / count
        out.append(box("%s%d" % (prefix, i), [x, y, facing * d / 2], [0.4, 0.45, 0.08], color, bevel=0.02))
    return out


def house(body, roof, w, d, h, door="#7a4a26", chimney=True, roof_h=None):
    roof_h = roof_h or w * 0.45
    kids = [box("Walls", [0, h / 2, 0], [w, h, d], body, variation=0.04),
            prism("Roof", [0, h, 0], [w + 0.3, roof_h, d + 0.3], roof, rot=[0, 90, 0] if d > w else None),
            box("Door", [0, 0.45, -d / 2], [0.55, 0.9, 0.1], door, bevel=0.03)]
    kids += windows("Window", w, d, h * 0.62, max(1, int(w / 1.3)))
    if chimney:
        kids.append(box("Chimney", [w * 0.28, h + roof_h * 0.55, d * 0.15], [0.3, roof_h * 0.9, 0.3], "#9a8a80"))
    return kids


def tower(body, top, r, h, cap="cone"):
    kids = [cyl("Tower", [0, 0, 0], r, h, body)]
    if cap == "cone":
        kids.append(cone("Cap", [0, h, 0], r * 1.25, r * 1.6, top))
    elif cap == "dome":
        kids.append(ball("Dome", [0, h, 0], r * 2.0, top))
    kids.append(box("Door", [0, 0.45, -r], [0.5, 0.9, 0.12], WOOD_DARK, bevel=0.03))
    return kids


def meadow_building(i, s):
    if i == 0:  # cottage
        return house("#f2e2c0", "#d0584a", 2.6 * s, 2.2 * s, 1.6 * s)
    if i == 1:  # barn
        k = house("#c84a3a", "#6a4a3a", 3.0 * s, 2.4 * s, 2.0 * s, door="#f7f0e0", chimney=False)
        k.append(box("Loft", [0, 2.2 * s, -1.22 * s], [0.7, 0.6, 0.08], "#f7f0e0"))
        return k
    if i == 2:  # windmill
        k = [cyl("Tower", [0, 0, 0], 0.9 * s, 3.2 * s, "#f0ead8"), cone("Cap", [0, 3.2 * s, 0], 1.05 * s, 1.2 * s, "#8a5a3a"),
             box("Door", [0, 0.45, -0.9 * s], [0.5, 0.9, 0.12], WOOD_DARK)]
        hub = [0, 3.0 * s, -1.05 * s]
        k.append(ball("Hub", hub, 0.3, "#5a4030"))
        for b in range(4):
            a = b * 90 + 20
            k.append(box("Blade%d" % b, [hub[0] + math.sin(math.radians(a)) * 1.05 * s, hub[1] + math.cos(math.radians(a)) * 1.05 * s,
                                         hub[2] - 0.05], [0.35, 2.0 * s, 0.06], "#f7f2e6", rot=[0, 0, -a], bevel=0.02))
        return k
    if i == 3:  # well
        return [cyl("Wall", [0, 0, 0], 0.9 * s, 0.8, "#a8a8a8"), cyl("Water", [0, 0.5, 0], 0.72 * s, 0.32, "#3a8ad8"),
                box("PostL", [-0.8 * s, 0.9, 0], [0.14, 1.8, 0.14], WOOD), box("PostR", [0.8 * s, 0.9, 0], [0.14, 1.8, 0.14], WOOD),
                prism("Roof", [0, 1.75, 0], [2.2 * s, 0.8, 1.6 * s], "#c0503a", rot=[0, 90, 0])]
    if i == 4:  # bakery
        k = house("#f7d8a8", "#8a4a3a", 3.0 * s, 2.4 * s, 1.9 * s)
        k.append(prism("Awning", [0, 1.2, -1.35 * s], [2.6 * s, 0.3, 0.6], "#f06a6a", rot=[0, 90, 0]))
        k.append(ball("Bread", [0.9 * s, 0.3, -1.5 * s], [0.5, 0.3, 0.3], "#d89a4a"))
        return k
    if i == 5:  # workshop
        k = house("#a8b8c8", "#4a5a6a", 3.2 * s, 2.6 * s, 2.0 * s)
        k.append(cyl("Barrel", [1.9 * s, 0, -0.6], 0.35, 0.8, WOOD))
        k.append(box("Crate", [-1.9 * s, 0.3, -0.6], [0.6, 0.6, 0.6], "#c89a5a"))
        return k
    if i == 6:  # chapel
        k = house("#f7f4ec", "#4a6ab0", 2.6 * s, 3.4 * s, 2.2 * s, chimney=False, roof_h=1.6 * s)
        k.append(box("Steeple", [0, 2.2 * s + 1.0, -1.2 * s], [0.9, 2.0, 0.9], "#f7f4ec"))
        k.append(pyramid("Spire", [0, 2.2 * s + 2.0, -1.2 * s], [1.1, 1.6, 1.1], "#4a6ab0"))
        return k
    if i == 7:  # tower
        k = tower("#c8c0b0", "#b04a3a", 1.1 * s, 4.4 * s)
        for b in range(8):
            a = b * math.pi / 4
            k.append(box("Merlon%d" % b, [math.cos(a) * 1.1 * s, 4.4 * s + 0.15, math.sin(a) * 1.1 * s], [0.4, 0.4, 0.4], "#c8c0b0"))
        return k
    if i == 8:  # mill
        k = house("#d8c8a8", "#7a5a3a", 3.2 * s, 2.8 * s, 2.4 * s)
        k.append(part("Wheel", "RoundedCylinder", [1.75 * s, 1.2 * s, 0], [2.2 * s, 0.15, 2.2 * s], WOOD, rot=[0, 0, 90]))
        k.append(part("Axle", "RoundedCylinder", [1.75 * s, 1.2 * s, 0], [0.4, 0.3, 0.4], WOOD_DARK, rot=[0, 0, 90]))
        return k
    # town hall
    w, d, h = 4.2 * s, 3.0 * s, 2.6 * s
    k = [box("Walls", [0, h / 2, 0], [w, h, d], "#f2e8d0"),
         box("Steps", [0, 0.15, -d / 2 - 0.3], [w * 0.7, 0.3, 0.7], "#c8c0b0"),
         pyramid("Roof", [0, h, 0], [w + 0.3, 1.4 * s, d + 0.3], "#5a7ab0"),
         box("ClockTower", [0, h + 1.2 * s, 0], [1.2, 1.8 * s, 1.2], "#f2e8d0"),
         part("Clock", "RoundedCylinder", [0, h + 1.5 * s, -0.62], [0.8, 0.04, 0.8], "#fffbe8", rot=[90, 0, 0]),
         pyramid("TowerRoof", [0, h + 2.1 * s, 0], [1.5, 1.2, 1.5], "#5a7ab0")]
    for c in range(4):
        k.append(cyl("Column%d" % c, [-w * 0.3 + c * w * 0.2, 0, -d / 2 - 0.2], 0.16, h * 0.9, "#ffffff"))
    k += windows("Window", w, d, h * 0.6, 4)
    return k


def desert_building(i, s):
    sand = "#e8b878"
    if i == 0:  # tent
        return [pyramid("Tent", [0, 0, 0], [2.6 * s, 2.0 * s, 2.6 * s], "#f0e0c0"),
                pyramid("Stripe", [0, 0, -0.02], [1.0, 1.2 * s, 2.66 * s], "#d0584a"),
                box("Flap", [0, 0.45, -1.0 * s], [0.5, 0.9, 0.1], "#8a4a2a")]
    if i == 1:  # adobe hut
        k = [box("Walls", [0, 0.9 * s, 0], [2.6 * s, 1.8 * s, 2.4 * s], "#d89a62", bevel=0.18),
             box("Door", [0, 0.45, -1.2 * s], [0.55, 0.9, 0.1], "#6a3a1a")]
        for b in range(3):
            k.append(cyl("Beam%d" % b, [-0.8 * s + b * 0.8 * s, 1.5 * s, -1.25 * s], 0.07, 0.3, WOOD_DARK, rot=[90, 0, 0]))
        return k
    if i == 2:  # market stall
        k = [box("Counter", [0, 0.45, 0], [2.8 * s, 0.9, 1.4 * s], WOOD)]
        for px in (-1, 1):
            for pz in (-1, 1):
                k.append(box("Post%d%d" % (px, pz), [px * 1.3 * s, 1.1, pz * 0.65 * s], [0.12, 2.2, 0.12], WOOD_DARK))
        k.append(prism("Awning", [0, 2.2, 0], [3.0 * s, 0.5, 1.8 * s], "#e8504a"))
        for f in range(4):
            k.append(ball("Fruit%d" % f, [-0.9 * s + f * 0.6 * s, 1.0, -0.2], 0.35, ["#f0a030", "#e84a3a", "#8ac040", "#f0d040"][f]))
        return k
    if i == 3:  # water tower
        k = [cyl("Tank", [0, 2.4 * s, 0], 1.0 * s, 1.6 * s, "#b8c8d8"), cone("Lid", [0, 4.0 * s, 0], 1.1 * s, 0.7, "#7a8a9a")]
        for b in range(4):
            a = b * math.pi / 2 + math.pi / 4
            k.append(box("Leg%d" % b, [math.cos(a) * 0.75 * s, 1.2 * s, math.sin(a) * 0.75 * s], [0.16, 2.4 * s, 0.16], WOOD_DARK))
        return k
    if i == 4:  # granary
        return [cyl("SiloA", [-0.8 * s, 0, 0], 0.8 * s, 2.4 * s, "#e0b070"), cone("CapA", [-0.8 * s, 2.4 * s, 0], 0.95 * s, 1.0, "#b06a3a"),
                cyl("SiloB", [0.9 * s, 0, 0.2], 0.7 * s, 2.0 * s, "#d8a868"), cone("CapB", [0.9 * s, 2.0 * s, 0.2], 0.85 * s, 0.9, "#b06a3a")]
    if i == 5:  # bazaar
        k = [box("Hall", [0, 1.1 * s, 0], [3.4 * s, 2.2 * s, 2.8 * s], "#e8c890", bevel=0.12),
             ball("Dome", [0, 2.2 * s, 0], [2.0 * s, 1.6 * s, 2.0 * s], "#3a9ad0"),
             box("Arch", [0, 0.6, -1.42 * s], [1.0, 1.2, 0.1], "#7a4a2a")]
        k += windows("Window", 3.4 * s, 2.8 * s, 1.5 * s, 3, color="#2a6aa0")
        return k
    if i == 6:  # lighthouse
        k = [cyl("Base", [0, 0, 0], 1.0 * s, 0.8, "#c8b090")]
        for b in range(4):
            k.append(cyl("Band%d" % b, [0, 0.8 + b * 1.0 * s, 0], 0.8 * s - b * 0.06, 1.0 * s, "#f7f4ee" if b % 2 == 0 else "#d84a3a"))
        top = 0.8 + 4.0 * s
        k += [cyl("Lamp", [0, top, 0], 0.55 * s, 0.6, "#fff4a0", lit=False), cone("Cap", [0, top + 0.6, 0], 0.7 * s, 0.7, "#d84a3a")]
        return k
    if i == 7:  # temple
        k = [box("Step0", [0, 0.25, 0], [4.0 * s, 0.5, 3.4 * s], sand), box("Step1", [0, 0.65, 0], [3.4 * s, 0.3, 2.8 * s], sand),
             box("Cella", [0, 1.8 * s, 0.2], [2.4 * s, 2.0 * s, 2.0 * s], "#f0d8a8"),
             prism("Roof", [0, 2.8 * s, 0], [3.4 * s, 0.9, 3.0 * s], "#c89050", rot=[0, 90, 0])]
        for c in range(4):
            k.append(cyl("Column%d" % c, [-1.2 * s + c * 0.8 * s, 0.8, -1.2 * s], 0.17, 2.0 * s, "#fff0d0"))
        return k
    if i == 8:  # palace
        k = [box("Hall", [0, 1.3 * s, 0], [4.0 * s, 2.6 * s, 3.0 * s], "#f4e4c4"),
             ball("Dome", [0, 2.6 * s, 0], [2.2 * s, 2.0 * s, 2.2 * s], GOLD),
             cone("Finial", [0, 3.5 * s, 0], 0.15, 0.6, GOLD),
             box("Gate", [0, 0.7, -1.52 * s], [1.0, 1.4, 0.1], "#7a3a2a")]
        for mx in (-1, 1):
            k += [cyl("Minaret%d" % mx, [mx * 2.2 * s, 0, -1.2 * s], 0.3, 3.6 * s, "#f4e4c4"),
                  ball("MinaretTop%d" % mx, [mx * 2.2 * s, 3.6 * s, -1.2 * s], 0.7, "#3a9ad0")]
        return k
    # pyramid
    k = []
    for b in range(5):
        w = (4.8 - b * 0.9) * s
        k.append(box("Tier%d" % b, [0, 0.45 * s + b * 0.9 * s, 0], [w, 0.9 * s, w], shade("#e8c070", 1.0 - 0.03 * b), bevel=0.1))
    k.append(pyramid("Cap", [0, 4.5 * s, 0], [0.8 * s, 0.7 * s, 0.8 * s], GOLD))
    k.append(box("Door", [0, 0.5, -2.42 * s], [0.7, 1.0, 0.1], "#5a3a1a"))
    return k


def snow_building(i, s):
    snow = "#f7fbff"
    if i == 0:  # igloo
        return [ball("Dome", [0, 0, 0], [2.6 * s, 2.4 * s, 2.6 * s], "#eaf4fc"),
                part("Tunnel", "RoundedCylinder", [0, 0.35, -1.2 * s], [0.9, 0.45, 0.9], "#e0eef8", rot=[90, 0, 0]),
                ball("Entrance", [0, 0.35, -1.62 * s], [0.55, 0.6, 0.1], "#3a4a6a")]
    if i == 1:  # cabin
        k = house("#a0683a", "#f7fbff", 2.8 * s, 2.2 * s, 1.7 * s)
        for b in range(4):
            k.append(part("Log%d" % b, "RoundedCylinder", [0, 0.25 + b * 0.4 * s, -1.12 * s], [0.3, 1.45 * s, 0.3], WOOD_DARK, rot=[0, 0, 90]))
        return k
    if i == 2:  # sled shed
        k = house("#c85a4a", snow, 3.0 * s, 2.4 * s, 1.7 * s, chimney=False)
        k += [box("Sled", [1.9 * s, 0.2, -0.5], [0.7, 0.12, 1.4], "#d8a040"),
              box("RunnerL", [1.65 * s, 0.06, -0.5], [0.06, 0.06, 1.6], "#5a5a6a"),
              box("RunnerR", [2.15 * s, 0.06, -0.5], [0.06, 0.06, 1.6], "#5a5a6a")]
        return k
    if i == 3:  # ice tower
        k = tower("#a8dcf2", "#eaf6ff", 1.0 * s, 4.0 * s)
        k.append(ball("Crystal", [0, 4.0 * s + 1.9 * s, 0], 0.5, "#d8f4ff", lit=False))
        return k
    if i == 4:  # lodge
        k = house("#8a5a3a", snow, 3.8 * s, 2.8 * s, 2.2 * s, roof_h=1.5 * s)
        k.append(box("Porch", [0, 0.2, -1.7 * s], [2.4 * s, 0.4, 0.8], WOOD))
        return k
    if i == 5:  # observatory
        return [cyl("Drum", [0, 0, 0], 1.4 * s, 2.2 * s, "#e8eef4"), ball("Dome", [0, 2.2 * s, 0], [2.7 * s, 2.5 * s, 2.7 * s], "#8aa8c8"),
                box("Slit", [0, 3.0 * s, -0.9 * s], [0.5, 1.2 * s, 0.6], "#2a3448", rot=[-35, 0, 0]),
                part("Telescope", "RoundedCylinder", [0, 3.4 * s, -1.3 * s], [0.3, 0.7, 0.3], "#c8a040", rot=[-55, 0, 0]),
                box("Door", [0, 0.45, -1.4 * s], [0.55, 0.9, 0.12], WOOD_DARK)]
    if i == 6:  # clock tower
        h = 5.0 * s
        return [box("Shaft", [0, h / 2, 0], [1.6 * s, h, 1.6 * s], "#b8a898"),
                part("Clock", "RoundedCylinder", [0, h * 0.78, -0.82 * s], [1.1 * s, 0.04, 1.1 * s], "#fffbe8", rot=[90, 0, 0]),
                box("HandH", [0, h * 0.78 + 0.15, -0.88 * s], [0.08, 0.4, 0.04], "#202020"),
                pyramid("Roof", [0, h, 0], [2.0 * s, 1.6 * s, 2.0 * s], "#4a6a9a"),
                box("Door", [0, 0.5, -0.82 * s], [0.6, 1.0, 0.1], WOOD_DARK)]
    if i == 7:  # ski lift
        k = [box("Station", [0, 0.9, 0], [2.0 * s, 1.8, 1.8 * s], "#d85a4a"),
             prism("Roof", [0, 1.8, 0], [2.3 * s, 0.8, 2.1 * s], snow, rot=[0, 90, 0]),
             box("Pylon", [0, 2.2, 1.4 * s], [0.25, 4.4, 0.25], "#6a7080"),
             box("Arm", [0, 4.3, 1.4 * s], [2.0, 0.18, 0.18], "#6a7080"),
             part("Cable", "Cylinder", [0, 4.2, 0.5 * s], [0.05, 1.6 * s, 0.05], "#303038", rot=[90, 0, 0]),
             box("Chair", [0.8, 3.4, 0.6 * s], [0.6, 0.5, 0.4], "#f0c040")]
        return k
    if i == 8:  # church
        k = house("#f2eee8", "#5a6a8a", 2.8 * s, 3.8 * s, 2.4 * s, chimney=False, roof_h=1.7 * s)
        k.append(box("Steeple", [0, 2.4 * s + 1.2, -1.4 * s], [1.0, 2.4, 1.0], "#f2eee8"))
        k.append(pyramid("Spire", [0, 2.4 * s + 2.4, -1.4 * s], [1.2, 2.0, 1.2], "#5a6a8a"))
        k.append(box("Rose", [0, 2.0 * s, -1.92 * s], [0.6, 0.6, 0.06], "#e8a0c8"))
        return k
    # castle
    w = 4.4 * s
    k = [box("Keep", [0, 1.6 * s, 0], [w * 0.6, 3.2 * s, w * 0.6], "#c8ccd8"),
         box("Wall", [0, 0.8 * s, -w * 0.35], [w, 1.6 * s, 0.6], "#b8bcc8"),
         box("Gate", [0, 0.6, -w * 0.35 - 0.32], [1.0, 1.2, 0.06], WOOD_DARK),
         pyramid("KeepRoof", [0, 3.2 * s, 0], [w * 0.66, 1.4, w * 0.66], "#4a5a9a")]
    for tx in (-1, 1):
        for tz in (-1, 1):
            k += [cyl("Tower%d%d" % (tx, tz), [tx * w / 2, 0, tz * w * 0.35], 0.6 * s, 2.6 * s, "#d0d4e0"),
                  cone("Roof%d%d" % (tx, tz), [tx * w / 2, 2.6 * s, tz * w * 0.35], 0.75 * s, 1.2 * s, "#4a5a9a")]
    k.append(box("Flagpole", [0, 3.2 * s + 1.6, 0], [0.06, 1.2, 0.06], "#404040"))
    return k


BUILDERS = {1: meadow_building, 2: desert_building, 3: snow_building}


# ---------------------------------------------------------------------------
# Scenery


def tree(name, look, pos, s, rng):
    if look == 1:
        g = rng.choice(["#5aa84a", "#4e9a42", "#6ab852"])
        kids = [part("Trunk", "Cylinder", [0, 0.45 * s, 0], [0.3 * s, 0.45 * s, 0.3 * s], WOOD),
                ball("Crown", [0, 1.35 * s, 0], [1.35 * s, 1.25 * s, 1.35 * s], g, variation=0.08)]
    elif look == 2:
        if rng.random() < 0.5:  # cactus
            c = "#5a9a4a"
            kids = [cyl("Stem", [0, 0, 0], 0.22 * s, 1.6 * s, c),
                    cyl("ArmL", [-0.42 * s, 0.7 * s, 0], 0.13 * s, 0.55 * s, c),
                    box("ArmLBase", [-0.24 * s, 0.7 * s, 0], [0.4 * s, 0.2 * s, 0.2 * s], c),
                    cyl("ArmR", [0.4 * s, 0.9 * s, 0], 0.12 * s, 0.45 * s, c),
                    box("ArmRBase", [0.22 * s, 0.9 * s, 0], [0.36 * s, 0.18 * s, 0.18 * s], c)]
        else:  # palm
            kids = [part("Trunk", "Cylinder", [0, 1.0 * s, 0], [0.28 * s, 1.0 * s, 0.28 * s], "#b08050")]
            for b in range(5):
                a = b * 72 + rng.randint(0, 20)
                kids.append(box("Leaf%d" % b, [math.cos(math.radians(a)) * 0.55 * s, 2.0 * s, math.sin(math.radians(a)) * 0.55 * s],
                                [1.2 * s, 0.06, 0.32 * s], "#5aa04a", rot=[0, -a, -18], bevel=0.02))
    else:  # pine with snow
        kids = [part("Trunk", "Cylinder", [0, 0.25 * s, 0], [0.28 * s, 0.25 * s, 0.28 * s], WOOD_DARK),
                cone("Low", [0, 0.4 * s, 0], 0.8 * s, 1.1 * s, "#2f6a4a"),
                cone("Mid", [0, 1.0 * s, 0], 0.62 * s, 0.95 * s, "#357450"),
                cone("Top", [0, 1.55 * s, 0], 0.42 * s, 0.8 * s, "#3a7a56"),
                cone("Snow", [0, 1.95 * s, 0], 0.2 * s, 0.42 * s, "#f7fbff")]
    kids.insert(0, shadow(1.6 * s))
    return obj(name, pos=pos, rot=[0, rng.randint(0, 359), 0], children=kids,
               components=[{"type": "NavObstacle", "radius": 0.45 * s, "height": 2.0}])


def rock(name, look, pos, s, rng):
    c = {1: "#9aa0a8", 2: "#c08a5a", 3: "#8a9ab0"}[look]
    kids = [box("Stone", [0, 0.25 * s, 0], [1.0 * s, 0.5 * s, 0.8 * s], c, rot=[0, rng.randint(0, 90), 8], bevel=0.15, variation=0.08),
            box("Stone2", [0.45 * s, 0.15 * s, 0.3 * s], [0.5 * s, 0.3 * s, 0.45 * s], shade(c, 1.1), rot=[0, 30, 0], bevel=0.1)]
    if look == 3:
        kids.append(ball("Drift", [0, 0.45 * s, 0], [0.9 * s, 0.25 * s, 0.7 * s], "#f7fbff"))
    return obj(name, pos=pos, children=kids)


def flowers(name, pos, rng):
    kids = []
    for f in range(5):
        x, z = rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5)
        kids.append(sharp("Stem%d" % f, [x, 0.15, z], [0.04, 0.3, 0.04], "#4a8a3a"))
        kids.append(sharp("Bloom%d" % f, [x, 0.33, z], [0.16, 0.1, 0.16], rng.choice(["#f05a7a", "#f7e04a", "#ffffff", "#a070f0", "#f09040"]),
                          rot=[0, rng.randint(0, 90), 0], lit=False))
    return obj(name, pos=pos, children=kids)


def lamp(name, pos):
    return obj(name, pos=pos, children=[shadow(0.6), cyl("Post", [0, 0, 0], 0.07, 1.8, "#3a3a48"),
                                        ball("Light", [0, 1.9, 0], 0.35, "#fff0a8", lit=False),
                                        cone("Cap", [0, 2.02, 0], 0.25, 0.2, "#3a3a48")])


def fence_run(name, a, b, color):
    """Posts and two rails from a to b on the ground."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    ang = math.degrees(math.atan2(dx, dz))
    n = max(2, int(length / 1.6) + 1)
    kids = []
    for i in range(n):
        t = i / (n - 1)
        kids.append(sharp("Post%d" % i, [a[0] + dx * t, 0.35, a[1] + dz * t], [0.14, 0.7, 0.14], color))
    for r, y in enumerate((0.3, 0.55)):
        kids.append(sharp("Rail%d" % r, [a[0] + dx / 2, y, a[1] + dz / 2], [0.07, 0.1, length], shade(color, 1.1), rot=[0, ang, 0]))
    return obj(name, children=kids)


# ---------------------------------------------------------------------------
# The world

# Plots: two columns beside the street that runs up from the pit, later plots further back and bigger.
PLOT_ROWS = [12.2, 18.0, 24.0, 30.2, 36.6]
PLOT_X = 5.4


def plot_layout(i):
    row, side = i // 2, (-1 if i % 2 == 0 else 1)
    size = 4.0 + 0.3 * row
    return [side * (PLOT_X + 0.2 * row), 0.0, PLOT_ROWS[row]], size, 1.0 + 0.08 * row


EXTENT = {"Box": 0.5, "RoundedBox": 0.5, "Prism": 0.5, "Pyramid": 0.5, "Cone": 0.5, "Sphere": 0.5, "Quad": 0.5,
          "Cylinder": 1.0, "RoundedCylinder": 1.0, "Capsule": 1.0}


def model_height(parts):
    """The top of a model's parts (rotations ignored: a small overestimate at worst)."""
    top = 0.0
    for p in parts:
        t = p.get("transform", {})
        mesh = next((c["mesh"] for c in p["components"] if c["type"] == "MeshFilter"), "Box")
        sy = abs(t.get("scale", [1, 1, 1])[1]) * EXTENT[mesh]
        if t.get("rotation"):
            sy = max(abs(x) for x in t.get("scale", [1, 1, 1])) * EXTENT[mesh]
        top = max(top, t.get("position", [0, 0, 0])[1] + sy)
    return top


def dissolve_in(o, depth):
    """Marks every renderer under o (depth levels below the model) to dissolve in the model's space."""
    for c in o["components"]:
        if c["type"] == "MeshRenderer":
            c["dissolveSpace"] = "/".join([".."] * depth)
            c["floats"] = {"_DisappearOffset": 0.0}
    for k in o.get("children", []):
        dissolve_in(k, depth + 1)
    return o


def finished_look(look, parts, size):
    half = size / 2 - 0.25
    flag_col = ["#f04a4a", "#4a8af0", "#f0c040"][look - 1]
    return obj("Builded", children=[shadow(size * 0.95, alpha=0.38), obj("Model", children=parts),
                                    obj("Flag", pos=[half * 0.8, 0, -half * 0.8], children=[
                                        box("Pole", [0, 0.9, 0], [0.06, 1.8, 0.06], "#4a4a4a", bevel=0.02),
                                        box("Cloth", [0.25, 1.55, 0], [0.5, 0.32, 0.04], flag_col, bevel=0.02)])])


def build_model(look, i):
    """The finished building alone, at the origin: the new-floor screen's show-case model."""
    pos, size, s = plot_layout(i)
    return obj("Build_%d_%d" % (look, i), children=[obj("Building", active=False),
                                                    finished_look(look, BUILDERS[look](i, s), size)])


def plot(look, i):
    L = LOOKS[look]
    pos, size, s = plot_layout(i)
    rng = random.Random(look * 1000 + i)
    parts = BUILDERS[look](i, s)
    # Under construction: the same model revealed upward by the height dissolve. Every part carries the
    # dissolve threshold and measures it in the model's space, so the code that moves the threshold of
    # each part from the model's bottom to its top raises the whole building as one.
    top = max(4.0, 5.2 * s)
    dissolving = [dissolve_in(json.loads(json.dumps(p)), 1) for p in parts]
    half = size / 2 - 0.25
    scaffold = []
    for px in (-1, 1):
        for pz in (-1, 1):
            scaffold.append(box("Pole%d%d" % (px, pz), [px * half, top / 2, pz * half], [0.1, top, 0.1], "#c8a060", bevel=0.02))
    for b in range(3):
        y = 0.9 + b * (top - 1.0) / 2.5
        scaffold.append(box("PlankF%d" % b, [0, y, -half], [size - 0.4, 0.08, 0.3], "#d8b070", bevel=0.02))
        scaffold.append(box("PlankB%d" % b, [0, y, half], [size - 0.4, 0.08, 0.3], "#d8b070", bevel=0.02))
    building = obj("Building", children=[obj("Model", children=dissolving), obj("Scaffold", children=scaffold),
                                         shadow(size * 0.9, alpha=0.3)])
    finished = finished_look(look, parts, size)
    marker = [box("Pad", [0, 0.03, 0], [size, 0.06, size], shade(L["path"], 0.92), bevel=0.05, variation=0.03)]
    for c, (cx, cz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        marker.append(box("Corner%d" % c, [cx * (size / 2 - 0.15), 0.1, cz * (size / 2 - 0.15)], [0.3, 0.16, 0.3],
                          "#f7f2e8", bevel=0.04))
    progress = obj("BuildUI", pos=[0, top + 0.8, 0], rot=[40, 0, 0], layer="UI", components=[
        {"type": "RectTransform", "sizeDelta": [2.6, 0.45]},
        {"type": "Canvas", "renderMode": "WorldSpace"},
        # Turned to face the view when shown, so the bar never reads edge-on.
        {"type": "LookCamera", "isLookBack": True}], children=[
        # A light rounded frame round a warm mid-tone track, so an empty bar still reads as a gauge
        # (the kit's Bar sprite: its 22-pixel border is 0.2 world units here).
        obj("Back", layer="UI", components=[
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
            {"type": "Image", "color": "#fff4dc", "sprite": "Bar", "imageType": "Sliced", "pixelsPerUnitMultiplier": 110}]),
        obj("Track", layer="UI", components=[
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0.07, 0.07], "offsetMax": [-0.07, -0.07]},
            {"type": "Image", "color": "#9c8670", "sprite": "Bar", "imageType": "Sliced", "pixelsPerUnitMultiplier": 160}]),
        obj("Progress", layer="UI", components=[
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0.11, 0.11], "offsetMax": [-0.11, -0.11]},
            {"type": "Image", "color": "#62d85a", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.0}])])
    face = 0.0 if pos[0] < 0 else 0.0
    return obj("Plot%d" % i, pos=pos, rot=[0, face, 0], components=[
        {"type": "BuildBind", "ID": i, "Segments": 16, "Radius": round(size * 0.5 + 0.8, 2)}], children=[
        obj("Marker", children=marker),
        building, finished, progress,
        obj("BuildCharacterPos", pos=[0, 0, 0]),
        obj("Obstacle", components=[{"type": "NavObstacle", "radius": round(size * 0.45, 2), "height": 3.0}]),
    ])


def pit(look):
    L = LOOKS[look]
    depth = 40.0
    t = 1.0  # wall thickness
    x0, z0 = -PIT / 2, -PIT / 2
    wall = L["wall"]
    kids = []
    # Walls lining the hole, from the rim down past the deepest layer.
    kids.append(box("WallWest", [x0 - t / 2, -depth / 2, 0], [t, depth, PIT + 2 * t], wall, bevel=0.02))
    kids.append(box("WallEast", [-x0 + t / 2, -depth / 2, 0], [t, depth, PIT + 2 * t], wall, bevel=0.02))
    kids.append(box("WallSouth", [0, -depth / 2, z0 - t / 2], [PIT, depth, t], wall, bevel=0.02))
    kids.append(box("WallNorth", [0, -depth / 2, -z0 + t / 2], [PIT, depth, t], wall, bevel=0.02))
    # Strata bands on the inner faces: the look's group colours, darker the deeper.
    y = -RECESS
    for g, n in enumerate([1, 4, 4, 4, 4, 4]):
        h = n * BRICK_H
        c = shade(L["bricks"][g], 0.8)
        kids.append(sharp("StratumW%d" % g, [x0 - 0.01, y - h / 2, 0], [0.02, h, PIT], c))
        kids.append(sharp("StratumE%d" % g, [-x0 + 0.01, y - h / 2, 0], [0.02, h, PIT], c))
        kids.append(sharp("StratumN%d" % g, [0, y - h / 2, -z0 + 0.01], [PIT, h, 0.02], c))
        y -= h
    # The top soil between the rim and the first layer.
    soil = L["soil"]
    kids.append(sharp("SoilW", [x0 - 0.015, -RECESS / 2, 0], [0.02, RECESS, PIT], soil))
    kids.append(sharp("SoilE", [-x0 + 0.015, -RECESS / 2, 0], [0.02, RECESS, PIT], soil))
    kids.append(sharp("SoilN", [0, -RECESS / 2, -z0 + 0.015], [PIT, RECESS, 0.02], soil))
    # A curb around the opening.
    rim = L["rim"]
    w = 0.5
    kids += [box("CurbW", [x0 - w / 2, 0.1, 0], [w, 0.2, PIT + 2 * w], rim, bevel=0.06, variation=0.04),
             box("CurbE", [-x0 + w / 2, 0.1, 0], [w, 0.2, PIT + 2 * w], rim, bevel=0.06, variation=0.04),
             box("CurbS", [0, 0.1, z0 - w / 2], [PIT, 0.2, w], rim, bevel=0.06, variation=0.04),
             box("CurbN", [0, 0.1, -z0 + w / 2], [PIT, 0.2, w], rim, bevel=0.06, variation=0.04)]
    # The shadow's rim is the curb's top.
    return obj("Pit", pos=[0, 0.2, 0], components=[{"type": "HoleShadow", "size": [PIT, PIT], "softness": 0.3}],
               children=[dict(k, transform=dict(k.get("transform", {}), position=r3(
                   [k["transform"]["position"][0], k["transform"]["position"][1] - 0.2, k["transform"]["position"][2]])))
                   for k in kids])


def shaft():
    """A wooden headframe over the pit's back-left corner with a lift box hanging in it."""
    x, z = -PIT / 2 + 1.4, PIT / 2 - 0.9
    kids = []
    for px in (-1, 1):
        kids.append(box("Leg%d" % px, [x + px * 0.9, 1.6, z + 1.3], [0.22, 3.6, 0.22], WOOD, rot=[-20, 0, 0], bevel=0.04))
        kids.append(box("Rail%d" % px, [x + px * 0.9, -6.0, z + 0.75], [0.2, 14.0, 0.2], WOOD_DARK, bevel=0.04))
    kids += [box("Beam", [x, 3.2, z + 0.7], [2.2, 0.24, 0.3], WOOD, bevel=0.05),
             part("Wheel", "RoundedCylinder", [x, 3.45, z + 0.7], [0.9, 0.06, 0.9], WOOD_DARK, rot=[0, 0, 90]),
             part("Rope", "Cylinder", [x, 1.9, z + 0.4], [0.04, 1.2, 0.04], "#3a3028"),
             obj("Lift", pos=[x, 0.0, z + 0.4], children=[
                 box("Floor", [0, 0.05, 0], [1.3, 0.1, 1.1], WOOD_DARK, bevel=0.03),
                 box("SideL", [-0.62, 0.35, 0], [0.08, 0.6, 1.1], WOOD, bevel=0.02),
                 box("SideR", [0.62, 0.35, 0], [0.08, 0.6, 1.1], WOOD, bevel=0.02),
                 box("Back", [0, 0.35, 0.52], [1.3, 0.6, 0.08], WOOD, bevel=0.02),
                 box("Top", [0, 0.7, 0], [1.3, 0.06, 1.1], WOOD, bevel=0.02)])]
    return obj("Shaft", children=kids), [x, 0.0, z + 0.4]


def ground(look):
    L = LOOKS[look]
    half = PIT / 2 + 0.5  # the curb's outer edge
    xmax, zmin, zmax = 50.0, -45.0, 95.0
    g = L["ground"]
    kids = [
        box("West", [-(half + xmax) / 2, -0.5, (zmin + zmax) / 2], [xmax - half, 1.0, zmax - zmin], g, bevel=0.02, variation=0.0),
        box("East", [(half + xmax) / 2, -0.5, (zmin + zmax) / 2], [xmax - half, 1.0, zmax - zmin], g, bevel=0.02),
        box("South", [0, -0.5, (zmin - half) / 2], [2 * half, 1.0, -half - zmin], g, bevel=0.02),
        box("North", [0, -0.5, (half + zmax) / 2], [2 * half, 1.0, zmax - half], g, bevel=0.02),
        # The street up the middle and the path across behind the pit.
        box("Street", [0, 0.01, 26.5], [2.6, 0.04, 37.0], L["path"], bevel=0.02),
        box("Cross", [0, 0.012, half + 1.3], [2 * half + 6, 0.04, 2.4], L["path"], bevel=0.02),
    ]
    # Patches of the second ground colour break up the big flat field.
    rng = random.Random(look * 7)
    for p in range(14):
        x = rng.choice([-1, 1]) * rng.uniform(11.5, 22)
        z = rng.uniform(-16, 44)
        d = rng.uniform(2.5, 5)
        kids.append(part("Patch%d" % p, "Cylinder", [x, 0.0, z], [d, 0.01, d * rng.uniform(0.6, 1)], L["ground2"],
                         rot=[0, rng.randint(0, 90), 0]))
    return obj("Ground", children=kids, components=[
        {"type": "NavSurface", "shape": "box", "center": [0, -0.5, 15.0], "size": [2 * xmax, 1.0, 90.0]},
        {"type": "NavSurface", "shape": "box", "center": [0, -0.5, 0], "size": [2 * half, 1.2, 2 * half], "walkable": False},
    ])


def scenery(look):
    rng = random.Random(look * 31)
    kids = []
    n = 0
    # Trees along both sides, outside the plots; denser towards the edges.
    for z in range(-12, 46, 4):
        for side in (-1, 1):
            x = side * rng.uniform(11.2, 13.5)
            kids.append(tree("Tree%d" % n, look, [x, 0, z + rng.uniform(-1, 1)], rng.uniform(0.9, 1.3), rng))
            n += 1
            if rng.random() < 0.6:
                x2 = side * rng.uniform(15, 21)
                kids.append(tree("Tree%d" % n, look, [x2, 0, z + rng.uniform(-2, 2)], rng.uniform(1.0, 1.5), rng))
                n += 1
    for z in (-11.0, -13.5):
        for x in (-6.0, -2.0, 2.5, 6.5):
            kids.append(tree("Tree%d" % n, look, [x + rng.uniform(-1, 1), 0, z + rng.uniform(-0.6, 0.6)], rng.uniform(0.8, 1.1), rng))
            n += 1
    for r in range(8):
        side = rng.choice([-1, 1])
        kids.append(rock("Rock%d" % r, look, [side * rng.uniform(9.4, 10.4), 0, rng.uniform(-9, 42)], rng.uniform(0.6, 1.0), rng))
    if look == 1:
        for f in range(12):
            side = rng.choice([-1, 1])
            kids.append(flowers("Flowers%d" % f, [side * rng.uniform(1.8, 2.8), 0, rng.uniform(10, 40)], rng))
        kids.append(fence_run("FenceWest", (-10.2, -9.5), (-10.2, 42), "#e8dcc0"))
        kids.append(fence_run("FenceEast", (10.2, -9.5), (10.2, 42), "#e8dcc0"))
    elif look == 2:
        kids.append(fence_run("FenceWest", (-10.2, -9.5), (-10.2, 42), "#b08050"))
        kids.append(fence_run("FenceEast", (10.2, -9.5), (10.2, 42), "#b08050"))
    else:
        for l in range(8):
            kids.append(lamp("Lamp%d" % l, [(-1.9 if l % 2 == 0 else 1.9), 0, 11 + l * 4.0]))
        for d in range(10):
            side = rng.choice([-1, 1])
            kids.append(obj("Drift%d" % d, pos=[side * rng.uniform(9.5, 20), 0, rng.uniform(-10, 44)], children=[
                ball("Snow", [0, 0, 0], [rng.uniform(1.5, 3), 0.7, rng.uniform(1.2, 2)], "#ffffff")]))
    return obj("Scenery", children=kids)


def world(look):
    L = LOOKS[look]
    hole_spawn = [-PIT / 2, -RECESS, -PIT / 2]
    shaft_obj, lift = shaft()
    finish = obj("ShowAllBuildEffect", active=False, children=[
        obj("Glow", pos=[0, 6, 24], components=[{
            "type": "ParticleSystem", "duration": 2, "looping": True, "playOnAwake": True, "rateOverTime": 30,
            "startLifetime": [1.5, 2.5], "startSpeed": [0.5, 1.5], "startSize": [0.25, 0.5],
            "startColor": "#fff2a0", "startColorMax": "#ffd040", "shape": "Sphere", "shapeRadius": 10,
            "gravityModifier": -0.05, "sizeOverLifetime": [[0, 0.2], [0.3, 1], [1, 0]], "maxParticles": 120,
            "seed": look}])] + [
        obj("Bunting%d" % b, pos=[0, 0, 14 + b * 8], children=[
            part("Line", "Cylinder", [0, 3.4, 0], [0.04, 5.5, 0.04], "#404040", rot=[0, 0, 90])] + [
            prism("Pennant%d" % p, [-5 + p * 1.0, 2.8, 0], [0.5, 0.55, 0.04], ["#f04a4a", "#f0c040", "#4a9af0", "#5ad05a"][p % 4],
                  rot=[180, 0, 0]) for p in range(11)]) for b in range(3)])
    spawn_areas = obj("SpawnParents", children=[
        points("AreaFront", [[-1.0 + 0.6 * i, 0, 10.2 + (i % 2) * 0.8] for i in range(5)], include_self=False),
        points("AreaBack", [[-1.2 + 0.6 * i, 0, 41.5 + (i % 2) * 0.8] for i in range(5)], include_self=False),
        points("AreaEast", [[9.5, 0, 14 + 3.5 * i] for i in range(5)], include_self=False),
    ])
    return obj("World%d" % look, components=[{"type": "WorldBind", "width": 11.3, "height": 20, "EndShowSize": 40}], children=[
        ground(look),
        pit(look),
        shaft_obj,
        scenery(look),
        obj("Plots", children=[plot(look, i) for i in range(10)]),
        obj("CharacterSpawn", pos=[-3.2, 0, PIT / 2 + 1.8], rot=[0, 180, 0]),
        obj("HoleSpawn", pos=hole_spawn),
        obj("Hole", pos=lift, rot=[0, 180, 0]),
        obj("FollowNode", pos=[0, 0, 7.5]),
        points("GoBuildPath", [[0, 0, 13.0], [0, 0, 22.0]], pos=[0, 0, PIT / 2 + 1.6], include_self=True),
        obj("BuildAllEndSpawn", pos=[0, 0, 22.0]),
        finish,
        spawn_areas,
        shadow_projector(18.0, 27.0),
    ])


# ---------------------------------------------------------------------------


def write(assets, rel, prefab):
    route_blob_shadows(prefab)
    path = os.path.join(assets, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(prefab, f, indent=1, separators=(",", ": "))
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    rows = []

    def add(id_, name, rel, remark, prefab):
        write(assets, rel, prefab)
        rows.append({"ID": id_, "Name": name, "Prefab": rel, "Remark": remark})

    for look in (1, 2, 3):
        add(look, "World%d" % look, "Prefabs/World/World%d.json" % look, LOOKS[look]["name"] + " world", world(look))
    for look in (1, 2, 3):
        for g in range(6):
            add(100 + look * 10 + g, "Brick_%d_%d" % (look, g), "Prefabs/Brick/Brick_%d_%d.json" % (look, g),
                "%s brick, group %d (%s)" % (LOOKS[look]["name"], g, LOOKS[look]["names"][g]), brick(look, g))
    for i in range(4):
        add(201 + i, "Human%d" % (i + 1), "Prefabs/Human/Human%d.json" % (i + 1), "visitor", human(i))
    for level in range(1, 11):
        add(300 + level, "Character_%d" % level, "Prefabs/Character/Character_%d.json" % level,
            "character, level %d" % level, character(level))
    add(401, "Material", "Prefabs/Material.json", "a piece of dug material", material_piece())
    for look in (1, 2, 3):
        for i in range(10):
            add(410 + (look - 1) * 10 + i, "Build_%d_%d" % (look, i), "Prefabs/Build/Build_%d_%d.json" % (look, i),
                "%s building %d, finished (the new-floor screen)" % (LOOKS[look]["name"], i), build_model(look, i))

    table_path = os.path.join(assets, "Config", "EntitiesConfig.json")
    with open(table_path) as f:
        table = json.load(f)
    ours = {r["Name"] for r in rows}
    keep = [r for r in table.get("tableList", []) if r.get("Name") not in ours]
    table["tableList"] = sorted(keep + rows, key=lambda r: r.get("ID", 0))
    with open(table_path, "w") as f:
        json.dump(table, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
