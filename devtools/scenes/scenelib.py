"""What every generated scene is made of: the scene tree, its JSON writer,
component helpers and the animator controllers shared by the level's rooms.

make_level.py and the room modules import from here; nothing here knows a
room.
"""

import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
# Where the files go: the repository's assets, unless make_level.py is told
# another folder (the test that checks the committed files are its output).
OUT = {"assets": os.path.join(REPO, "assets")}


def scenes_dir():
    return os.path.join(OUT["assets"], "scenes")


def animators_dir():
    return os.path.join(OUT["assets"], "animators")


# ---- The engine's field tables -----------------------------------------------

# The scene fields of every class, their order, what each expects and the
# entries each class's scene check asks for (in every room, and per room
# under "when"), come from the game itself: `tidyup --describe-classes`.
TIDYUP = {"binary": os.path.join(REPO, "build", "release", "app", "tidyup")}
_TABLES = {}


def class_tables():
    if not _TABLES:
        binary = TIDYUP["binary"]
        if not os.path.isfile(binary):
            sys.exit("make_level.py: the game %s is missing; build it first (cmake --build --preset release) "
                     "or name it with --tidyup" % binary)
        out = subprocess.run([binary, "--describe-classes"], check=True, capture_output=True, text=True).stdout
        _TABLES.update({c["name"]: c for c in json.loads(out)["classes"]})
    return _TABLES


def entries(cls, field, mode):
    """An empty array as long as the class's scene check asks `field` to be
    when the level plays mode `mode`."""
    for f in class_tables()[cls]["fields"]:
        if f["name"] != field:
            continue
        needs = f
        for variant in f.get("when", []):
            if variant["preferences"].get("index") == mode:
                needs = variant["needs"]
        return [None] * needs.get("entries", 0)
    raise KeyError("%s has no field %s" % (cls, field))


def check_fields(node):
    """Every key of every component under `node` is a field of its class, or
    a key the class accepts and ignores."""
    tables = class_tables()
    for c in node.comps:
        if not isinstance(c, dict) or "type" not in c:
            continue
        table = tables.get(c["type"])
        assert table, "%s: no class %s" % (node.path, c["type"])
        known = {f["name"] for f in table["fields"]} | {k["name"] for k in table["ignored"]}
        for key in c:
            assert key == "type" or key in known, "%s: %s has no field %s" % (node.path, c["type"], key)
    for child in node.children:
        check_fields(child)

W, H = 1280, 720
CENTRE = (W / 2, H / 2)
# Tints the rooms share: a bottle's or spray's liquid and its target, water,
# the wooden rails, the gold of a ring that takes a tap.
CLEAR = [1, 1, 1, 0]
WHITE = [1, 1, 1, 1]
GREEN = [0.55, 0.95, 0.55, 1]
PINK = [1, 0.65, 0.85, 1]
BLUE = [0.6, 0.85, 1, 1]
WATER = [0.55, 0.8, 1, 0.95]
WOOD = [0.93, 0.66, 0.36, 1]
RING_GOLD = [1, 0.85, 0.3, 1]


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


# Classes a touch, a drag or an overlap aims at where the object stands.
AIMED = {"Slider", "Button", "OverlapArea", "DragHandler", "SelectAnyOne", "Waste", "WasteDown", "Dustbin",
         "Decorations", "SpiderWebBool", "LockedTap", "DownLiquid", "AnimationForLiquid"}


def to_json(node, parent_at):
    o = {"name": node.name}
    if node.comment:
        o["comment"] = node.comment
    if not node.active:
        o["active"] = False
    x, y = node.at[0] - parent_at[0], node.at[1] - parent_at[1]
    # What a touch or a drag aims at gives its place even on its parent's
    # middle: the launch check refuses one that does not.
    if x or y or any(isinstance(c, dict) and c.get("type") in AIMED for c in node.comps):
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
    for n in nodes:
        check_fields(n)
    doc = {"comment": comment, "objects": [to_json(n, parent.at) for n in nodes]}
    write(os.path.join(scenes_dir(), "parts", name), dumps(doc))


def new_level():
    """The level's root. Each part of the level scene builds under its own,
    so every room can name its objects freely; paths come out the same."""
    return Node("Level", at=CENTRE, size=(W, H))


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

# A group, hidden in the scene, that appears when its step's hint comes
# ("SpiderWeb" 1) and stays: a tap on the level turns hints off (2), which
# must not take the group away.
REVEAL = controller("reveal", {
    "states": {"Shown": state(track("active", (0, True)), track("alpha", (0, 0), (0.3, 1)),
                              track("scale", (0, 0.85), (0.3, 1)))},
    "when": [when("SpiderWeb", 1, "Shown")],
})


KNOB_SHUT = [0.45, 0.7, 1, 1]
KNOB_OPEN = [0.45, 0.95, 0.5, 1]


def appear(name, parameter, hold=None, fade_after=None):
    """Something that is not there until its parameter is 1: it swells in,
    then bobs (hold) or fades away after a while (fade_after)."""
    show = state(track("alpha", (0, 0), (0.4, 1)), track("scale", (0, 0.4), (0.4, 1)),
                 next="Hold" if hold or fade_after else None)
    states = {"None": state(track("alpha", (0, 0))), "Show": show}
    if hold:
        states["Hold"] = state(track("alpha", (0, 1)), track("y", (0, 0), (0.6, -6), (1.2, 0)), loop=True)
    if fade_after:
        states["Hold"] = state(track("alpha", (0, 1), (fade_after, 1), (fade_after + 1, 0)),
                               track("scale", (0, 1)))
    return controller(name, {"initial": "None", "states": states, "when": [when(parameter, 1, "Show")]})

def fill(name, parameter, rise):
    """Water that fills (1) and empties (2) in its basin or tub."""
    return controller(name, {
        "initial": "Empty",
        "states": {
            "Empty": state(track("alpha", (0, 0)), track("y", (0, rise))),
            "Fill": state(track("alpha", (0, 0), (0.4, 1)), track("y", (0, rise), (1.6, 0)),
                          track("scale", (0, 0.5), (1.6, 1))),
            "Drain": state(track("alpha", (0, 1), (1.5, 0)), track("y", (0, 0), (1.5, rise)),
                           track("scale", (0, 1), (1.5, 0.5))),
        },
        "when": [when(parameter, 1, "Fill"), when(parameter, 2, "Drain")],
    })

# A tap's knob: a quarter turn and green while the water runs ("tapOnOff").
TAP_LEVER = controller("tap_lever", {
    "states": {"Open": state(track("rotation", (0, 0), (0.25, -90)),
                             track("color", (0, KNOB_SHUT), (0.25, KNOB_OPEN))),
               "Closed": state(track("rotation", (0, -90), (0.25, 0)),
                               track("color", (0, KNOB_OPEN), (0.25, KNOB_SHUT)))},
    "when": [when("tapOnOff", 1, "Open"), when("tapOnOff", 2, "Closed")],
})
# A basin's water and the bubbles left when its tap is closed.
BASIN_WATER = fill("basin_water", "BasinWaterFillEmpty", 40)
BASIN_BUBBLES = appear("basin_bubbles", "BasinBubble", hold=True)


# ---- Room pieces -------------------------------------------------------------

SURFACE_BAR = 5  # 500 physics steps of brushing: the dirt's alpha runs out as the bar fills


def scene_surface(name, at, size, dirt, step, l, parent):
    """A dirty surface of a scrub step: its dirt picture, its bar, what the
    brush finds it by, and the sound of it coming clean."""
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


# ---- Waste and the dustbin ---------------------------------------------------

# A piece of litter that may be picked ("Waste" 1) rocks where it lies.
WASTE = controller("waste", {
    "initial": "Lie",
    "states": {
        "Lie": state(track("rotation", (0, 0))),
        "Wiggle": state(track("rotation", (0, 0), (0.2, -9), (0.4, 0), (0.6, 9), (0.8, 0), (1.6, 0)),
                        track("scale", (0, 1), (0.4, 1.08), (0.8, 1), (1.6, 1)), loop=True),
    },
    "when": [when("Waste", 1, "Wiggle")],
})
# The dustbin's call while litter lies about: its ring and arrow come with
# "Tub" 1 and go with 2, when the last piece is in.
DUSTBIN_CALL = controller("dustbin_call", {
    "states": {
        "Call": state(track("active", (0, True)), track("alpha", (0, 0), (0.3, 1)),
                      track("scale", (0, 1), (0.5, 1.08), (1, 1)), loop=True),
        "Rest": state(track("alpha", (0, 1), (0.3, 0)), track("active", (0, True), (0.3, False))),
    },
    "when": [when("Tub", 1, "Call"), when("Tub", 2, "Rest")],
})


class WasteLot:
    """A lot of litter and the dustbin it goes into, for a room with a
    phase-1 waste (steps 1 to 6): each piece where it lies (a `Waste` with
    its "Waste" animator), its picture in the hand (`i`[n]) and in the bin
    (`sprite`[n]), and the dustbin with its highlight (`InDustBin`[0]) and
    the slots the pieces land in (`InDustBin`[1..]).

    `pieces` is a list of (name, sprite, at, size), numbered from 1 in that
    order. `ring` and `arrow` carry the "Tub" animators (`anim`[0], [5])."""

    def __init__(self, floor, hand, bins, pieces, bin_at, bin_size=(120, 136), bin_sprite=None):
        self.pieces, self.items, self.sprites = [], [], []
        for n, (name, sprite, at, size) in enumerate(pieces, start=1):
            self.pieces.append(floor.add(Node(name, at, size, [image(sprite), animator(WASTE),
                                                               {"type": "Waste", "index": n}])))
            self.items.append(hand.add(Node("Waste" + name, at, size, [image(sprite)], active=False,
                                            comment="i[%d]: %s in the hand" % (n, name))))
            self.sprites.append(sprite)
        bx, by = bin_at
        w, h = bin_size
        self.ring = bins.add(Node("DustbinRing", (bx, by), (w * 1.45, h * 1.3),
                                  [image(art("hint_ring")), animator(DUSTBIN_CALL)], active=False))
        self.dustbin = bins.add(Node("Dustbin", bin_at, bin_size,
                                     [image(bin_sprite or art("dustbin")), {"type": "Dustbin"}],
                                     comment="the pieces are thrown in by a tap while one is held"))
        # The pieces peek out of the top, one beside the other.
        slot_size = (w * 0.42, w * 0.42)
        top = by - h * 0.36
        self.slots = []
        for n in range(len(pieces)):
            dx = (n % 3 - 1) * w * 0.28
            dy = -(n // 3) * w * 0.16
            self.slots.append(self.dustbin.add(Node("Slot%d" % (n + 1), (bx + dx, top + dy), slot_size,
                                                    [image(art("slot_empty"))],
                                                    comment="InDustBin[%d]" % (n + 1))))
        self.highlight = self.dustbin.add(Node("Highlight", (bx, by - h * 0.1), (w * 1.2, h * 1.2),
                                               [image(art("sparkle_big")), animator(POP, resetWhenHidden=True)],
                                               active=False, comment="InDustBin[0]: a throw lands"))
        self.arrow = bins.add(Node("DustbinArrow", (bx, by - h / 2 - 46), (50, 64),
                                   [image(art("arrow_down")), animator(DUSTBIN_CALL)], active=False))

    def controller_entries(self):
        """The controller's entries of the lot: waste, sprite, i and InDustBin
        (21 entries, the phase-2 highlight's place included)."""
        count = len(self.pieces)
        return {
            "waste": [Ref(p) for p in self.pieces],
            "sprite": [None] + list(self.sprites),
            "items": {n: Ref(it) for n, it in enumerate(self.items, start=1)},
            "InDustBin": [Ref(self.highlight)] + [Ref(s) for s in self.slots] + [None] * (20 - count),
        }


# ---- Tools, hints and stars ---------------------------------------------------


def tool_handle(parent, name, at, steps, sprite, size=(80, 80), comment=None, picture_apart=False):
    """A tool where it stands: its picture, and one handle for each step it
    serves (a handle answers at its own step, so the one-shot markers of
    every step show). With `picture_apart` the picture is the handle's child
    "Picture", for a level that hides the picture while the tool is in the
    hand: the handle must stay to carry the drag."""
    if not picture_apart:
        return parent.add(Node(name, at, size, [image(sprite)] + [tool(k) for k in steps], comment=comment))
    handle = parent.add(Node(name, at, size, [tool(k) for k in steps], comment=comment))
    handle.add(Node("Picture", size=size, comps=[image(sprite)]))
    return handle


def hint_ring(parent, name, around, size):
    """A step's hint: a ring pulsing round what to take ("SpiderWeb")."""
    return parent.add(Node(name, around, size, [image(art("hint_ring")), animator(HINT)], active=False))


def step_star(parent, name, at, size=44):
    """A step's star ("Star"), beside its tool."""
    return parent.add(Node(name, at, (size, size), [image(art("star_full")), animator(STAR)], active=False))


def hand_brush(hand, name, at, sprite, size, radius):
    """An item that scrubs where it is held: its picture, a `Brush` and the
    round overlap area it scrubs with."""
    return hand.add(Node(name, at, (size, size), [image(sprite), {"type": "Brush"},
                                                  {"type": "OverlapArea", "circle": True, "radius": radius}],
                         active=False))


# ---- Liquid targets and markers ----------------------------------------------

def _target_controller(name, arrow):
    """A liquid target's look: dim and still while it waits ("Ready" 2, and
    from the start), pulsing once a press on it pours (1); its arrow, if it
    has one, shows only then."""
    extra = [track("active", (0, False), target="Arrow")] if arrow else []
    ready = [track("active", (0, True), target="Arrow")] if arrow else []
    return controller(name, {
        "initial": "Wait",
        "states": {
            "Wait": state(track("alpha", (0, 0.4)), track("scale", (0, 0.9)), *extra),
            "Ready": state(track("alpha", (0, 0.8), (0.5, 1), (1, 0.8)), track("scale", (0, 1), (0.5, 1.12), (1, 1)),
                           *ready, loop=True),
        },
        "when": [when("Ready", 1, "Ready"), when("Ready", 2, "Wait")],
    })


TARGET = _target_controller("liquid_target", arrow=False)
TARGET_WITH_ARROW = _target_controller("liquid_target_arrow", arrow=True)


def liquid_target(parent, name, dirt, tint, item, l, size=(104, 104), sprite=None, arrow_above=None):
    """A pour or spray target on `dirt` (a node or a canvas point): a press
    on it pours `item`'s liquid, and the liquid lands on the target, so on
    the dirt. Hidden until its step's tool is taken, then dim until a press
    on it pours (the game sets "Ready"); the press turns the whole picture
    clear, so a spent target shows nothing. With `arrow_above` an arrow bobs
    that far above it while it takes a press."""
    at = dirt.at if isinstance(dirt, Node) else dirt
    t = parent.add(Node(name, at, size, active=False))
    t.comps = [image(sprite or art("pour_target"), tint),
               animator(TARGET if arrow_above is None else TARGET_WITH_ARROW),
               {"type": "DownLiquid", "g": Ref(item), "img": Ref(t), "c": CLEAR, "show": tint, "l": l}]
    if arrow_above is not None:
        t.add(Node("Arrow", (at[0], at[1] - arrow_above), (46, 58), [image(art("arrow_down")), animator(BOB)]))
    return t


def scrub_arrow(parent, name, dirt, below=False):
    """A scrub step's marker: an arrow bobbing over (or under) the dirt,
    hidden until the step's tool is taken and gone when that dirt is clean."""
    m = parent.add(Node(name, dirt.at, active=False))
    dy = dirt.size[1] / 2 + 34
    m.add(Node("Arrow", (dirt.at[0], dirt.at[1] + (dy if below else -dy)), (46, 58),
               [image(art("arrow_down")), animator(BOB)], rotation=180 if below else 0))
    return m


