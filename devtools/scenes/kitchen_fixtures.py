"""The kitchen's fixtures in the level scene: the sink (steps 14 and 15, then
its tap), the gas stove (16 to 20), the microwave (21 to 25, with its door)
and the fridge (26 to 34: its door, its inside and the six items put in).

kitchen.py calls `build` with its own names once the rest of the kitchen
exists. Each fixture's tools hang on a rail over it (the fridge's stand in
front of it), one handle per step; the gas stove's and the microwave's rails
are also the handles the level re-arms (`gasClean`, `gas`,
`microLIquidImage`, `microWaveHenky`). The tools whose pictures the level
hides while they are in the hand are `gasItems` 1 to 4 and 7.
"""

from scenelib import *  # noqa: F401,F403
import level_shared as shared

ORANGE = [1, 0.75, 0.45, 1]
LIME = [0.7, 1, 0.55, 1]

# Fridge item k: its name, picture, size, where it is offered and where it
# goes in the fridge (on the shelves of the open fridge).
FOOD = [
    (1, "Milk", "food_milk", (46, 72), (430, 662), (1125, 253)),
    (2, "Cheese", "food_cheese", (70, 56), (520, 664), (1205, 262)),
    (3, "Apple", "food_apple", (54, 58), (610, 664), (1125, 372)),
    (4, "Carrot", "food_carrot", (76, 48), (700, 666), (1205, 378)),
    (5, "Juice", "food_juice", (46, 72), (790, 662), (1125, 477)),
    (6, "Eggs", "food_eggs", (76, 48), (880, 666), (1205, 490)),
]
FIRST_FOOD_STEP = 29  # item k is placed in step 28 + k

def build(k):
    level, tools, hints, markers, hand = k.level, k.tools, k.hints, k.markers, k.hand
    views, surfaces = k.views, k.surfaces
    anim, stars, items, btn, clean = k.anim, k.stars, k.items, k.btn, k.clean
    cleaner = clean["brushCleanerItems"]
    hinted_tool, spray_item, surface = k.hinted_tool, k.spray_item, k.surface
    liquid_anim = clean["liquidAnim"]
    gas_items = [None] * 8

    buttons = Node("FixtureButtons", comment="the fixtures' buttons, the fridge's items on offer and their places")
    level.children.insert(level.children.index(markers) + 1, buttons)
    buttons.parent = level

    def rail(name, at, width, comment):
        """A wooden rail the fixture's tools hang from; a handle too, for the
        steps the level arms on it."""
        return tools.add(Node(name, at, (width, 12), [image(color=WOOD), tool(0)], comment=comment))

    def fixture_ring(parent, name, at, size):
        r = parent.add(Node(name, at, size, [image(art("hint_ring"), [1, 1, 1, 0.9]), animator(HINT)], active=False))
        return r

    def ring_button(name, at, size, call, arrow_above, comment):
        r = buttons.add(Node(name, at, size, [image(art("hint_ring"), RING_GOLD), animator(PULSE),
                                              button(shared.CONTROLLER, call)], active=False, comment=comment))
        r.add(Node("Arrow", (at[0], at[1] - arrow_above), (46, 58), [image(art("arrow_down")), animator(BOB)]))
        return r

    def surfaces_of(step, first, spots, dirt, parent=surfaces, **health):
        made = []
        for n, (at, size) in enumerate(spots):
            s = surface("Fixture%dSpot%d" % (step, n + 1), at, size, art(dirt), step, n + 1, parent)
            s.comps[1].update(health)
            cleaner[first + n] = Ref(s)
            made.append(s)
        return made

    while len(cleaner) < 33:
        cleaner.append(None)

    # ---- The sink: spray (14), scrub (15), then its tap ------------------------

    sink = k.sink
    orange = spray_item("OrangeSpray", art("spray_orange"), (360, 272))
    liquid_anim[3] = Ref(orange)
    for step in (14, 16, 18):
        items[step] = Ref(orange)
    rail("SinkRail", (420, 302), 200, "the sink's tools")
    hinted_tool("SinkSpray", (360, 272), [14], art("spray_orange"), (50, 56))
    hinted_tool("SinkBrush", (480, 272), [15], art("brush_pink"), (56, 56))
    shine = views.add(Node("SinkShine", (470, 446), (64, 64), [image(art("sparkle_big"), [1, 1, 1, 0])],
                           comment="For_16IndexImage of the sink's dirt: its shine comes as it is scrubbed"))
    bowl = surfaces_of(15, 22, [((395, 456), (64, 36)), ((448, 456), (64, 36))], "grease",
                       For_16IndexImage=Ref(shine))
    items[15] = Ref(hand_brush(hand, "SinkBrush", (480, 272), art("brush_pink"), 100, 40))
    for n, spot in enumerate(bowl):
        btn[20 + n] = Ref(liquid_target(markers, "SinkSpray%d" % (n + 1), spot, ORANGE, orange, n + 1,
                                        (76, 76)))
    btn[22] = Ref(scrub_arrow(markers, "SinkArrow", Node("Bowl", (421, 456), (110, 36))))
    # The tap: its knob turns, the water runs and fills the bowl, and the
    # bubbles stay once it is closed.
    knob = views.add(Node("SinkKnob", (395, 421), (22, 18), [image(color=KNOB_SHUT), animator(TAP_LEVER)],
                          comment="liquidAnim[5]: the knob of the tap"))
    water = views.add(Node("SinkWater", (420, 447), (170, 22), [image(art("basin_water"), WATER),
                                                                animator(BASIN_WATER)],
                           comment="liquidAnim[6]"))
    bubbles = views.add(Node("SinkBubbles", (420, 436), (190, 54), [image(art("bath_bubbles")),
                                                                    animator(BASIN_BUBBLES)],
                             comment="liquidAnim[7]"))
    stream = views.add(Node("SinkStream", (462, 404), (18, 66), [image(art("water_stream"), WATER),
                                                                 {"type": "ParticleEffect",
                                                                  "sprite": ui_art("particle_bubble"), "rate": 24,
                                                                  "lifetime": 0.4, "speed": 140, "direction": 90,
                                                                  "spread": 25, "gravity": 300, "startSize": 14,
                                                                  "endSize": 6, "area": [18, 6]}],
                            active=False, comment="particle: the tap's running water"))
    tap = ring_button("SinkTap", (440, 360), (96, 96), "BasinTapOn", 74,
                      "basinTapActive: opens the tap, and closes it when it comes back")
    liquid_anim[5], liquid_anim[6], liquid_anim[7] = Ref(knob), Ref(water), Ref(bubbles)

    # ---- The gas stove: spray (16), scrub (17), spray the burners (18),
    # scrub them (19) and wipe its front (20) ----------------------------------

    # The stove's and the microwave's hints light their whole rail: they
    # stay on from their fixture's first step to its end (the stars pick
    # out each step's tool), and go with the fixture's choice frame.
    stove_ring = fixture_ring(k.stove_choice, "Tools", (690, 292), (250, 96))
    microwave_ring = fixture_ring(k.microwave_choice, "Tools", (934, 262), (206, 84))
    stove_rail = rail("StoveRail", (690, 322), 220, "gasClean and gas: armed for steps 18, 19 and 20")
    gas_items[1] = hinted_tool("StoveSpray", (622, 290), [16, 18], art("spray_orange"), (50, 56),
                               comment="gasItems[1] is its picture: the spray, put back after each spraying",
                               picture_apart=True, ring=stove_ring).children[0]
    gas_items[2] = hinted_tool("StovePad", (690, 298), [17, 19], art("scouring_pad"), (60, 46),
                               comment="gasItems[2] is its picture", picture_apart=True, ring=stove_ring).children[0]
    gas_items[3] = hinted_tool("StoveCloth", (758, 292), [20], art("cloth"), (52, 52),
                               comment="gasItems[3] is its picture", picture_apart=True, ring=stove_ring).children[0]
    top = surfaces_of(17, 24, [((636, 404), (86, 40)), ((748, 404), (86, 40))], "grease")
    burners = surfaces_of(19, 26, [((690, 426), (124, 42))], "dirt_spot1")
    front = surfaces_of(20, 27, [((690, 454), (200, 28))], "dirt_spot3")
    pad = hand_brush(hand, "ScouringPad", (690, 298), art("scouring_pad"), 92, 40)
    items[17] = items[19] = Ref(pad)
    items[20] = Ref(hand_brush(hand, "StoveCloth", (758, 292), art("cloth"), 84, 40))
    btn[23] = Ref(liquid_target(markers, "StoveSpray1", top[0], ORANGE, orange, 1, (76, 76)))
    btn[24] = Ref(liquid_target(markers, "StoveSpray2", top[1], ORANGE, orange, 2, (76, 76)))
    btn[25] = Ref(scrub_arrow(markers, "StoveArrow1", top[0]))
    btn[26] = Ref(scrub_arrow(markers, "StoveArrow2", top[1]))
    btn[27] = Ref(liquid_target(markers, "BurnerSpray1", (650, 426), ORANGE, orange, 1, (70, 70)))
    btn[28] = Ref(liquid_target(markers, "BurnerSpray2", (730, 426), ORANGE, orange, 2, (70, 70)))
    btn[29] = Ref(scrub_arrow(markers, "BurnerArrow", burners[0]))

    # ---- The microwave: spray (21), wipe (22), its door, spray inside (23),
    # scrub (24), polish (25), its door ------------------------------------------

    closed = views.add(Node("MicrowaveClosed", k.MICROWAVE_AT, k.MICROWAVE_SIZE, [image(art("microwave_closed"))],
                            comment="microWaveClosed"))
    opened = views.add(Node("MicrowaveOpen", k.MICROWAVE_AT, k.MICROWAVE_SIZE, [image(art("microwave_open"))],
                            active=False, comment="microWaveOpen: with its inside and the inside's dirt"))
    opened.add(Node("Inside", (916, 372), (118, 92), [image(art("microwave_inside"))]))
    micro_rail = rail("MicrowaveRail", (935, 292), 186, "microLIquidImage and microWaveHenky: armed for 23 and 25")
    green_spray = spray_item("GreenSpray", art("spray_green"), (866, 262))
    liquid_anim[4] = Ref(green_spray)
    items[21] = items[23] = Ref(green_spray)
    gas_items[4] = hinted_tool("MicrowaveSpray", (866, 262), [21, 23], art("spray_green"), (42, 50),
                               comment="gasItems[4] is its picture", picture_apart=True, ring=microwave_ring).children[0]
    hinted_tool("MicrowaveSponge", (910, 268), [22], art("sponge"), (44, 36), ring=microwave_ring)
    hinted_tool("MicrowaveBrush", (956, 264), [24], art("brush_pink"), (44, 44), ring=microwave_ring)
    hinted_tool("Hanky", (1002, 266), [25], art("hanky"), (46, 42), ring=microwave_ring)
    glass = surfaces_of(22, 28, [((906, 372), (96, 62))], "grease")
    plate = surfaces_of(24, 29, [((916, 396), (88, 34))], "dirt_spot2", parent=opened)
    roof = surfaces_of(25, 30, [((916, 350), (84, 34))], "grease", parent=opened)
    items[22] = Ref(hand_brush(hand, "MicrowaveSponge", (910, 268), art("sponge"), 84, 38))
    items[24] = Ref(hand_brush(hand, "MicrowaveBrush", (956, 264), art("brush_pink"), 92, 38))
    items[25] = Ref(hand_brush(hand, "Hanky", (1002, 266), art("hanky"), 84, 38))
    btn[30] = Ref(liquid_target(markers, "MicrowaveSpray", glass[0], LIME, green_spray, 1, (80, 80)))
    btn[31] = Ref(scrub_arrow(markers, "MicrowaveArrow", glass[0]))
    btn[32] = Ref(liquid_target(markers, "InsideSpray", plate[0], LIME, green_spray, 1, (80, 80)))
    btn[33] = Ref(scrub_arrow(markers, "PlateArrow", plate[0], below=True))
    btn[34] = Ref(scrub_arrow(markers, "RoofArrow", roof[0]))
    door = ring_button("MicrowaveDoor", (968, 372), (80, 80), "MicroWaveClick", 64, "microWaveBtn: opens the door")
    shut = ring_button("MicrowaveShut", (852, 372), (80, 80), "MicroClickLast", 64,
                       "microBtn: closes the door on the clean microwave")

    # ---- The fridge: its door, spray inside (26), wipe (27), the items -------

    open_fridge = views.add(Node("FridgeOpen", k.fridge.at, k.fridge.size, [image(art("fridge_open"))], active=False,
                                 comment="freezOpenImage: the open fridge, its dirt and the items put in"))
    open_fridge.add(Node("Inside", (1165, 368), (156, 412), [image(art("fridge_inside"))]))
    shelves = surfaces_of(27, 31, [((1140, 200), (84, 50)), ((1196, 330), (84, 50))], "dirt_spot3",
                          parent=open_fridge)
    fridge_ring = hint_ring(k.hints, "FridgeTools", (1160, 664), (190, 110))
    gas_items[7] = hinted_tool("FridgeSpray", (1110, 660), [26], art("spray_blue"), (56, 64),
                               comment="gasItems[7] is its picture: the water spray, by the fridge",
                               picture_apart=True, ring=fridge_ring).children[0]
    hinted_tool("FridgeSponge", (1212, 668), [27], art("sponge"), (66, 48), ring=fridge_ring)
    items[26] = k.items[10]  # the water spray of step 10: its animator is liquidAnim[2]
    items[27] = Ref(hand_brush(hand, "FridgeSponge", (1212, 668), art("sponge"), 88, 38))
    btn[35] = Ref(liquid_target(markers, "FridgeSpray1", shelves[0], BLUE, k.water_spray, 1, (80, 80)))
    btn[36] = Ref(liquid_target(markers, "FridgeSpray2", shelves[1], BLUE, k.water_spray, 2, (80, 80)))
    btn[37] = Ref(scrub_arrow(markers, "ShelfArrow1", shelves[0]))
    btn[38] = Ref(scrub_arrow(markers, "ShelfArrow2", shelves[1]))
    fridge_door = ring_button("FridgeDoor", (1100, 380), (100, 100), "FreezClick", 76, "freezBtn: opens the fridge")
    fridge_shut = ring_button("FridgeShut", (1082, 560), (84, 84), "FridgeClosedDoor", 66,
                              "freezClosedBtn: closes the full fridge")

    # The items on offer appear with step 28's hint; a picked item's place in
    # the fridge shows then, and its sparkle goes to the placed picture (the
    # place itself goes with the press).
    offers = buttons.add(Node("FridgeItems", comps=[animator(REVEAL)], active=False, comment=(
        "decorationItemsForBasin: the fridge's items on offer, from step 28's hint (anim[28] to [34])")))
    deco_items, deco_placed, deco_taken = [None] * 7, [None] * 7, [None] * 7
    for n, name, sprite, size, offer_at, spot in FOOD:
        offer = offers.add(Node(name, offer_at, (84, 84), [image(art("choice_frame")),
                                                          {"type": "Decorations", "selectDecorationIndex": n}]))
        offer.add(Node("Picture", offer_at, size, [image(art(sprite)), animator(BOB)]))
        deco_taken[n] = offer.add(Node("Taken", offer_at, (76, 76), [image(ui_art("panel_small"), [1, 1, 1, 0.85])],
                                       active=False, comment="hideDecorationItems[%d]: the item is taken" % n))
        placed = open_fridge.add(Node(name, spot, size, [image(art(sprite))], active=False,
                                      comment="decorationSelectedItems[%d]" % n))
        placed.add(Node("Twinkle", (spot[0] + size[0] / 2 - 6, spot[1] - size[1] / 2 + 6), (34, 34),
                        [image(art("sparkle_big")), animator(TWINKLE)], active=False))
        deco_placed[n] = placed
        in_hand = hand.add(Node("Food" + name, offer_at, size, [image(art(sprite))], active=False,
                                comment="i[%d]" % (FIRST_FOOD_STEP + n - 1)))
        items[FIRST_FOOD_STEP + n - 1] = Ref(in_hand)
        target = buttons.add(Node("Place" + name, spot, (size[0] + 34, size[1] + 34), active=False,
                                  comment="decorationItems[%d]: where it goes, shown once it is picked" % n))
        target.comps = [image(art("hint_ring"), [1, 1, 1, 0.9]), animator(PULSE),
                        {"type": "DownLiquid", "g": Ref(in_hand), "img": Ref(placed), "c": WHITE, "l": n}]
        deco_items[n] = target
    for step in range(28, 35):
        anim[step] = Ref(offers)

    clean.update({
        "gasItems": [Ref(g) if g else None for g in gas_items],
        "gasClean": Ref(stove_rail),
        "gas": Ref(stove_rail),
        "basinTapActive": Ref(tap),
        "particle": Ref(stream),
        "microWaveBtn": Ref(door),
        "microWaveClosed": Ref(closed),
        "microWaveOpen": Ref(opened),
        "microLIquidImage": Ref(micro_rail),
        "microWaveHenky": Ref(micro_rail),
        "microBtn": Ref(shut),
        "freezBtn": Ref(fridge_door),
        "freezOpenImage": Ref(open_fridge),
        "freezClosedBtn": Ref(fridge_shut),
        "decorationItemsForBasin": Ref(offers),
        "decorationItems": [Ref(d) if d else None for d in deco_items],
        "decorationSelectedItems": [Ref(d) if d else None for d in deco_placed],
        "hideDecorationItems": [Ref(d) if d else None for d in deco_taken],
        "forStarImageEmpty": Ref(shared.progress.children[0]),
    })
