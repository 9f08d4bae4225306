#!/usr/bin/env python3
"""Writes the level scene "WashRoom": its parts files and the animator
controllers they name.

The level scene is large and repetitive (every step's tool, item picture,
target markers, surfaces and hints, plus the entries the scene check needs
for the steps not built yet), so it is made here and the game reads only the
JSON this writes. Run from anywhere; the output is the same every time:

    python3 devtools/scenes/make_level.py

Layout is in canvas units (1280 x 720, y down). Every object below is placed
by its position on the canvas; the script turns that into the offset from its
parent that scene files hold.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SCENES = os.path.join(REPO, "assets", "scenes")
ANIMATORS = os.path.join(REPO, "assets", "animators")

W, H = 1280, 720
CENTRE = (W / 2, H / 2)
CLEAR = [1, 1, 1, 0]
WHITE = [1, 1, 1, 1]


def art(name):
    return "art/level/" + name + ".svg"


def ui_art(name):
    return "art/" + name + ".svg"


# ---- The scene tree ----------------------------------------------------------


class Node:
    """A scene object. `at` is its position on the canvas (its parent's when
    None); references to other nodes are resolved to paths when written."""

    def __init__(self, name, at=None, size=None, comps=(), active=True, comment=None, **extra):
        self.name = name
        self.at = at
        self.size = size
        self.comps = list(comps)
        self.active = active
        self.comment = comment
        self.extra = extra  # scale, rotation, alpha
        self.children = []
        self.parent = None

    def add(self, *nodes):
        for n in nodes:
            assert all(c.name != n.name for c in self.children), "two children named " + n.name
            n.parent = self
            self.children.append(n)
        return nodes[0] if len(nodes) == 1 else nodes

    @property
    def at(self):
        if self._at is None:
            return self.parent.at if self.parent else CENTRE
        return self._at

    @at.setter
    def at(self, value):
        self._at = value

    @property
    def path(self):
        return (self.parent.path if self.parent else "") + "/" + self.name


class Ref:
    """A reference to a node, written as its path."""

    def __init__(self, node):
        self.node = node


def resolve(value):
    if isinstance(value, Ref):
        return value.node.path
    if isinstance(value, Node):
        return value.path
    if isinstance(value, list):
        return [resolve(v) for v in value]
    if isinstance(value, dict):
        return {k: resolve(v) for k, v in value.items()}
    return value


def num(v):
    """Whole numbers print without a fraction, others rounded."""
    r = round(v, 3)
    return int(r) if r == int(r) else r


def to_json(node, parent_at):
    o = {"name": node.name}
    if node.comment:
        o["comment"] = node.comment
    if not node.active:
        o["active"] = False
    x, y = node.at[0] - parent_at[0], node.at[1] - parent_at[1]
    if x or y:
        o["pos"] = [num(x), num(y)]
    if node.size:
        o["size"] = [num(node.size[0]), num(node.size[1])]
    for key in ("scale", "rotation", "alpha"):
        if key in node.extra:
            o[key] = node.extra[key]
    if node.comps:
        o["components"] = [resolve(c) for c in node.comps]
    if node.children:
        o["children"] = [to_json(c, node.at) for c in node.children]
    return o


def dumps(value, indent=0):
    """JSON with one line per component and per leaf object, so the files
    read and diff well."""
    pad = " " * indent
    if isinstance(value, dict) and ("children" in value or "objects" in value):
        items = []
        for k, v in value.items():
            if k in ("children", "objects", "components"):
                inner = ",\n".join(dumps(e, indent + 4) for e in v)
                items.append(pad + "  " + json.dumps(k) + ": [\n" + inner + "\n" + pad + "  ]")
            else:
                items.append(pad + "  " + json.dumps(k) + ": " + json.dumps(v))
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, dict) and "components" in value:
        head = {k: v for k, v in value.items() if k != "components"}
        text = json.dumps(head)[:-1]
        comps = ",\n".join(pad + "    " + json.dumps(c) for c in value["components"])
        return pad + text + ', "components": [\n' + comps + "\n" + pad + "  ]}"
    return pad + json.dumps(value)


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")


def write_part(name, comment, nodes, parent):
    doc = {"comment": comment, "objects": [to_json(n, parent.at) for n in nodes]}
    write(os.path.join(SCENES, "parts", name), dumps(doc))


# Component helpers.
def image(sprite=None, color=None):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    return c


def animator(controller, **fields):
    c = {"type": "Animator", "controller": controller}
    c.update(fields)
    return c


def button(target, call, **arg):
    b = {"target": Ref(target) if isinstance(target, Node) else target, "call": call}
    b.update(arg)
    return {"type": "Button", "onPress": [b]}


def text(t, size=30, color=None, bold=True):
    c = {"type": "Text", "text": t, "fontSize": size}
    if color:
        c["color"] = color
    if not bold:
        c["bold"] = False
    return c


def tool(step):
    return {"type": "DragHandler", "showSolutionIndex": step}


# ---- Animator controllers ----------------------------------------------------

ANIMS = {}


def controller(name, doc):
    ANIMS[name] = doc
    return name


def keys(*pairs):
    return [[num(t), num(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v] for t, v in pairs]


def track(prop, *pairs, target=None):
    t = {"property": prop, "keys": keys(*pairs)}
    if target:
        t = {"target": target, **t}
    return t


def state(*tracks, loop=False, next=None, duration=None):
    s = {}
    if loop:
        s["loop"] = True
    if next:
        s["next"] = next
    if duration is not None:
        s["duration"] = duration
    s["tracks"] = list(tracks)
    return s


def when(parameter, value, st, frm=None):
    r = {"parameter": parameter, "value": value, "state": st}
    if frm:
        r["from"] = frm
    return r


# A step's hint: a ring pulsing round the tool to take ("SpiderWeb" 1), gone
# when the tool is taken (2).
HINT = controller("hint", {
    "states": {
        "On": state(track("active", (0, True)), track("alpha", (0, 0), (0.2, 1)),
                    track("scale", (0, 0.8), (0.2, 1.08), (0.55, 0.96), (0.9, 1.08)), loop=True, duration=0.9),
        "Off": state(track("scale", (0, 1), (0.2, 0.6)), track("alpha", (0, 1), (0.2, 0)),
                     track("active", (0, True), (0.2, False))),
    },
    "when": [when("SpiderWeb", 1, "On"), when("SpiderWeb", 2, "Off")],
})

# A step's star: pops in when the step starts (1), flies up and fades when
# its tool is taken (3), or simply goes (2).
STAR = controller("star", {
    "states": {
        "Show": state(track("active", (0, True)), track("y", (0, 0)), track("alpha", (0, 1)),
                      track("scale", (0, 0), (0.25, 1.25), (0.4, 1)), next="Twinkle"),
        "Twinkle": state(track("rotation", (0, -8), (0.6, 8), (1.2, -8)), loop=True),
        "Hide": state(track("scale", (0, 1), (0.25, 0)), track("active", (0, True), (0.25, False))),
        "Fly": state(track("y", (0, 0), (0.7, -150)), track("scale", (0, 1), (0.7, 1.6)),
                     track("alpha", (0, 1), (0.7, 0)), track("active", (0, True), (0.7, False))),
    },
    "when": [when("Star", 1, "Show"), when("Star", 2, "Hide"), when("Star", 3, "Fly")],
})

# The total progress panel slides down from the top edge and back.
HEALTH = controller("health", {
    "initial": "Hidden",
    "states": {
        "Hidden": state(track("y", (0, -130))),
        "In": state(track("y", (0, -130), (0.3, 8), (0.4, 0))),
        "Out": state(track("y", (0, 0), (0.35, -130))),
    },
    "when": [when("Health", 1, "In"), when("Health", 2, "Out")],
})

# The guide's walk. The game asks for the walk-in on every frame of it and
# for the wave and the walk-out many times over, so each state is entered
# only from the one before it.
GUIDE_MOVE = controller("guide_move", {
    "initial": "Away",
    "states": {
        "Away": state(track("x", (0, -260))),
        "WalkIn": state(track("x", (0, -260), (2.1, 0)), next="Stand"),
        "Stand": state(track("x", (0, 0)), track("y", (0, 0))),
        "Wave": state(track("y", (0, 0), (0.15, -14), (0.3, 0)), next="Stand"),
        "WalkOut": state(track("x", (0, 0), (1.2, -260)), next="Gone"),
        "Gone": state(track("x", (0, -260))),
    },
    "when": [when("LeftRightMove", 1, "WalkIn", ["Away", "Gone", "WalkOut"]),
             when("LeftRightMove", 2, "Wave", ["Stand"]),
             when("LeftRightMove", 3, "WalkOut", ["Stand", "Wave"])],
})

WALK_SPRITES = track("sprite", (0, art("guide_walk1")), (0.25, art("guide_walk2")))
WALK_BOB = track("y", (0, 0), (0.125, -6), (0.25, 0), (0.375, -6), (0.5, 0))
GUIDE_BODY = controller("guide_body", {
    "initial": "Ready",
    "states": {
        "Ready": state(track("sprite", (0, art("guide_walk1"))), track("y", (0, 0))),
        "Walk": state(WALK_SPRITES, WALK_BOB, loop=True, duration=0.5),
        "Point": state(track("sprite", (0, art("guide_point"))), track("y", (0, 0))),
        "Happy": state(track("sprite", (0, art("guide_happy"))), track("y", (0, 0), (0.15, -16), (0.3, 0)),
                       next="Leave", duration=1.5),
        "Leave": state(WALK_SPRITES, WALK_BOB, loop=True, duration=0.5),
    },
    "when": [when("Character", 1, "Walk", ["Ready"]), when("Character", 2, "Point", ["Walk"]),
             when("Character", 3, "Happy", ["Point", "Walk"]), when("Character", 4, "Ready")],
})

# Bottles and the spray in the hand: the press tips them (1), the landing
# puts them upright (2).
BOTTLE_POUR = controller("bottle_pour", {
    "states": {
        "Pour": state(track("rotation", (0, 0), (0.3, 100)), track("active", (0, False), (0.3, True), target="Stream")),
        "Upright": state(track("rotation", (0, 100), (0.3, 0)), track("active", (0, False), target="Stream")),
    },
    "when": [when("LiquidBottle", 1, "Pour"), when("LiquidBottle", 2, "Upright")],
})
BOTTLE_SQUEEZE = controller("bottle_squeeze", {
    "states": {
        "Squeeze": state(track("rotation", (0, 0), (0.15, -25), (0.35, -15)), track("scale", (0, 1), (0.15, 0.92)),
                         track("active", (0, False), (0.15, True), target="Squirt"),
                         track("scale", (0.15, 0.3), (0.4, 1), target="Squirt")),
        "Upright": state(track("rotation", (0, -15), (0.25, 0)), track("scale", (0, 1)),
                         track("active", (0, False), target="Squirt")),
    },
    "when": [when("LiquidBottlePink", 1, "Squeeze"), when("LiquidBottlePink", 2, "Upright")],
})
# The spray pumps by turning: the game moves it to the target, and a position
# track would put it back where the scene had it.
SPRAY = controller("spray", {
    "states": {
        "Spray": state(track("rotation", (0, 0), (0.08, -6), (0.2, 0), (0.28, -6), (0.4, 0)),
                       track("active", (0, True), target="Mist"),
                       track("scale", (0, 0.3), (0.35, 1.1), target="Mist"),
                       track("alpha", (0, 1), (0.5, 0.8), target="Mist")),
        "Rest": state(track("rotation", (0, 0)), track("active", (0, False), target="Mist")),
    },
    "when": [when("LiquidWater", 1, "Spray"), when("LiquidWater", 2, "Rest")],
})

# The clock interlude: the face pops in with its panel, the hand goes round
# twice ("ClockTime"), then the face puffs away ("ClockOut"). Both start over
# each time the panel is shown again.
CLOCK_FACE = controller("clock_face", {
    "initial": "Pop",
    "states": {
        "Pop": state(track("scale", (0, 0.4), (0.2, 1.1), (0.35, 1)), track("alpha", (0, 1))),
        "Out": state(track("scale", (0, 1), (0.6, 1.3)), track("alpha", (0, 1), (0.6, 0))),
    },
    "when": [when("ClockOut", 1, "Out")],
})
HAND_RADIUS = 22  # the hand turns about its inner end: its centre goes round this circle


def hand_keys(turns, seconds, steps_per_turn=24):
    xs, ys, rs = [], [], []
    n = turns * steps_per_turn
    for k in range(n + 1):
        t = seconds * k / n
        a = 360.0 * turns * k / n
        xs.append((t, HAND_RADIUS * math.sin(math.radians(a))))
        ys.append((t, -HAND_RADIUS * math.cos(math.radians(a))))
        rs.append((t, a))
    return track("x", *xs), track("y", *ys), track("rotation", *rs)


CLOCK_HAND = controller("clock_hand", {
    "initial": "Still",
    "states": {
        "Still": state(track("x", (0, 0)), track("y", (0, -HAND_RADIUS)), track("rotation", (0, 0))),
        "Spin": state(*hand_keys(2, 4.0)),
    },
    "when": [when("ClockTime", 1, "Spin")],
})

# The basin's dirty water drains when its water button is pressed.
DRAIN = controller("drain", {
    "initial": "Idle",
    "states": {
        "Idle": state(track("active", (0, False), target="Swirl")),
        "Drain": state(track("active", (0, True), (1, False), target="Swirl"),
                       track("scale", (0, 1), (1, 0.1), target="Swirl"),
                       track("rotation", (0, 0), (1, 300), target="Swirl"),
                       track("alpha", (0, 1), (1, 0.2), target="Swirl")),
    },
    "when": [{"trigger": "isWaterFlow", "state": "Drain"}],
})

# Small looping movements that need no parameter.
SPARKLE = controller("sparkle", {"initial": "Burst", "states": {"Burst": state(
    track("scale", (0, 0.3), (0.25, 1.2), (0.8, 0.9)), track("alpha", (0, 1), (0.5, 1), (0.8, 0)),
    track("rotation", (0, 0), (0.8, 45)))}})
BOB = controller("bob", {"initial": "Bob", "states": {"Bob": state(
    track("y", (0, 0), (0.35, -12), (0.7, 0)), loop=True)}})
PULSE = controller("pulse", {"initial": "Pulse", "states": {"Pulse": state(
    track("scale", (0, 1), (0.5, 1.12), (1, 1)), track("alpha", (0, 0.8), (0.5, 1), (1, 0.8)), loop=True)}})
POP = controller("pop", {"initial": "Pop", "states": {"Pop": state(
    track("scale", (0, 0.3), (0.18, 1.1), (0.3, 1)))}})
RUB = controller("rub", {"initial": "Rub", "states": {"Rub": state(
    track("x", (0, -22), (0.4, 22), (0.8, -22)), track("rotation", (0, -8), (0.4, 8), (0.8, -8)), loop=True)}})
TWINKLE = controller("twinkle", {"initial": "Twinkle", "states": {"Twinkle": state(
    track("scale", (0, 0.8), (0.6, 1.1), (1.2, 0.8)), track("rotation", (0, 0), (1.2, 90)), loop=True)}})
PANEL = "panel"  # the shared panel controller: "ExitPanel" 1 opens, 2 closes


# ---- The room ----------------------------------------------------------------

level = Node("Level", at=CENTRE, size=(W, H), comment="The level of every room; the bathroom's content comes first.")
room = Node("Room", at=CENTRE, size=(W, H), comps=[image(art("bathroom_bg"))])
level.add(room)

# Fixtures, on the background's floor line and shelves.
toilet = room.add(Node("Toilet", (190, 450), (160, 220), [image(art("toilet"))]))
basin = room.add(Node("Basin", (490, 430), (240, 260), [image(art("basin"))]))
mirror = room.add(Node("Mirror", (490, 184), (180, 220), [image(art("mirror"))]))
picture = room.add(Node("Picture", (720, 170), (200, 160), [image(art("picture_frame"))]))
bathtub = room.add(Node("Bathtub", (1050, 490), (360, 260), [image(art("bathtub"))]))
room.add(Node("Plant", (100, 208), (70, 96), [image(art("plant"))]))
room.add(Node("Towels", (1238, 226), (62, 72), [image(art("towel"))]))
room.add(Node("Bucket", (1205, 668), (96, 96), [image(art("bucket"))]))

# Grime over each fixture of the choice, gone when the fixture is chosen.
GRIME = [0.55, 0.42, 0.28, 0.3]
grime = room.add(Node("Grime", comment="dirtyItems: each choice fixture's grime, hidden once it is chosen"))
dirty = [None,
         grime.add(Node("Basin", basin.at, basin.size, [image(art("basin"), GRIME)])),
         grime.add(Node("Picture", picture.at, picture.size, [image(art("picture_frame"), GRIME)])),
         grime.add(Node("Bathtub", bathtub.at, bathtub.size, [image(art("bathtub"), GRIME)]))]

# The basin's dirty water, drained by its water button (step 8).
BROWN_WATER = [0.62, 0.5, 0.32, 0.85]
water = room.add(Node("BasinWater", (490, 322), (160, 40), [image(art("basin_water"), BROWN_WATER)]))
drain = room.add(Node("BasinDrain", (490, 322), (160, 40), [animator(DRAIN)]))
drain.add(Node("Swirl", size=(160, 40), comps=[image(art("basin_water"), BROWN_WATER)]))

# ---- Surfaces: the dirt of the scrub steps ----------------------------------

surfaces = level.add(Node("Dirt", comment="brushCleanerItems: the surfaces, armed when the level reaches inCheckIndex"))
SURFACE_BAR = 5  # 500 physics steps of brushing: the dirt's alpha runs out as the bar fills


def surface(name, at, size, dirt, step, l, parent=surfaces):
    s = Node(name, at, size)
    parent.add(s)
    spot = s.add(Node("Dirt", size=size, comps=[image(dirt, WHITE)]))
    bar = s.add(Node("Bar", (at[0], at[1] + size[1] / 2 + 12), (min(size[0], 110), 14),
                     [{"type": "Slider", "maximum": SURFACE_BAR, "fill": art("progress_fill")}]))
    s.comps = [{"type": "Check", "inCheckIndex": step},
               {"type": "Health4Glass", "bar": Ref(bar), "spiderWebImage": Ref(spot), "l": l},
               {"type": "OverlapArea"},
               {"type": "AudioSource", "clip": "sounds/task_done.wav"}]
    return s


# Step 1: three cobwebs. Step 3: the two floor stains the green bottle is
# poured on (step 2). Step 5: the toilet's spot the pink bottle squirts (4).
# Step 7: the two wall spots the water spray wets (6). Step 8: the basin.
webs = [surface("Web1", (345, 128), (120, 120), art("spider_web"), 1, 1),
        surface("Web2", (868, 118), (110, 110), art("spider_web"), 1, 2),
        surface("Web3", (1228, 330), (100, 100), art("spider_web"), 1, 3)]
stains = [surface("Stain1", (330, 655), (170, 100), art("dirt_stain"), 3, 1),
          surface("Stain2", (560, 668), (170, 100), art("dirt_stain"), 3, 2)]
toilet_spot = surface("ToiletSpot", (190, 480), (100, 88), art("dirt_spot1"), 5, 1)
wall_spots = [surface("WallSpot1", (322, 345), (100, 88), art("dirt_spot2"), 7, 1),
              surface("WallSpot2", (742, 478), (100, 88), art("dirt_spot3"), 7, 2)]
basin_spots = [surface("BasinSpot1", (445, 390), (72, 63), art("dirt_spot1"), 8, 1),
               surface("BasinSpot2", (538, 396), (72, 63), art("dirt_spot2"), 8, 2)]

# Liquid marks are copied under this, above the dirt and below the tools.
marks = level.add(Node("Marks", comment="InCanvas: where liquid marks land"))

# ---- Tools -------------------------------------------------------------------

pad = level.add(Node("Pad", CENTRE, (W, H), [tool(1)], comment=(
    "dragImage: once a step's tool is taken, a touch anywhere brings its item under the finger; "
    "it lies under every tool, target and button")))

tools = level.add(Node("Tools"))


def shelf_tool(name, at, step, sprite, size=100):
    """A tool standing on a shelf: the handle takes the press and the drag,
    its picture (a solution picture) goes when it is taken, and the
    picture's child 0 is its highlight."""
    handle = tools.add(Node(name, at, (size * 0.8, size), [tool(step)]))
    pic = handle.add(Node("Picture", size=(size, size), comps=[image(sprite)]))
    pic.add(Node("Glow", size=(size * 1.3, size * 1.3), active=False,
                 comps=[image(art("hint_ring")), animator(PULSE)]))
    return handle, pic


green_tool, green_pic = shelf_tool("GreenBottle", (680, 356), 2, art("bottle_green"))
pink_tool, pink_pic = shelf_tool("PinkBottle", (742, 356), 4, art("bottle_pink"))
spray_tool, spray_pic = shelf_tool("WaterSpray", (804, 356), 6, art("spray_blue"))
sponge_tool, sponge_pic = shelf_tool("Sponge", (262, 222), 5, art("sponge"), 86)
cloth_tool = tools.add(Node("Cloth", (178, 224), (76, 76), [tool(8), image(art("cloth"))]))

# The brush of steps 1, 3 and 7 stands in the bucket; its picture shows the
# brush of the step. Child 0 is the first steps' hint ring.
tray = tools.add(Node("Brush", (1198, 622), (100, 100), [tool(1), image(art("brush"))], rotation=-20))
tray_ring = tray.add(Node("Ring", size=(150, 150), active=False, comps=[image(art("hint_ring")), animator(HINT)]))

hints = level.add(Node("Hints", comment="anim[k] and stars[k] of the steps with a hint of their own"))
cloth_ring = hints.add(Node("ClothRing", cloth_tool.at, (118, 118), [image(art("hint_ring")), animator(HINT)],
                            active=False))
star0 = hints.add(Node("BrushStar", (1134, 566), (54, 54), [image(art("star_full")), animator(STAR)], active=False))
star8 = hints.add(Node("ClothStar", (222, 178), (44, 44), [image(art("star_full")), animator(STAR)], active=False))

# ---- Target markers ---------------------------------------------------------

markers = level.add(Node("Markers", comment="btn: markers shown when a step's tool is taken; "
                                             "the pour markers are the liquid targets"))
GREEN = [0.55, 0.95, 0.55, 1]
PINK = [1, 0.65, 0.85, 1]
BLUE = [0.6, 0.85, 1, 1]
# Where a pour lands beside the press, as the liquid sequences place it: the
# green bottle pours below and right of the press, sprays land above and left.
BOTTLE_OFFSET = (90, 60)
SPRAY_OFFSET = (-30, -30)


def arrow(parent, above):
    parent.add(Node("Arrow", (parent.at[0], parent.at[1] - above), (46, 58),
                    [image(art("arrow_down")), animator(BOB)]))


def pour_marker(name, dirt, offset, tint, item, l):
    at = (dirt.at[0] - offset[0], dirt.at[1] - offset[1])
    m = markers.add(Node(name, at, (110, 110), active=False))
    m.comps = [image(art("hint_ring"), tint),
               {"type": "DownLiquid", "g": Ref(item), "img": Ref(m), "c": CLEAR, "show": tint, "l": l}]
    arrow(m, 82)
    return m


def scrub_marker(name, dirt):
    m = markers.add(Node(name, dirt.at, active=False))
    arrow(m, dirt.size[1] / 2 + 36)
    return m


# ---- Items in the hand -------------------------------------------------------

hand = level.add(Node("Hand", comment="i: the item of each step, under the finger while it is held"))


def brush_item(name, sprite, size, radius, enabled=True):
    area = {"type": "OverlapArea", "circle": True, "radius": radius}
    if not enabled:
        area["enabled"] = False
    return hand.add(Node(name, tray.at, (size, size), [image(sprite), {"type": "Brush"}, area], active=False))


brush = brush_item("Brush", art("brush"), 120, 40)
pink_brush = brush_item("PinkBrush", art("brush_pink"), 120, 40)
sponge = brush_item("Sponge", art("sponge"), 96, 38)
cloth = brush_item("Cloth", art("cloth"), 90, 36, enabled=False)

green = hand.add(Node("GreenBottle", green_tool.at, (110, 110), [image(art("bottle_green")), animator(BOTTLE_POUR)],
                      active=False))
green.add(Node("Stream", (green.at[0] + 70, green.at[1] + 52), (14, 56), [image(art("water_stream"), GREEN)],
               active=False, rotation=-30))
pink = hand.add(Node("PinkBottle", pink_tool.at, (110, 110), [image(art("bottle_pink")), animator(BOTTLE_SQUEEZE)],
                     active=False))
pink.add(Node("Squirt", (pink.at[0] - 38, pink.at[1] - 40), (70, 48), [image(art("foam"), PINK)], active=False))
spray = hand.add(Node("WaterSpray", spray_tool.at, (110, 110), [image(art("spray_blue")), animator(SPRAY)],
                      active=False))
spray.add(Node("Mist", (spray.at[0] - 52, spray.at[1] - 34), (90, 34), [image(art("bath_bubbles"), BLUE)],
               active=False))

pours = [pour_marker("Pour1", stains[0], BOTTLE_OFFSET, GREEN, green, 1),
         pour_marker("Pour2", stains[1], BOTTLE_OFFSET, GREEN, green, 2)]
squirt = pour_marker("Squirt", toilet_spot, SPRAY_OFFSET, PINK, pink, 1)
sprays = [pour_marker("Spray1", wall_spots[0], SPRAY_OFFSET, BLUE, spray, 1),
          pour_marker("Spray2", wall_spots[1], SPRAY_OFFSET, BLUE, spray, 2)]
toilet_arrow = scrub_marker("ToiletSpot", toilet_spot)
wall_arrows = [scrub_marker("WallSpot1", wall_spots[0]), scrub_marker("WallSpot2", wall_spots[1])]
basin_arrows = [scrub_marker("BasinSpot1", basin_spots[0]), scrub_marker("BasinSpot2", basin_spots[1])]

# ---- The fixture choice -----------------------------------------------------

choices = level.add(Node("Choices", comment="selectingItems 1 to 3 and what a choice shows"))


def choice(name, fixture, k, pad_size, arrow_at, arrow_turn=0, **fields):
    c = choices.add(Node(name, fixture.at, (fixture.size[0] + pad_size, fixture.size[1] + pad_size), active=False))
    c.comps = [image(art("choice_frame")), {"type": "SelectAnyOne", "indexForSelectedOne": k, **fields}]
    glow = c.add(Node("Glow", arrow_at, (56, 70), [image(art("arrow_down")), animator(BOB)]))
    if arrow_turn:
        glow.extra["rotation"] = arrow_turn
    return c


basin_choice = choice("Basin", basin, 1, 30, (490, 268), waterFlow=Ref(water))
# The picture's arrow points from its side: the progress panel takes the top.
picture_choice = choice("Picture", picture, 2, 30, (862, 170), arrow_turn=90)
bathtub_choice = choice("Bathtub", bathtub, 3, 30, (1050, 332))
views = [None] + [choices.add(Node("Chosen" + f.name, (f.at[0] + f.size[0] / 2 - 20, f.at[1] - f.size[1] / 2 + 20),
                                   (70, 70), [image(art("sparkle_big")), animator(TWINKLE)], active=False))
                  for f in (basin, picture, bathtub)]
water_button = choices.add(Node("WaterButton", (580, 318), (64, 58), [image(art("tap")),
                                button(basin_choice, "ButtonClick")], active=False))
basin_arrow = choices.add(Node("WaterArrow", (580, 250), (50, 64), [image(art("arrow_down")), animator(BOB)],
                               active=False))

# ---- The guide ---------------------------------------------------------------

GUIDE_AT = (110, 590)
guide = Node("Guide", GUIDE_AT, (150, 218),
             comment="travel2: children 0 to 8 are the stages' bubbles; the body walks by its animators")
guide.comps = [{"type": "travel2", "spawnPoints": [list(GUIDE_AT)], "spawnPointsRight": [[1170, 590]]},
               animator(GUIDE_MOVE)]
STAGE_ICONS = [art("brush"), art("bottle_green"), art("bottle_pink"), art("spray_blue"), art("choice_frame"),
               art("star_full"), art("star_full"), art("star_full"), art("check_badge")]
bubble_at = (GUIDE_AT[0] + 128, GUIDE_AT[1] - 150)
for k, icon in enumerate(STAGE_ICONS, start=1):
    b = guide.add(Node("Stage%d" % k, bubble_at, (118, 100), [image(color=[1, 1, 1, 0.96]),
                                                              animator(POP, resetWhenHidden=True)], active=False))
    b.add(Node("Icon", size=(76, 76), comps=[image(icon)]))
body = guide.add(Node("Body", size=(150, 218), comps=[image(art("guide_walk1")), animator(GUIDE_BODY)]))
level.add(guide)

# Hint pictures shown while the first scrub steps are played.
help_hints = level.add(Node("HelpHints", comment="helpImage: children 0 to 2 are hint pictures"))
help_hints.add(Node("Webs", (webs[0].at[0] + 40, webs[0].at[1] + 40), (80, 80), [image(art("hand_point")),
                                                                                animator(RUB)], active=False),
               Node("Stains", (stains[0].at[0] + 40, stains[0].at[1] + 20), (80, 80), [image(art("hand_point")),
                                                                                     animator(RUB)], active=False),
               Node("Spare", size=(80, 80), comps=[image(art("hand_point"))], active=False,
                    comment="the room's step 10 hint; not used in the bathroom"))

# ---- The level's interface --------------------------------------------------

ui = Node("Ui")
level.add(ui)
timer = ui.add(Node("Timer", (205, 58), (150, 58), [image(art("timer_bg"))]))
timer_text = timer.add(Node("Text", (222, 58), (90, 50), [text("1:0", 30)]))
timer.add(Node("Clock", (160, 58), (40, 40), [image(art("clock"))]))

progress = ui.add(Node("Progress", (640, 46), (520, 56)))
progress.comps = [{"type": "Slider", "maximum": 3 * SURFACE_BAR, "background": art("progress_bg"),
                   "fill": art("progress_fill")},
                  {"type": "TotalHealth", "totalBar": Ref(progress)},
                  animator(HEALTH)]
progress.add(Node("Star", (378, 46), (54, 54), [image(art("star_full"))]))

music = ui.add(Node("Music", (1112, 58), (90, 90), [image(ui_art("btn_music_on"))]))
sound = ui.add(Node("Sound", (1214, 58), (90, 90), [image(ui_art("btn_sound_on"))]))

clock = ui.add(Node("Clock", (640, 300), comment="clockPanel: the interlude after a liquid step", active=False))
face = clock.add(Node("Face", size=(200, 200), comps=[image(art("clock")), animator(CLOCK_FACE, resetWhenHidden=True)]))
hand_of_clock = face.add(Node("Hand", (640, 300 + 10), (10, 48),
                              [image(art("clock_hand")), animator(CLOCK_HAND, resetWhenHidden=True)]))


def panel(name, box_art, box_size, comment):
    p = ui.add(Node(name, CENTRE, (W, H), [image(ui_art("pause_overlay")), {"type": "TouchBlocker"}],
                    active=False, comment=comment))
    box = p.add(Node("Box", size=box_size, comps=[image(box_art), animator(PANEL)]))
    return p, box


def at_box(box, dx, dy):
    return (box.at[0] + dx, box.at[1] + dy)


help_panel, help_box = panel("HelpPanel", ui_art("panel"), (760, 480), "helpPanelInfirst: opens on the first visit")
help_box.add(Node("Title", at_box(help_box, 0, -170), (600, 60), [text("Let's clean up!", 44)]))
for x, pic, label in ((-240, "help_drag", "Take a tool"), (0, "help_scrub", "Scrub the dirt"),
                      (240, "help_pour", "Pour and spray")):
    help_box.add(Node(label.split()[0] + "Picture", at_box(help_box, x, 10), (208, 160), [image(ui_art(pic))]),
                 Node(label.split()[0] + "Text", at_box(help_box, x, 130), (220, 40), [text(label, 26)]))

retry_panel, retry_box = panel("RetryPanel", ui_art("panel_small"), (560, 340), "reTryPanel: the countdown ran out")
retry_box.add(Node("Title", at_box(retry_box, 0, -118), (460, 50), [text("Time's up!", 40)]),
              Node("Picture", at_box(retry_box, -110, 20), (210, 140), [image(art("retry_panel_art"))]),
              Node("Retry", at_box(retry_box, 140, 30), (120, 120), [image(ui_art("btn_retry")),
                                                                     button(timer, "Retry")]))

again_panel, again_box = panel("PlayAgainPanel", ui_art("panel_small"), (560, 340),
                               "playAgainPanel: the third time the countdown ran out")
again_box.add(Node("Title", at_box(again_box, 0, -118), (460, 50), [text("Let's start again!", 38)]),
              Node("Picture", at_box(again_box, 0, -30), (150, 100), [image(art("retry_panel_art"))]),
              Node("PlayAgain", at_box(again_box, -150, 90), (110, 110), [image(ui_art("btn_restart")),
                                                                          button(timer, "RetryForFail")]),
              Node("Home", at_box(again_box, 0, 90), (110, 110), [image(ui_art("btn_home")), button(timer, "Home")]),
              Node("Rooms", at_box(again_box, 150, 90), (110, 110), [image(ui_art("btn_levels")),
                                                                     button(timer, "Mode")]))

complete_panel, complete_box = panel("CompletePanel", ui_art("panel"), (760, 480),
                                     "bathRoomComplete: the room is clean")
complete_box.add(Node("Title", at_box(complete_box, 0, -170), (600, 60), [text("Sparkling clean!", 44)]),
                 Node("Picture", at_box(complete_box, 0, 10), (420, 260), [image(art("complete_panel_art"))]))

# ---- Templates and the later steps' entries ---------------------------------

templates = level.add(Node("Templates", active=False, comment="copied by the game; each copy shows"))
sparkle = templates.add(Node("Sparkle", CENTRE, (110, 110), [image(art("sparkle_big")), animator(SPARKLE)]))
light = templates.add(Node("Light", CENTRE, (90, 90), [image(art("sparkle_big")), animator(SPARKLE)]))
liq = [templates.add(Node("GreenMark", CENTRE, (150, 105), [image(art("liquid_mark_green"), WHITE)])),
       templates.add(Node("Foam", CENTRE, (120, 82), [image(art("foam"), WHITE)])),
       templates.add(Node("PinkMark", CENTRE, (150, 105), [image(art("liquid_mark_pink"), WHITE)])),
       templates.add(Node("BlueMark", CENTRE, (150, 105), [image(art("liquid_mark_blue"), WHITE)]))]

later = level.add(Node("Later", active=False, comment=(
    "Placeholders: entries of the bathroom's steps 9 to 31, of the kitchen and of the room that the scene check "
    "needs. They stay hidden until those steps are built; nothing here is part of steps 1 to 8.")))


def later_group(name, prefix, indices, make):
    g = later.add(Node(name))
    return {k: g.add(make(prefix + str(k))) for k in indices}


def plain(n):
    return Node(n)


def with_child(n):
    o = Node(n)
    o.add(Node("Child"))
    return o


later_anim = later_group("Anim", "a", [7] + list(range(9, 35)), lambda n: Node(n, comps=[animator(HINT)]))
later_stars = later_group("Stars", "s", [7] + list(range(9, 32)), lambda n: Node(n, comps=[animator(STAR)]))
later_liquid = later_group("Liquid", "q", range(3, 14), lambda n: Node(n, comps=[{"type": "Animator"}]))
later_items = later_group("Items", "i", range(9, 35), lambda n: Node(n, size=(60, 60)))
later_btn = later_group("Btn", "b", [0] + list(range(8, 27)) + list(range(30, 39)), plain)
later_surfaces = later.add(Node("Surfaces"))
for k in range(10, 26):
    surface("w%d" % k, CENTRE, (60, 60), art("dirt_spot1"), 0, 1, parent=later_surfaces)
later_deco = later_group("Deco", "e", range(1, 12), plain)
later_deco_sel = later_group("DecoSel", "f", range(1, 12), with_child)
later_deco_hide = later_group("DecoHide", "h", range(1, 12), plain)
later_bin = later_group("Bin", "n", range(0, 21), plain)
later_gas = later_group("Gas", "gas", range(0, 8), plain)
later_curtains = later_group("Curtains", "u", range(0, 2), plain)
no_choice = later.add(Node("NoChoice", comps=[{"type": "SelectAnyOne", "isSelectAnyOne": False}],
                           comment="selectingItems[0]: offered never"))
no_choice.add(Node("Glow"))
later_tools = {n: later.add(Node(n, comps=[tool(0)]))
               for n in ("StarTool", "GasClean", "GasTool", "MicroLiquid", "MicroHenky")}
FIXTURE_FIELDS = ["basinTapClick", "basinZoomBg", "basinBeforeLiquid", "applyLiquid", "basinTapActive", "particle",
                  "basinDirtyImage", "decorationItemsForBasin", "applyBathLiquid", "bathTubClick", "bathWater",
                  "bathParticleTap", "applyLiquidImage", "arrowImage", "canvas", "sinkBtn", "forStarImageEmpty",
                  "microWaveBtn", "microWaveClosed", "microWaveOpen", "microBtn", "freezBtn", "freezOpenImage",
                  "freezClosedBtn", "prticleParent", "instanceParticle"]
later_fixtures = {f: later.add(Node(f[0].upper() + f[1:])) for f in FIXTURE_FIELDS}
gun = later.add(Node("CleaningGunParticle", comps=[{"type": "ParticleEffect"}]))


def pick(table, last, first=0):
    return [Ref(table[k]) if k in table else None for k in range(first, last + 1)]


# ---- The controller ---------------------------------------------------------

anim = pick(later_anim, 34)
anim[0:6] = [Ref(tray_ring), Ref(progress), Ref(body), Ref(face), Ref(hand_of_clock), Ref(drain)]
anim[8] = Ref(cloth_ring)
stars = pick(later_stars, 31)
stars[0], stars[8] = Ref(star0), Ref(star8)
liquid_anim = pick(later_liquid, 13)
liquid_anim[0:3] = [Ref(green), Ref(pink), Ref(spray)]
items = pick(later_items, 34)
items[1:9] = [Ref(brush), Ref(green), Ref(brush), Ref(pink), Ref(sponge), Ref(spray), Ref(pink_brush), Ref(cloth)]
btn = pick(later_btn, 38)
btn[1:8] = [Ref(pours[0]), Ref(pours[1]), Ref(squirt), Ref(sprays[0]), Ref(sprays[1]), Ref(basin_arrows[0]),
            Ref(basin_arrows[1])]
btn[27:30] = [Ref(toilet_arrow), Ref(wall_arrows[0]), Ref(wall_arrows[1])]
real_surfaces = webs + stains + [toilet_spot] + wall_spots + basin_spots
brush_cleaner = [Ref(s) for s in real_surfaces] + [Ref(c) for c in later_surfaces.children]

clean = {
    "type": "UseCleaningItems",
    "anim": anim,
    "liquidAnim": liquid_anim,
    "waste": [],
    "help": Ref(help_box),
    "stars": stars,
    "charater": Ref(guide),
    "dragImage": Ref(pad),
    "starIndexChange": Ref(later_tools["StarTool"]),
    "displaySolutions": [None, None, Ref(green_pic), Ref(tray), Ref(pink_pic), Ref(sponge_pic), Ref(spray_pic),
                         Ref(tray)],
    "i": items,
    "btn": btn,
    "liq": [Ref(m) for m in liq],
    "brushCleanerItems": brush_cleaner,
    "InCanvas": Ref(marks),
    "clockPanel": Ref(clock),
    "brushIndexChange": Ref(tray),
    "lightImage": Ref(sparkle),
    "arrow4Basin": Ref(basin_arrow),
    "brushImage": Ref(tray),
    "sprite": [None, None, None, art("brush"), None, art("brush"), None, art("brush_pink")],
    "selectedItemsView": [None] + [Ref(v) for v in views[1:]],
    "selectingItems": [Ref(no_choice), Ref(basin_choice), Ref(picture_choice), Ref(bathtub_choice)],
    "cleanItems": [None, Ref(water_button)],
    "dirtyItems": [None] + [Ref(d) for d in dirty[1:]],
    "decorationItems": pick(later_deco, 11),
    "decorationSelectedItems": pick(later_deco_sel, 11),
    "hideDecorationItems": pick(later_deco_hide, 11),
    "InDustBin": pick(later_bin, 20),
    "gasItems": pick(later_gas, 7),
    "Curtains": [],
    "_curtains": pick(later_curtains, 1),
    "light": Ref(light),
    "bathRoomComplete": Ref(complete_panel),
    "cleaningGunParticle": Ref(gun),
    "gasClean": Ref(later_tools["GasClean"]),
    "gas": Ref(later_tools["GasTool"]),
    "microLIquidImage": Ref(later_tools["MicroLiquid"]),
    "microWaveHenky": Ref(later_tools["MicroHenky"]),
    "helpImage": Ref(help_hints),
    "btnMusic": Ref(music),
    "btnSound": Ref(sound),
    "imgOn": ui_art("btn_music_on"),
    "imgOff": ui_art("btn_music_off"),
    "imgOnSoundBtn": ui_art("btn_sound_on"),
    "imgOffSoundBtn": ui_art("btn_sound_off"),
    "helpPanelInfirst": Ref(help_panel),
}
for f in FIXTURE_FIELDS:
    clean[f] = Ref(later_fixtures[f])

controller_node = Node("Controller", CENTRE, comps=[clean, {"type": "AudioSource", "clip": "sounds/water_run.wav",
                                                               "loop": True}],
                       comment="UseCleaningItems: the level's shared state")
help_box.add(Node("Close", at_box(help_box, 330, -190), (90, 90), [image(ui_art("btn_close")),
                                                                   button(controller_node, "CancelHelpPanel")]))
complete_box.add(Node("Next", at_box(complete_box, 0, 185), (240, 110), [image(ui_art("btn_next")),
                                                                        button(controller_node, "ModePage")]))
music.comps.append(button(controller_node, "Musicc", image=Ref(music)))
sound.comps.append(button(controller_node, "Soundd", image=Ref(sound)))

timer.comps = [image(art("timer_bg")),
               {"type": "TimerClass", "gameTimer": 60, "timerString": "1:0", "timerText": Ref(timer_text),
                "reTryPanel": Ref(retry_panel), "playAgainPanel": Ref(again_panel), "c1": WHITE, "c2": WHITE,
                "anim": [Ref(retry_box), Ref(again_box), "/PauseMenu/Overlay/Window"]},
               {"type": "WarningSound"}]
help_hints.children[0].comment = "shown while the cobwebs are scrubbed"


# ---- The bathroom's fixtures: tools/scenes/bathroom_fixtures.py -------------

import bathroom_fixtures  # noqa: E402  (it builds on everything above)

FIXTURES = bathroom_fixtures.build(globals())

# ---- The basin's steps 9 to 14: tools/scenes/bathroom_basin.py --------------

import bathroom_basin  # noqa: E402  (it builds on the fixtures too)

BASIN = bathroom_basin.build(globals())


# ---- Writing -----------------------------------------------------------------

def main():
    os.makedirs(os.path.join(SCENES, "parts"), exist_ok=True)
    parts = [
        ("bathroom.json", "The bathroom: fixtures, dirt, tools, markers, the items in the hand and the fixture "
                          "choice. Written by devtools/scenes/make_level.py.",
         [room, surfaces, marks, pad, tools, hints, markers] + FIXTURES["before_hand"] + [hand, choices]
         + BASIN["after_choices"] + FIXTURES["after_choices"]),
        ("guide.json", "The guide character and the hint pictures. Written by devtools/scenes/make_level.py.",
         [guide, help_hints]),
        ("level_ui.json", "The level's countdown, progress panel, switches, clock interlude and panels. Written by "
                          "devtools/scenes/make_level.py.", [ui]),
        ("level_hidden.json", "Templates the game copies, and the hidden entries of the steps not built yet. "
                              "Written by devtools/scenes/make_level.py.", [templates, later]),
    ]
    placed = [n for _, _, ns in parts for n in ns]
    assert sorted(id(n) for n in placed) == sorted(id(n) for n in level.children), "every part of the level written"
    # Parts keep the level's drawing order.
    order = {id(n): i for i, n in enumerate(level.children)}
    for _, _, ns in parts:
        assert [order[id(n)] for n in ns] == sorted(order[id(n)] for n in ns)
    for name, comment, nodes in parts:
        write_part(name, comment, nodes, level)

    level_json = {"name": level.name, "comment": level.comment, "pos": list(CENTRE), "size": [W, H],
                  "children": [{"include": "parts/" + name} for name, _, _ in sorted(
                      parts, key=lambda p: order[id(p[2][0])])]}
    scene = {
        "comment": "The level scene of every mode; which room it plays comes from \"index\". "
                   "Its parts are written by devtools/scenes/make_level.py.",
        "objects": [
            {"name": "Camera", "pos": list(CENTRE), "components": [
                {"type": "Camera", "orthographicSize": 2.24, "referenceSize": 2.24}, {"type": "CameraSize"}]},
            level_json,
            to_json(controller_node, (0, 0)),
            {"name": "PauseMenu", "pos": list(CENTRE), "comment": "Last, so it draws over the level.",
             "children": [{"include": "parts/pause.json"}]},
        ],
    }
    write(os.path.join(SCENES, "WashRoom.json"), dumps(scene))
    for name, doc in sorted(ANIMS.items()):
        write(os.path.join(ANIMATORS, name + ".json"), json.dumps(doc, indent=1))


if __name__ == "__main__":
    main()
