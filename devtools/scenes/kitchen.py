"""The kitchen: its room, the litter and the dustbin (steps 1 to 6), the
guided steps on the shelves' tools (7 to 13), the fixture choice, and the
fixtures (kitchen_fixtures.py: the sink, the gas stove, the microwave and the
fridge with its six items), and the level controller with the kitchen's
entries. Everything here is the kitchen's part of the level scene.

Layers, in drawing order: the room and the fixtures' changing views; the
grime over the choices; the dirt; the liquid marks; the level's tool pad;
the litter and the dustbin; the fixture choice (its frames stay on screen
while a fixture is cleaned, so everything pressed later lies over them):
the tools, the hints and stars, the markers and targets, the fixtures'
buttons and the items on offer; the hint pictures; the items in the hand.
"""

import sys

import level_shared as shared
from scenelib import *  # noqa: F401,F403

GRIME = [1, 1, 1, 0.55]

# ---- The room ----------------------------------------------------------------

level = new_level()
room = level.add(Node("Room", CENTRE, (W, H), [image(art("kitchen_bg"))]))
sink = room.add(Node("Sink", (420, 405), (240, 170), [image(art("sink"))]))
stove = room.add(Node("Stove", (690, 418), (250, 110), [image(art("stove"))]))
fridge = room.add(Node("Fridge", (1165, 372), (200, 460), [image(art("fridge_closed"))]))
MICROWAVE_AT, MICROWAVE_SIZE = (935, 372), (200, 140)

# The fixtures' views that change as they are worked (kitchen_fixtures.py
# fills it): the microwave's doors, the sink's water, the open fridge.
views = level.add(Node("Views", comment="the fixtures' views: microwave, sink water, open fridge"))

grime = level.add(Node("Grime", comment="dirtyItems: each choice fixture's grime, hidden once it is chosen"))
dirty = [None,
         grime.add(Node("Sink", (420, 432), (220, 90), [image(art("grease"), GRIME)])),
         grime.add(Node("Stove", (690, 412), (236, 96), [image(art("grease"), GRIME)])),
         grime.add(Node("Microwave", (916, 372), (150, 110), [image(art("grease"), [1, 1, 1, 0.45])]))]

surfaces = level.add(Node("Dirt", comment="brushCleanerItems: the surfaces, armed when the level reaches inCheckIndex"))
marks = level.add(Node("Marks", comment="InCanvas: where liquid marks land"))
pad = level.add(Node("Pad", CENTRE, (W, H), [tool(1)], active=False, comment=(
    "dragImage: once a step's tool is taken (or a piece of litter), a touch anywhere brings it under the "
    "finger; hidden until then, so nothing is taken by a touch on the floor")))


def surface(name, at, size, dirt, step, l, parent=surfaces):
    return scene_surface(name, at, size, dirt, step, l, parent)


# ---- Steps 1 to 6: the litter ----------------------------------------------

floor = level.add(Node("Litter", comment="the litter (Waste) and the dustbin"))
hand = Node("Hand", comment="i: the item of each step, under the finger while it is held")
litter = WasteLot(floor, hand, floor, [
    ("Banana", art("waste_banana"), (560, 668), (84, 70)),
    ("Paper", art("waste_paper"), (700, 690), (62, 62)),
    ("Can", art("waste_can"), (820, 660), (78, 64)),
    ("Carton", art("waste_carton"), (960, 668), (58, 78)),
    ("AppleCore", art("waste_apple_core"), (422, 446), (46, 56)),
    ("FishBone", art("waste_fish_bone"), (700, 398), (92, 56)),
], bin_at=(340, 640), bin_size=(110, 124))

# ---- The dirt of the guided steps -------------------------------------------

# Step 7: crumbs on the floor where the litter lay. Step 9: three sticky
# spots on the floor, which the green bottle is poured on (step 8). Steps
# 11 and 12: eight smudges on the cupboard doors, sprayed (10), wiped (11)
# and polished (12: the polish lies under the smudges and shows once they
# are gone). Step 13: the oven door, for the cleaning gun.
crumbs = [surface("Crumbs1", (470, 652), (130, 78), art("crumbs"), 7, 1),
          surface("Crumbs2", (1010, 662), (130, 78), art("crumbs"), 7, 2)]
sticky = [surface("Sticky%d" % n, at, (96, 62), art("grease"), 9, n)
          for n, at in enumerate([(610, 676), (770, 682), (930, 676)], start=1)]
DOORS = [(387, 146), (483, 146), (866, 146), (972, 146), (365, 534), (501, 534), (875, 534), (994, 534)]
polish = [surface("Polish%d" % n, at, (64, 56), art("dirt_spot2"), 12, n) for n, at in enumerate(DOORS, start=1)]
smudges = [surface("Smudge%d" % n, at, (64, 56), art("dirt_spot1"), 11, n) for n, at in enumerate(DOORS, start=1)]
oven = surface("OvenDoor", (692, 526), (150, 58), art("grease"), 13, 1)

# ---- The fixture choice -----------------------------------------------------

choices = level.add(Node("Choices", comment="selectingItems 1 to 3 and what a choice shows"))


def choice(name, at, size, k, arrow_at, arrow_turn=0):
    c = choices.add(Node(name, at, size, active=False))
    c.comps = [image(art("choice_frame")), {"type": "SelectAnyOne", "indexForSelectedOne": k}]
    glow = c.add(Node("Glow", arrow_at, (48, 60), [image(art("arrow_down")), animator(BOB)]))
    if arrow_turn:
        glow.extra["rotation"] = arrow_turn
    return c


sink_choice = choice("Sink", (420, 405), (270, 200), 1, (420, 296))
stove_choice = choice("Stove", (690, 418), (280, 140), 2, (690, 345))
microwave_choice = choice("Microwave", MICROWAVE_AT, (225, 165), 3, (1040, 372), arrow_turn=90)
chosen = [None] + [choices.add(Node("Chosen" + n, at, (60, 60), [image(art("sparkle_big")), animator(TWINKLE)],
                                    active=False))
                   for n, at in (("Sink", (530, 330)), ("Stove", (810, 370)), ("Microwave", (1030, 310)))]

# ---- Tools -------------------------------------------------------------------

tools = level.add(Node("Tools", comment="the tools on the shelves and rails; one handle per step"))
hints = level.add(Node("Hints", comment="anim[k] and stars[k]: each step's hint ring and star at its tool"))
anim = [None] * 35
stars = [None] * 28


def hinted_tool(name, at, steps, sprite, size, parent=tools, comment=None, picture_apart=False, ring=None):
    """A tool with a handle for each of its steps, and each step's hint ring
    round it (or the given `ring`, round all of a fixture's tools) and star
    over it."""
    t = tool_handle(parent, name, at, steps, sprite, size, comment, picture_apart)
    side = max(size) * 1.45
    for k in steps:
        anim[k] = Ref(ring or hint_ring(hints, "Ring%d" % k, at, (side, side)))
        # Over the tool's top, a little right of its middle: on a rail of
        # tools side by side a corner would be its neighbour's too.
        stars[k] = Ref(step_star(hints, "Star%d" % k, (at[0] + size[0] / 4, at[1] - size[1] / 2 - 4), 38))
    return t


# The shelves on the left wall hold the guided steps' tools.
floor_brush = hinted_tool("FloorBrush", (75, 166), [7], art("brush"), (76, 76))
green_tool = hinted_tool("GreenBottle", (155, 162), [8], art("bottle_green"), (70, 84))
sponge_tool = hinted_tool("Sponge", (236, 178), [9], art("sponge"), (72, 52),
                          comment="starIndexChange: armed for step 9 by the green bottle's hand-over")
spray_tool = hinted_tool("WaterSpray", (62, 296), [10], art("spray_blue"), (64, 72))
cloth_tool = hinted_tool("Cloth", (128, 304), [11], art("cloth"), (60, 56))
towel_tool = hinted_tool("DishTowel", (192, 298), [12], art("dish_towel"), (56, 68))
gun_tool = hinted_tool("CleaningGun", (258, 304), [13], art("cleaning_gun"), (72, 58))

# ---- Markers and liquid targets ---------------------------------------------

markers = level.add(Node("Markers", comment="btn: markers and liquid targets, shown when a step's tool is taken"))
btn = [None] * 39

# ---- Items in the hand -------------------------------------------------------

items = [None] * 35
for n, item in litter.controller_entries()["items"].items():
    items[n] = item


def spray_item(name, sprite, at):
    """A spray in the hand; its "Mist" shows while it sprays (`SPRAY`)."""
    s = hand.add(Node(name, at, (100, 100), [image(sprite), animator(SPRAY)], active=False))
    s.add(Node("Mist", (at[0] - 48, at[1] - 32), (84, 32), [image(art("bath_bubbles"), BLUE)], active=False))
    return s


green = hand.add(Node("GreenBottle", green_tool.at, (100, 100), [image(art("bottle_green")), animator(BOTTLE_POUR)],
                      active=False))
green.add(Node("Stream", (green.at[0] + 64, green.at[1] + 48), (14, 52), [image(art("water_stream"), GREEN)],
               active=False, rotation=-30))
water_spray = spray_item("WaterSpray", art("spray_blue"), spray_tool.at)
gun = hand_brush(hand, "CleaningGun", gun_tool.at, art("cleaning_gun"), 110, 44)
# Step 13 reads "once: show the particle and start it": the spray of the
# gun stays with the gun until the task hides it.
gun_spray = gun.add(Node("Spray", (gun.at[0] - 52, gun.at[1] - 4), (20, 20), active=False, comps=[
    {"type": "ParticleEffect", "sprite": ui_art("particle_bubble"), "rate": 30, "lifetime": 0.45, "speed": 170,
     "direction": 180, "spread": 18, "gravity": 60, "startSize": 16, "endSize": 6, "area": [6, 6]}],
    comment="cleaningGunParticle"))
items[7] = Ref(hand_brush(hand, "FloorBrush", floor_brush.at, art("brush"), 116, 42))
items[8] = Ref(green)
items[9] = Ref(hand_brush(hand, "Sponge", sponge_tool.at, art("sponge"), 92, 38))
items[10] = Ref(water_spray)
items[11] = Ref(hand_brush(hand, "Cloth", cloth_tool.at, art("cloth"), 84, 36))
items[12] = Ref(hand_brush(hand, "DishTowel", towel_tool.at, art("dish_towel"), 84, 36))
items[13] = Ref(gun)

# The liquid targets sit where the liquid lands on the dirt they wet.
for n, spot in enumerate(sticky):
    btn[n] = Ref(liquid_target(markers, "Pour%d" % (n + 1), spot, GREEN, green, n + 1, (96, 96)))
SPRAY_MARKERS = [3, 4, 5, 6, 7, 8, 16, 17]     # the step-10 targets, by surface number
SCRUB_MARKERS = [9, 10, 11, 12, 13, 14, 18, 19]  # the steps-11 and 12 arrows, by surface number
for n, spot in enumerate(smudges):
    btn[SPRAY_MARKERS[n]] = Ref(liquid_target(markers, "Spray%d" % (n + 1), spot, BLUE, water_spray,
                                              n + 1, (80, 80)))
    btn[SCRUB_MARKERS[n]] = Ref(scrub_arrow(markers, "Wipe%d" % (n + 1), spot))
btn[15] = Ref(scrub_arrow(markers, "Oven", oven))

# Hint pictures shown while the first scrub steps are played: a rubbing hand
# on each spot of the step.
help_hints = Node("HelpHints", comment="helpImage: children 0 and 1 are hint pictures")
for name, spots in (("Crumbs", crumbs), ("Sticky", sticky)):
    group = help_hints.add(Node(name, spots[0].at, active=False, comment="shown while the %s are cleaned" % name.lower()))
    for n, spot in enumerate(spots, start=1):
        group.add(Node("Hand%d" % n, (spot.at[0] + 40, spot.at[1] + 18), (70, 70), [image(art("hand_point")),
                                                                                   animator(RUB)]))

# ---- The controller ---------------------------------------------------------

lot = litter.controller_entries()
anim[0:6] = [Ref(litter.ring), Ref(shared.progress), Ref(shared.body), Ref(shared.face), Ref(shared.hand_of_clock),
             Ref(litter.arrow)]
liquid_anim = [None] * 14
liquid_anim[0], liquid_anim[2] = Ref(green), Ref(water_spray)
brush_cleaner = [Ref(s) for s in crumbs + sticky + smudges + polish + [oven]]

clean = {
    "type": "UseCleaningItems",
    **shared.controller_entries(),
    "anim": anim,
    "liquidAnim": liquid_anim,
    "waste": lot["waste"],
    "stars": stars,
    "dragImage": Ref(pad),
    "starIndexChange": Ref(sponge_tool),
    "i": items,
    "btn": btn,
    "brushCleanerItems": brush_cleaner,
    "InCanvas": Ref(marks),
    "sprite": lot["sprite"],
    "selectedItemsView": [Ref(v) if v else None for v in chosen],
    "selectingItems": [None, Ref(sink_choice), Ref(stove_choice), Ref(microwave_choice)],
    "dirtyItems": [Ref(d) if d else None for d in dirty],
    "InDustBin": lot["InDustBin"],
    "cleaningGunParticle": Ref(gun_spray),
    "bathRoomComplete": Ref(shared.complete_panel),
    "helpImage": Ref(help_hints),
}

# ---- The fixtures ------------------------------------------------------------

import kitchen_fixtures  # noqa: E402  (they build on everything above)

kitchen_fixtures.build(sys.modules[__name__])

level.add(help_hints, hand)
controller_node = level.add(Node("Controller", CENTRE, comps=[clean, {"type": "AudioSource",
                                                                      "clip": "sounds/water_run.wav", "loop": True}],
                                 comment="UseCleaningItems: the level's shared state, with the kitchen's entries"))
