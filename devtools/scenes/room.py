"""The room (a child's bedroom): its furniture, the litter on the floor and
its bin (steps 1 to 6), the curtains taken down and carried to the laundry
basket (17 to 19), the dirt, tools, liquid targets and markers of the guided
steps 7 to 16, the two decoration groups (20 to 22 and 23 to 30, in
room_decorations.py), and the level controller with the room's entries.
Everything here is the room's part of the level scene.
"""

import sys

import level_shared as shared
from scenelib import *  # noqa: F401,F403

# ---- Animator controllers ----------------------------------------------------

def glow_on(name, parameter):
    """A ring round what takes the next tap, on while its parameter is 1
    and gone at 2."""
    return controller(name, {
        "states": {
            "On": state(track("active", (0, True)), track("alpha", (0, 0), (0.2, 1)),
                        track("scale", (0, 0.85), (0.45, 1.08), (0.9, 0.85)), loop=True, duration=0.9),
            "Off": state(track("alpha", (0, 1), (0.2, 0)), track("active", (0, True), (0.2, False))),
        },
        "when": [when(parameter, 1, "On"), when(parameter, 2, "Off")],
    })


BASKET_GLOW = glow_on("basket_glow", "Basket")  # liquidAnim[8]: the basket's ring while the curtains go in
# liquidAnim[9]: fresh curtains hang at the window once the old ones are in
# the basket ("Basket" 2).
FRESH_CURTAINS = controller("fresh_curtains", {
    "initial": "Away",
    "states": {
        "Away": state(track("alpha", (0, 0))),
        "Hang": state(track("alpha", (0, 0), (0.5, 1)), track("scale", (0, 0.9), (0.5, 1))),
    },
    "when": [when("Basket", 2, "Hang")],
})

# ---- The room ----------------------------------------------------------------

level = new_level()
room = Node("Room", at=CENTRE, size=(W, H), comps=[image(art("bedroom_bg"))])
level.add(room)
room.add(Node("Bed", (330, 480), (360, 220), [image(art("bed"))]),
         Node("Nightstand", (600, 500), (110, 110), [image(art("nightstand"))]),
         Node("Desk", (1040, 478), (300, 170), [image(art("desk"))]),
         Node("WallShelf", (350, 300), (300, 40), [image(art("wall_shelf"))]),
         Node("ToolShelf", (1050, 338), (410, 40), [image(art("wall_shelf"))]))
# The window's fresh curtains, hung when the old ones are in the basket.
fresh = room.add(Node("FreshCurtains", (640, 222), (380, 270), [image(art("curtains_hung"), [1, 1, 1, 1]),
                                                                animator(FRESH_CURTAINS)],
                      comment="liquidAnim[9]: fresh curtains once the old ones are in the basket"))

# _curtains[0]: the dusty curtains at the window until the floor is tidy.
hung = level.add(Node("Curtains", (640, 222), (380, 270), [image(art("curtains_hung"), [0.8, 0.74, 0.68, 1])],
                      comment="_curtains[0]: the old curtains, taken down when the floor is tidy"))

# ---- Surfaces: the dirt of the scrub steps ----------------------------------

surfaces = level.add(Node("Dirt", comment="brushCleanerItems: the surfaces, armed when the level reaches inCheckIndex"))


def surface(name, at, size, dirt, step, l):
    return scene_surface(name, at, size, dirt, step, l, surfaces)


# Step 7: the cobwebs in the top corners. 8: dust on the bed. 10: the rug's
# stains (the green bottle, 9). 12: the window's smudges (the water spray,
# 11). 14: the desk's stains (the green spray, 13). 16: a smudge on the wall
# (the green spray again, 15).
webs = [surface("Web1", (70, 150), (120, 120), art("spider_web"), 7, 1),
        surface("Web2", (1215, 170), (110, 110), art("spider_web"), 7, 2)]
bed_dust = [surface("BedDust%d" % (n + 1), at, (96, 70), art("dust"), 8, n + 1)
            for n, at in enumerate([(245, 470), (345, 486), (445, 470)])]
rug_stains = [surface("RugStain1", (360, 652), (140, 84), art("dirt_stain"), 10, 1),
              surface("RugStain2", (540, 664), (140, 84), art("dirt_stain"), 10, 2)]
smudges = [surface("Smudge%d" % (n + 1), at, (70, 60), art("smudge"), 12, n + 1)
           for n, at in enumerate([(570, 175), (710, 175), (640, 235), (570, 295), (710, 295)])]
desk_stains = [surface("DeskStain1", (960, 430), (90, 56), art("dirt_spot1"), 14, 1),
               surface("DeskStain2", (1110, 430), (90, 56), art("dirt_spot3"), 14, 2)]
wall_spot = surface("WallSpot", (835, 440), (80, 70), art("dirt_spot2"), 16, 1)

# Liquid marks are copied under this, above the dirt and below the tools.
marks = level.add(Node("Marks", comment="InCanvas: where liquid marks land"))

# ---- Tools -------------------------------------------------------------------

# The level's own handle lies under everything a child taps.
pad = level.add(Node("Pad", CENTRE, (W, H), [tool(0)], comment=(
    "dragImage: once a step's tool is taken, a touch anywhere brings its item under the finger; "
    "it lies under every tool, target and button")))

# The items in the hand draw over everything; the litter's and the curtains'
# pictures in the hand join it before it takes its place.
hand = Node("Hand", comment="i: the item of each step, under the finger while it is held")

# The litter and its bin (steps 1 to 6) and the curtains' heap with the
# basket (17 to 19) sit over the pad.
import room_waste  # noqa: E402
WASTE_LOTS = room_waste.build(sys.modules[__name__])

tools = level.add(Node("Tools", comment="the tool shelf: each tool answers at its own steps"))
hints = level.add(Node("Hints", comment="anim[k] and stars[k]: each step's ring and star at its tool"))
MODE = 3
U = "UseCleaningItems"
anim = entries(U, "anim", MODE)
stars = entries(U, "stars", MODE)

# Each tool stands on the shelf, with one handle per step it serves; its
# ring is the hint of those steps and its star sits at the ring's corner.
SHELF_Y = 300
TOOLS = [  # name, picture, steps
    ("Duster", "feather_duster", (7,)),
    ("Cloth", "cloth", (8, 16)),
    ("GreenBottle", "bottle_green", (9,)),
    ("Sponge", "sponge", (10, 12)),
    ("WaterSpray", "spray_blue", (11,)),
    ("GreenSpray", "spray_green", (13, 15)),
    ("Brush", "brush", (14,)),
]
shelf = {}
for n, (name, picture, steps) in enumerate(TOOLS):
    at = (870 + 60 * n, SHELF_Y)
    shelf[name] = tool_handle(tools, name, at, steps, art(picture), size=(62, 70))
    ring = hint_ring(hints, name + "Ring", at, (104, 104))
    star = step_star(hints, name + "Star", (at[0] + 30, at[1] - 46), 40)
    for k in steps:
        anim[k], stars[k] = Ref(ring), Ref(star)

# ---- Target markers ---------------------------------------------------------

markers = level.add(Node("Markers", comment="btn: markers shown when a step's tool is taken; "
                                             "the drop rings are the liquid targets"))

# ---- Items in the hand -------------------------------------------------------

level.add(hand)
duster = hand_brush(hand, "Duster", shelf["Duster"].at, art("feather_duster"), 110, 44)
cloth = hand_brush(hand, "Cloth", shelf["Cloth"].at, art("cloth"), 90, 40)
sponge = hand_brush(hand, "Sponge", shelf["Sponge"].at, art("sponge"), 96, 42)
brush = hand_brush(hand, "Brush", shelf["Brush"].at, art("brush"), 110, 40)
green = hand.add(Node("GreenBottle", shelf["GreenBottle"].at, (110, 110),
                      [image(art("bottle_green")), animator(BOTTLE_POUR)], active=False))
green.add(Node("Stream", (green.at[0] + 70, green.at[1] + 52), (14, 56), [image(art("water_stream"), GREEN)],
               active=False, rotation=-30))


def spray_item(name, picture, tint):
    s = hand.add(Node(name, shelf[name].at, (110, 110), [image(art(picture)), animator(SPRAY)], active=False))
    s.add(Node("Mist", (s.at[0] - 52, s.at[1] - 34), (90, 34), [image(art("bath_bubbles"), tint)], active=False))
    return s


water_spray = spray_item("WaterSpray", "spray_blue", BLUE)
green_spray = spray_item("GreenSpray", "spray_green", GREEN)


def drop_target(name, dirt, tint, item, l):
    return liquid_target(markers, name, dirt, tint, item, l, size=(84, 84))


btn = entries(U, "btn", MODE)
btn[0:2] = [Ref(drop_target("Pour%d" % (n + 1), s, GREEN, green, n + 1))
            for n, s in enumerate(rug_stains)]
btn[2:7] = [Ref(drop_target("WindowSpray%d" % (n + 1), s, BLUE, water_spray, n + 1))
            for n, s in enumerate(smudges)]
btn[7:12] = [Ref(scrub_arrow(markers, "Smudge%d" % (n + 1), s)) for n, s in enumerate(smudges)]
btn[12:14] = [Ref(drop_target("DeskSpray%d" % (n + 1), s, GREEN, green_spray, n + 1))
              for n, s in enumerate(desk_stains)]
btn[14:16] = [Ref(scrub_arrow(markers, "DeskStain%d" % (n + 1), s)) for n, s in enumerate(desk_stains)]
btn[16] = Ref(drop_target("WallSpray", wall_spot, GREEN, green_spray, 1))
btn[17] = Ref(scrub_arrow(markers, "WallSpot", wall_spot))

# Hint pictures: a finger rubbing the dirt of the first three scrub steps.
help_hints = level.add(Node("HelpHints", comment="helpImage: children 0 to 2, shown while steps 7, 8 and 10 "
                                                  "are scrubbed"))
for name, dirt in (("Webs", webs[0]), ("Bed", bed_dust[1]), ("Rug", rug_stains[0])):
    help_hints.add(Node(name, (dirt.at[0] + 40, dirt.at[1] + 30), (80, 80), [image(art("hand_point")),
                                                                             animator(RUB)], active=False))

# ---- The controller ---------------------------------------------------------

items = entries(U, "i", MODE)
items[7:17] = [Ref(duster), Ref(cloth), Ref(green), Ref(sponge), Ref(water_spray), Ref(sponge), Ref(green_spray),
               Ref(brush), Ref(green_spray), Ref(cloth)]
liquid_anim = [None] * 14
liquid_anim[0], liquid_anim[2], liquid_anim[3], liquid_anim[9] = Ref(green), Ref(water_spray), Ref(green_spray), \
    Ref(fresh)
real_surfaces = webs + bed_dust + rug_stains + smudges + desk_stains + [wall_spot]

clean = {
    "type": "UseCleaningItems",
    **shared.controller_entries(),
    "anim": anim,
    "liquidAnim": liquid_anim,
    "stars": stars,
    "dragImage": Ref(pad),
    "starIndexChange": Ref(shelf["Sponge"]),
    "i": items,
    "btn": btn,
    "brushCleanerItems": [Ref(s) for s in real_surfaces],
    "InCanvas": Ref(marks),
    "helpImage": Ref(help_hints),
    "_curtains": [Ref(hung), None],
}
anim[1:5] = [Ref(shared.progress), Ref(shared.body), Ref(shared.face), Ref(shared.hand_of_clock)]

import room_decorations  # noqa: E402  (they build on everything above)
DECORATIONS = room_decorations.build(sys.modules[__name__])
WASTE_LOTS["fill"](clean)

controller_node = level.add(Node("Controller", CENTRE, comps=[clean, {"type": "AudioSource",
                                                                      "clip": "sounds/water_run.wav", "loop": True}],
                                 comment="UseCleaningItems: the level's shared state, with the room's entries"))
