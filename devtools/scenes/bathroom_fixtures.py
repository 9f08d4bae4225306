"""The bathroom's fixtures in the level scene: the basin's zoomed view with
its tap, water and bubbles, the basin's two decoration groups, the bathtub's
bath liquid, tap, water and bubbles, the picture's arrow, liquid and bubbles,
the star area and the room-complete panel's buttons.

make_level.py calls `build` with its own names once the rest of the level
exists; `build` adds three layers to the level and fills the controller's
entries for them: the fixtures' water, liquids and placed decorations, drawn
under the items in the hand; their buttons and the decorations on offer,
over the choices (which stay on screen while a fixture is cleaned and would
otherwise take the taps); and the zoomed basin, over everything in the room.
"""

from scenelib import *  # noqa: F401,F403

# Decoration k is placed in step DECORATION_STEP[k].
DECORATION_STEP = {1: 18, 2: 19, 3: 20, 4: 22, 5: 23}

# Tints of the bathroom's own fixtures.
FOAM_GREEN = [0.7, 1, 0.7, 1]
FOAM_PINK = [1, 0.8, 0.92, 1]
DIM = [1, 1, 1, 0.85]


def build(b):
    level, hand = b.level, b.hand
    clean = b.clean

    # ---- Animator controllers ------------------------------------------------

    reveal = REVEAL  # each decoration group appears with its hint and stays

    def pour(name, parameter):
        """A bottle over a fixture: tips and pours (1), stands up (2)."""
        return controller(name, {
            "states": {
                "Pour": state(track("rotation", (0, 0), (0.3, 105)),
                              track("active", (0, False), (0.3, True), target="Stream")),
                "Upright": state(track("rotation", (0, 105), (0.3, 0)), track("active", (0, False), target="Stream")),
            },
            "when": [when(parameter, 1, "Pour"), when(parameter, 2, "Upright")],
        })

    lever = TAP_LEVER
    green_pour = pour("pour_basin", "BasinLiquidGreen")
    bath_pour = pour("pour_bath", "BathLiquid")
    picture_pour = pour("pour_picture", "LiquidImage")
    # The green liquid spreads in the bowl (1) and settles into foam (2).
    green_foam = controller("basin_foam", {
        "initial": "None",
        "states": {"None": state(track("alpha", (0, 0))),
                   "Spread": state(track("alpha", (0, 0), (0.4, 1)), track("scale", (0, 0.3), (0.5, 1))),
                   "Settle": state(track("alpha", (0, 1), (0.5, 0.85)), track("scale", (0, 1), (0.5, 0.95)))},
        "when": [when("BasinLiquid", 1, "Spread"), when("BasinLiquid", 2, "Settle")],
    })
    basin_water = BASIN_WATER
    tub_water = fill("tub_water", "WaterTub", 50)
    basin_bubbles = BASIN_BUBBLES
    tub_bubbles = appear("tub_bubbles", "Bubble", hold=True)
    # The picture's liquid soaks in while its grime is scrubbed; the bubbles
    # of the arrow wash off before the water spray comes.
    film = appear("picture_film", "ApplyLiquidImage", fade_after=4)
    picture_bubbles = appear("picture_bubbles", "BubbleImage", fade_after=0.8)

    def ring(name, at, size, call=None, target=None, active=False, tint=RING_GOLD, arrow_above=None):
        """A pulsing ring, with a bobbing arrow above it; a button when `call`."""
        comps = [image(art("hint_ring"), tint), animator(PULSE)]
        if call:
            comps.append(button(target, call))
        r = Node(name, at, size, comps, active=active)
        if arrow_above is not None:
            r.add(Node("Arrow", (at[0], at[1] - arrow_above), (46, 58), [image(art("arrow_down")), animator(BOB)]))
        return r

    def stream(name, at, length, width=34):
        """A running water stream with its droplets; hidden until its tap opens."""
        s = Node(name, at, (width, length), [image(art("water_stream"), WATER),
                                             {"type": "ParticleEffect", "sprite": ui_art("particle_bubble"),
                                              "rate": 26, "lifetime": 0.5, "speed": 160, "direction": 90,
                                              "spread": 25, "gravity": 300, "startSize": 18, "endSize": 6,
                                              "area": [width, 6]}], active=False)
        return s

    controller_node = b.controller_node
    basin, bathtub, picture = b.basin, b.bathtub, b.picture

    # ---- The room's fixtures -------------------------------------------------

    fixtures = Node("Fixtures", comment="the bathroom's fixtures: their buttons, water, liquids and decorations")
    level.children.insert(level.children.index(hand), fixtures)
    fixtures.parent = level

    # The basin: the zoom button (after step 14) and the grime left on it
    # until its water has run.
    basin_dirt = fixtures.add(Node("BasinDirt", (basin.at[0], basin.at[1] - 30), (150, 80),
                                   [image(art("dirt_stain"), [1, 1, 1, 0.55])],
                                   comment="basinDirtyImage: gone when the basin's water has run"))
    buttons = Node("FixtureButtons", comment="the fixtures' buttons and the decorations on offer")
    level.children.insert(level.children.index(b.choices) + 1, buttons)
    buttons.parent = level
    zoom_button = buttons.add(ring("BasinZoomButton", basin.at, (200, 200), "BasinTapClick", controller_node,
                                    arrow_above=150))
    zoom_button.comment = "basinTapClick: opens the zoomed basin"

    # The bathtub: its tap, the stream, the water, the bubbles and the bath
    # liquid's bottle.
    tub_tap_at = (bathtub.at[0] - 150, bathtub.at[1] - 120)
    fixtures.add(Node("BathTap", tub_tap_at, (90, 80), [image(art("tap"))]))
    tub_stream = fixtures.add(stream("BathStream", (tub_tap_at[0] + 28, tub_tap_at[1] + 80), 110))
    tub_stream.comment = "bathParticleTap: the bathtub's running water"
    tub_water = fixtures.add(Node("BathWater", (bathtub.at[0] + 10, bathtub.at[1] - 62), (300, 90),
                                  [image(art("bathtub_water"), WATER), animator(tub_water)], active=False,
                                  comment="bathWater; liquidAnim[9] fills and empties it"))
    tub_bubbles_node = fixtures.add(Node("BathBubbles", (bathtub.at[0] + 10, bathtub.at[1] - 92), (320, 120),
                                         [image(art("bath_bubbles")), animator(tub_bubbles)],
                                         comment="liquidAnim[10]"))
    tub_button = buttons.add(ring("BathTapButton", tub_tap_at, (120, 120), "BathTubClick", controller_node,
                                   arrow_above=90))
    tub_button.comment = "bathTubClick: opens and closes the bathtub's water"
    bath_bottle = fixtures.add(Node("BathLiquid", (bathtub.at[0] + 40, bathtub.at[1] - 190), (110, 110),
                                    [image(art("bottle_blue")), animator(bath_pour)], active=False,
                                    comment="applyBathLiquid; liquidAnim[8] pours it"))
    bath_bottle.add(Node("Stream", (bath_bottle.at[0] + 64, bath_bottle.at[1] + 60), (16, 70),
                         [image(art("water_stream"), [0.7, 0.75, 1, 1])], active=False, rotation=-30))

    # The picture: its liquid's bottle, the soaking film, the bubbles and the
    # arrow that washes them (after step 28).
    picture_bottle = fixtures.add(Node("PictureLiquid", (picture.at[0] + 120, picture.at[1] - 40), (100, 100),
                                       [image(art("bottle_pink")), animator(picture_pour)], active=False,
                                       comment="applyLiquidImage; liquidAnim[11] pours it"))
    picture_bottle.add(Node("Stream", (picture_bottle.at[0] - 40, picture_bottle.at[1] + 40), (70, 48),
                            [image(art("foam"), FOAM_PINK)], active=False))
    film_node = fixtures.add(Node("PictureFilm", picture.at, (170, 130), [image(art("liquid_mark_pink"), WHITE),
                                                                          animator(film)],
                                  comment="liquidAnim[12]: the picture's liquid soaking in"))
    picture_bubbles_node = fixtures.add(Node("PictureBubbles", picture.at, (180, 120),
                                             [image(art("foam")), animator(picture_bubbles)],
                                             comment="liquidAnim[13]"))
    picture_arrow = buttons.add(ring("PictureArrow", picture.at, (170, 170), "ArrowImageClick", controller_node,
                                      arrow_above=110))
    picture_arrow.comment = "arrowImage: bubbles the picture (after step 28)"

    # Where the finished fixtures' sparkles fly: the progress panel's star.
    star_area = fixtures.add(Node("StarArea", (378, 46), (54, 54), comment="forStarImageEmpty"))
    canvas = fixtures.add(Node("LightCanvas", CENTRE, (W, H), comment="canvas: where LightSpark's copies stay"))

    # ---- The basin's decorations ---------------------------------------------

    # Decoration k: its picture, the slot it is offered in, where it is
    # placed, and its group (1: on the basin, 2: on the shelf).
    decorations = [
        (1, "Soap", art("soap"), (80, 58), (420, 316), (330, 652), 1),
        (2, "Duck", art("duck"), (64, 64), (562, 300), (440, 652), 1),
        (3, "Towel", art("towel"), (74, 84), (640, 440), (550, 652), 1),
        (4, "Plant", art("plant"), (60, 80), (700, 374), (700, 652), 2),
        (5, "Vase", art("flower_vase"), (52, 76), (790, 376), (810, 652), 2),
    ]
    offers = buttons.add(Node("Decorations", comment=(
        "decorationItemsForBasin: the decorations on offer and their targets; "
        "each group appears with its hint (anim[17], anim[21])")))
    groups = {1: offers.add(Node("Basin", comps=[animator(reveal)], active=False)),
              2: offers.add(Node("Shelf", comps=[animator(reveal)], active=False))}
    placed = fixtures.add(Node("Placed", comment="decorationSelectedItems: the decorations where they were put"))
    deco_items, deco_placed, deco_taken, deco_hands = {}, {}, {}, {}
    for k, name, sprite, size, spot, slot_at, group in decorations:
        g = groups[group]
        offer = g.add(Node(name, slot_at, (96, 96), [image(art("choice_frame")),
                                                     {"type": "Decorations", "selectDecorationIndex": k}]))
        offer.add(Node("Picture", slot_at, (size[0] * 0.9, size[1] * 0.9), [image(sprite), animator(BOB)]))
        deco_items[k] = offer.add(Node("Empty", slot_at, (82, 82), [image(ui_art("panel_small"), DIM)], active=False,
                                       comment="decorationItems[%d]: the slot is empty" % k))
        deco_taken[k] = offer.add(Node("Taken", (slot_at[0] + 30, slot_at[1] - 30), (40, 40),
                                       [image(art("check_badge"))], active=False,
                                       comment="hideDecorationItems[%d]" % k))
        target = g.add(ring("Target" + name, spot, (size[0] + 40, size[1] + 40), tint=[1, 1, 1, 0.9]))
        target.active = True
        target.comps[1] = animator(TARGET)  # dim until a decoration in the hand can go there
        p = placed.add(Node(name, spot, size, [image(sprite)], active=False))
        p.add(Node("Twinkle", (spot[0] + size[0] / 2 - 8, spot[1] - size[1] / 2 + 8), (40, 40),
                   [image(art("sparkle_big")), animator(TWINKLE)], active=False))
        # The placement's sparkle shows on the placed picture: the target goes
        # in the frame of the press and would take the sparkle with it. The
        # picture keeps its own colour.
        target.comps.append({"type": "DownLiquid", "g": Ref(target), "img": Ref(p), "c": WHITE, "l": k})
        deco_placed[k] = p
        deco_hands[k] = hand.add(Node("Decoration" + name, (-400, -400), size, [image(sprite)],
                                      comment="i[%d]: decoration %d in the hand" % (DECORATION_STEP[k], k)))

    # ---- The zoomed basin ------------------------------------------------------

    zoom = Node("BasinZoom", CENTRE, (W, H), [image(art("basin_zoom_bg")), {"type": "TouchBlocker"}], active=False,
                comment=("basinZoomBg: the basin close up, from its zoom button (step 15) to its water (step 17); "
                         "while it is up, touches reach only it"))
    level.children.insert(level.children.index(buttons) + 1, zoom)
    zoom.parent = level
    bowl = (640, 450)
    green_bottle = zoom.add(Node("GreenLiquid", (bowl[0] + 120, bowl[1] - 190), (150, 150),
                                 [image(art("bottle_green")), animator(green_pour)], active=False,
                                 comment="applyLiquid; liquidAnim[3] pours it"))
    green_bottle.add(Node("Stream", (green_bottle.at[0] + 80, green_bottle.at[1] + 80), (20, 110),
                          [image(art("water_stream"), FOAM_GREEN)], active=False, rotation=-30))
    foam = zoom.add(Node("GreenFoam", bowl, (420, 200), [image(art("liquid_mark_green"), WHITE),
                                                         animator(green_foam)], comment="liquidAnim[4]"))
    water = zoom.add(Node("Water", (bowl[0], bowl[1] + 10), (620, 250), [image(art("basin_water"), WATER),
                                                                        animator(basin_water)],
                          comment="liquidAnim[6]: the basin fills and empties"))
    bubbles = zoom.add(Node("Bubbles", (bowl[0], bowl[1] - 10), (520, 200), [image(art("bath_bubbles")),
                                                                              animator(basin_bubbles)],
                            comment="liquidAnim[7]"))
    basin_stream = zoom.add(stream("Stream", (640, 300), 200, 40))
    basin_stream.comment = "particle: the basin's running water"
    handle = zoom.add(Node("TapKnob", (810, 110), (120, 120), [image(art("hint_ring"), KNOB_SHUT), animator(lever)],
                           comment="liquidAnim[5]: the tap's knob"))
    tap_button = zoom.add(Node("TapButton", handle.at, (130, 130), [image(color=CLEAR),
                                                                    button(controller_node, "BasinTapOn")],
                               active=False, comment="basinTapActive: opens and closes the basin's water"))
    tap_button.add(Node("Arrow", (handle.at[0], handle.at[1] + 100), (46, 58),
                        [image(art("arrow_down")), animator(BOB)], rotation=180))

    # ---- The fixtures' steps ---------------------------------------------------

    surface, brush_item = b.surface, b.brush_item
    markers = b.markers
    items, btn, anim, stars = clean["i"], clean["btn"], clean["anim"], clean["stars"]
    cleaner = clean["brushCleanerItems"]

    # Liquid targets sit over the choices, which stay on screen while a
    # fixture is cleaned and would take the press.
    def target(name, at, size, tint, item, l, parent=buttons):
        return liquid_target(parent, name, at, tint, item, l, size, art("hint_ring"), arrow_above=size[1] / 2 + 30)

    def arrow_marker(name, at, parent=markers):
        mk = parent.add(Node(name, at, active=False))
        mk.add(Node("Arrow", at, (46, 58), [image(art("arrow_down")), animator(BOB)]))
        return mk

    def surfaces_of(step, first, spots, dirt, parent=b.surfaces):
        for n, (at, size) in enumerate(spots):
            cleaner[first + n] = Ref(surface("Fixture%dSpot%d" % (step, n + 1), at, size, dirt, step, n + 1, parent))

    def zoom_item(name, sprite, size, brush=False):
        comps = [image(sprite)]
        if brush:
            comps += [{"type": "Brush"}, {"type": "OverlapArea", "circle": True, "radius": 50}]
        return zoom.add(Node(name, (640, 600), (size, size), comps, active=False))

    # Each fixture has a caddy of its tools: one handle per step, each armed
    # at its own step, since the level's own handle is hidden after a pour.
    # Only the tool of the step glows: the step's hint is a ring round the
    # bucket with that tool peeking out of it, from the guide's pointing until
    # it is taken, and its star at the ring's corner. The handle is taller
    # than the bucket, so the peeking tool takes the press too.
    def caddy(name, at, tools, parent=buttons):
        steps = [k for k, _ in tools]
        c = parent.add(Node(name, (at[0], at[1] - 30), (110, 170), [tool(k) for k in steps],
                            comment="the tools of steps %s" % ", ".join(str(k) for k in steps)))
        c.add(Node("Bucket", at, (96, 96), [image(art("bucket"))]))
        for k, picture in tools:
            ring = c.add(Node("Hint%d" % k, at, (150, 150), [image(art("hint_ring")), animator(HINT)], active=False))
            ring.add(Node("Tool", (at[0], at[1] - 62), (72, 72), [image(art(picture))]))
            anim[k] = Ref(ring)
            stars[k] = Ref(c.add(Node("Star%d" % k, (at[0] + 62, at[1] - 62), (44, 44),
                                      [image(art("star_full")), animator(STAR)], active=False)))
        return c

    caddy("BasinTools", (1130, 600), [(15, "bottle_green"), (16, "brush")], parent=zoom)
    caddy("BathTools", (1080, 676), [(24, "bottle_blue"), (25, "brush")])
    caddy("PictureTools", (870, 240), [(26, "brush"), (27, "bottle_pink"), (28, "sponge"), (29, "spray_blue"),
                                       (30, "cloth"), (31, "sparkle_big")])

    # Step 15: the green liquid into the zoomed bowl; 16: scrubbing inside it.
    green_hand = zoom_item("GreenBottleInHand", art("bottle_green"), 130)
    items[15] = Ref(green_hand)
    btn[16] = Ref(target("BowlPour", (640, 470), (150, 150), FOAM_GREEN, green_hand, 1, parent=zoom))
    # Three patches of 10 s of brushing each in a 15 s countdown: they lie
    # close enough for the brush to rub all three at once.
    surfaces_of(16, 15, [((560, 440), (110, 96)), ((640, 520), (120, 100)), ((720, 440), (110, 96))],
                art("dirt_spot2"), parent=zoom)
    items[16] = Ref(zoom_item("BrushInHand", art("brush"), 140, brush=True))
    btn[17] = Ref(arrow_marker("BowlArrow", (640, 330), parent=zoom))

    # Steps 24 and 25: the bath liquid, then scrubbing the bathtub.
    bath_hand = hand.add(Node("BathBottle", bathtub.at, (110, 110), [image(art("bottle_blue"))], active=False))
    items[24] = Ref(bath_hand)
    btn[18] = Ref(target("BathPour", (bathtub.at[0] + 20, bathtub.at[1] - 40), (160, 130), WATER, bath_hand, 1))
    # As in the bowl: one brush covers the three patches together.
    tub_spots = [((995, 470), (100, 80)), ((1060, 535), (110, 84)), ((1125, 470), (96, 80))]
    surfaces_of(25, 18, tub_spots, art("dirt_spot3"))
    items[25] = Ref(brush_item("TubBrush", art("brush"), 120, 40))
    btn[19] = Ref(arrow_marker("TubArrow1", (995, 400)))
    btn[20] = Ref(arrow_marker("TubArrow2", (1125, 400)))

    # Steps 26 to 31: the picture. Scrub, liquid, scrub, (its arrow), water
    # spray, scrub, and a last press to finish it.
    pic = picture.at
    surfaces_of(26, 21, [((pic[0], pic[1]), (150, 110))], art("dirt_stain"))
    items[26] = Ref(brush_item("PictureBrush", art("brush"), 110, 40))
    btn[21] = Ref(arrow_marker("PictureArrow26", (pic[0], pic[1] - 100)))
    pink_hand = hand.add(Node("PictureBottle", pic, (100, 100), [image(art("bottle_pink"))], active=False))
    items[27] = Ref(pink_hand)
    btn[22] = Ref(target("PicturePour", pic, (170, 150), FOAM_PINK, pink_hand, 1))
    surfaces_of(28, 23, [((pic[0] - 55, pic[1] - 30), (70, 60)), ((pic[0] + 50, pic[1] - 25), (70, 60)),
                         ((pic[0], pic[1] + 35), (70, 60))], art("dirt_spot1"))
    items[28] = Ref(brush_item("PictureSponge", art("sponge"), 96, 38))
    btn[23] = Ref(arrow_marker("PictureArrow28", (pic[0], pic[1] - 100)))
    items[29] = Ref(b.spray)  # the water spray of step 6; its animator is liquidAnim[2]
    btn[24] = Ref(target("PictureSpray", pic, (170, 150), WATER, b.spray, 1))
    surfaces_of(30, 22, [((pic[0], pic[1]), (140, 100))], art("dirt_spot2"))
    items[30] = Ref(brush_item("PictureCloth", art("cloth"), 90, 36))
    btn[25] = Ref(arrow_marker("PictureArrow30", (pic[0], pic[1] - 100)))
    cloth_hand = hand.add(Node("PictureShine", pic, (90, 90), [image(art("sparkle_big"))], active=False))
    items[31] = Ref(cloth_hand)
    btn[26] = Ref(target("PictureFinish", pic, (180, 160), WHITE, cloth_hand, 1))

    # ---- The controller's entries ----------------------------------------------

    clean.update({
        "basinTapClick": Ref(zoom_button),
        "basinZoomBg": Ref(zoom),
        "applyLiquid": Ref(green_bottle),
        "basinTapActive": Ref(tap_button),
        "particle": Ref(basin_stream),
        "basinDirtyImage": Ref(basin_dirt),
        "decorationItemsForBasin": Ref(offers),
        "applyBathLiquid": Ref(bath_bottle),
        "bathTubClick": Ref(tub_button),
        "bathWater": Ref(tub_water),
        "bathParticleTap": Ref(tub_stream),
        "applyLiquidImage": Ref(picture_bottle),
        "arrowImage": Ref(picture_arrow),
        "canvas": Ref(canvas),
        "forStarImageEmpty": Ref(star_area),
    })
    liquid = clean["liquidAnim"]
    for k, node in ((3, green_bottle), (4, foam), (5, handle), (6, water), (7, bubbles), (8, bath_bottle),
                    (9, tub_water), (10, tub_bubbles_node), (11, picture_bottle), (12, film_node),
                    (13, picture_bubbles_node)):
        liquid[k] = Ref(node)
    # A decoration group's hint stands for its decoration steps too: the
    # steps that end a group turn off the hint of the step they are at.
    for step in (17, 18, 19, 20):
        clean["anim"][step] = Ref(groups[1])
    for step in (21, 22, 23):
        clean["anim"][step] = Ref(groups[2])
    for k in deco_hands:
        clean["i"][DECORATION_STEP[k]] = Ref(deco_hands[k])
        clean["decorationItems"][k] = Ref(deco_items[k])
        clean["decorationSelectedItems"][k] = Ref(deco_placed[k])
        clean["hideDecorationItems"][k] = Ref(deco_taken[k])
    return {"before_hand": [fixtures], "after_choices": [buttons, zoom]}
