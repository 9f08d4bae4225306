"""The bathroom: its room, dirt, tools, markers, the items in the hand, the
fixture choice, its fixtures (bathroom_fixtures.py) and the basin's steps
(bathroom_basin.py), and the level controller with the bathroom's entries.
Everything here is the bathroom's part of the level scene.
"""

import sys

import level_shared as shared
from scenelib import *  # noqa: F401,F403

# ---- The room ----------------------------------------------------------------

level = new_level()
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


def surface(name, at, size, dirt, step, l, parent=surfaces):
    return scene_surface(name, at, size, dirt, step, l, parent)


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


def arrow(parent, above):
    parent.add(Node("Arrow", (parent.at[0], parent.at[1] - above), (46, 58),
                    [image(art("arrow_down")), animator(BOB)]))


def pour_marker(name, dirt, tint, item, l):
    return liquid_target(markers, name, dirt, tint, item, l, (110, 110), art("hint_ring"), arrow_above=82)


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

pours = [pour_marker("Pour1", stains[0], GREEN, green, 1),
         pour_marker("Pour2", stains[1], GREEN, green, 2)]
squirt = pour_marker("Squirt", toilet_spot, PINK, pink, 1)
sprays = [pour_marker("Spray1", wall_spots[0], BLUE, spray, 1),
          pour_marker("Spray2", wall_spots[1], BLUE, spray, 2)]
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

# Hint pictures shown while the first scrub steps are played.
help_hints = level.add(Node("HelpHints", comment="helpImage: children 0 and 1 are hint pictures"))
help_hints.add(Node("Webs", (webs[0].at[0] + 40, webs[0].at[1] + 40), (80, 80), [image(art("hand_point")),
                                                                                animator(RUB)], active=False,
                    comment="shown while the cobwebs are scrubbed"),
               Node("Stains", (stains[0].at[0] + 40, stains[0].at[1] + 20), (80, 80), [image(art("hand_point")),
                                                                                     animator(RUB)], active=False))

# ---- The controller ---------------------------------------------------------

# The entries the bathroom's steps index, by step; the fixtures' modules fill
# the later ones. An entry no bathroom step reaches stays empty.
MODE = 1
U = "UseCleaningItems"
anim = entries(U, "anim", MODE)
anim[0:6] = [Ref(tray_ring), Ref(shared.progress), Ref(shared.body), Ref(shared.face), Ref(shared.hand_of_clock),
             Ref(drain)]
anim[8] = Ref(cloth_ring)
stars = entries(U, "stars", MODE)
stars[0], stars[8] = Ref(star0), Ref(star8)
liquid_anim = entries(U, "liquidAnim", MODE)
liquid_anim[0:3] = [Ref(green), Ref(pink), Ref(spray)]
items = entries(U, "i", MODE)
items[1:9] = [Ref(brush), Ref(green), Ref(brush), Ref(pink), Ref(sponge), Ref(spray), Ref(pink_brush), Ref(cloth)]
btn = entries(U, "btn", MODE)
btn[1:8] = [Ref(pours[0]), Ref(pours[1]), Ref(squirt), Ref(sprays[0]), Ref(sprays[1]), Ref(basin_arrows[0]),
            Ref(basin_arrows[1])]
btn[27:30] = [Ref(toilet_arrow), Ref(wall_arrows[0]), Ref(wall_arrows[1])]
real_surfaces = webs + stains + [toilet_spot] + wall_spots + basin_spots
# The basin's and the fixtures' surfaces take entries 10 on; the countdown's
# reset finds three of them by their place (17, 20, 25), so 14 stays empty.
brush_cleaner = entries(U, "brushCleanerItems", MODE)
brush_cleaner[:len(real_surfaces)] = [Ref(s) for s in real_surfaces]

clean = {
    "type": "UseCleaningItems",
    **shared.controller_entries(),
    "anim": anim,
    "liquidAnim": liquid_anim,
    "stars": stars,
    "dragImage": Ref(pad),
    "displaySolutions": [None, None, Ref(green_pic), Ref(tray), Ref(pink_pic), Ref(sponge_pic), Ref(spray_pic),
                         Ref(tray)],
    "i": items,
    "btn": btn,
    "brushCleanerItems": brush_cleaner,
    "InCanvas": Ref(marks),
    "brushIndexChange": Ref(tray),
    "arrow4Basin": Ref(basin_arrow),
    "brushImage": Ref(tray),
    "sprite": [None, None, None, art("brush"), None, art("brush"), None, art("brush_pink")],
    "selectedItemsView": [None] + [Ref(v) for v in views[1:]],
    "selectingItems": [None, Ref(basin_choice), Ref(picture_choice), Ref(bathtub_choice)],
    "cleanItems": [None, Ref(water_button)],
    "dirtyItems": [None] + [Ref(d) for d in dirty[1:]],
    "decorationItems": entries(U, "decorationItems", MODE),
    "decorationSelectedItems": entries(U, "decorationSelectedItems", MODE),
    "hideDecorationItems": entries(U, "hideDecorationItems", MODE),
    "bathRoomComplete": Ref(shared.complete_panel),
    "helpImage": Ref(help_hints),
}

controller_node = level.add(Node("Controller", CENTRE, comps=[clean, {"type": "AudioSource",
                                                                      "clip": "sounds/water_run.wav", "loop": True}],
                                 comment="UseCleaningItems: the level's shared state, with the bathroom's entries"))

# ---- The fixtures and the basin's steps -------------------------------------

import bathroom_fixtures  # noqa: E402  (they build on everything above)
import bathroom_basin  # noqa: E402

FIXTURES = bathroom_fixtures.build(sys.modules[__name__])
BASIN = bathroom_basin.build(sys.modules[__name__])
