"""The basin's steps between its first scrub (step 8) and its zoomed view
(step 15) in the level scene: the mirror above it sprayed (9) and wiped
(10), pink liquid poured into its bowl (11) and scrubbed off (12), its
pedestal sprayed (13) and brushed (14).

make_level.py calls `build` with its own names once the rest of the level
and the fixtures exist. `build` adds the surfaces of these steps to the dirt,
their items to the hand, and one layer over the fixture choice (whose frames
stay on screen while a fixture is cleaned and would take the taps): the
basin's tool caddy, the liquid targets and the scrub arrows. It fills the
controller's entries for these steps and returns that layer.

The steps' liquids are the room's own bottles: the press animates
liquidAnim[2] (the water spray) at step 9 and liquidAnim[1] (the pink
bottle) at steps 11 and 13, so those are the items in the hand.
"""

from scenelib import *  # noqa: F401,F403

# The dirt of steps 10, 12 and 14 (centre and size on the canvas), and the
# caddy the steps' tools come from.
MIRROR_SMUDGE = ((480, 190), (96, 84))
BOWL_SPOTS = [((438, 338), (84, 58)), ((546, 340), (84, 58))]
PEDESTAL_SPOT = ((494, 480), (72, 80))
CADDY_AT = (705, 590)

# brushCleanerItems entries these surfaces fill (the fixtures take 15 on).
FIRST_SURFACE = 10


def build(b):
    surface, brush_item = b.surface, b.brush_item
    level, choices = b.level, b.choices
    clean = b.clean
    items, btn, anim, stars = clean["i"], clean["btn"], clean["anim"], clean["stars"]
    cleaner = clean["brushCleanerItems"]
    spray, pink = b.spray, b.pink

    # The caddy arrives with the first of its steps ("SpiderWeb" 1 of step 9)
    # and stays for the rest; its ring is step 9's hint, gone when the spray
    # is taken (2).
    caddy_controller = controller("tool_caddy", {
        "states": {
            "Arrive": state(track("active", (0, True)), track("alpha", (0, 0), (0.3, 1)),
                            track("scale", (0, 0.4), (0.25, 1.1), (0.35, 1)),
                            track("active", (0, True), target="Ring"),
                            track("alpha", (0, 1), target="Ring"), next="Hint"),
            "Hint": state(track("alpha", (0, 1)), track("scale", (0, 1)),
                          track("active", (0, True), target="Ring"),
                          track("scale", (0, 1.08), (0.45, 0.94), (0.9, 1.08), target="Ring"),
                          loop=True, duration=0.9),
            "Taken": state(track("active", (0, True)), track("alpha", (0, 1)), track("scale", (0, 1)),
                           track("scale", (0, 1), (0.2, 0.6), target="Ring"),
                           track("alpha", (0, 1), (0.2, 0), target="Ring"),
                           track("active", (0, True), (0.2, False), target="Ring")),
        },
        "when": [when("SpiderWeb", 1, "Arrive"), when("SpiderWeb", 2, "Taken")],
    })

    layer = Node("BasinSteps", comment=(
        "the basin's steps 9 to 14: its tool caddy, liquid targets and scrub arrows, over the fixture choice"))
    level.children.insert(level.children.index(choices) + 1, layer)
    layer.parent = level

    # ---- Surfaces: the mirror's smudge, the bowl's stains, the pedestal ------

    def surfaces_of(step, spots, dirts, first):
        made = []
        for n, ((at, size), dirt) in enumerate(zip(spots, dirts)):
            s = surface("Basin%dSpot%d" % (step, n + 1), at, size, art(dirt), step, n + 1)
            cleaner[first + n] = Ref(s)
            made.append(s)
        return made

    smudge = surfaces_of(10, [MIRROR_SMUDGE], ["dirt_spot2"], FIRST_SURFACE)
    bowl = surfaces_of(12, BOWL_SPOTS, ["dirt_spot1", "dirt_spot3"], FIRST_SURFACE + 1)
    pedestal = surfaces_of(14, [PEDESTAL_SPOT], ["dirt_spot3"], FIRST_SURFACE + 3)

    # ---- The tool caddy --------------------------------------------------------

    # One handle per step: the level's own tool is hidden by every pour, and
    # nothing of these steps shows it again before a press. The handle is
    # taller than the bucket, so that the tool peeking out of it takes the
    # press too.
    caddy = layer.add(Node("BasinTools", CADDY_AT, (110, 170),
                           [tool(k) for k in range(9, 15)] + [animator(caddy_controller)], active=False,
                           comment="the tools of steps 9 to 14; anim[9]: they arrive with step 9's hint and stay"))
    bucket_at = (CADDY_AT[0], CADDY_AT[1] + 35)
    tool_at = (CADDY_AT[0], CADDY_AT[1] - 35)
    caddy.add(Node("Bucket", bucket_at, (100, 100), [image(art("bucket"))]))

    def hint(step, picture, ring=None):
        """The ring round the bucket with the step's tool peeking out of it,
        and the star at the ring's corner."""
        if ring is None:
            ring = caddy.add(Node("Hint%d" % step, bucket_at, (150, 150), [image(art("hint_ring")), animator(HINT)],
                                  active=False))
            anim[step] = Ref(ring)
        ring.add(Node("Tool", tool_at, (78, 78), [image(art(picture))]))
        stars[step] = Ref(caddy.add(Node("Star%d" % step, (bucket_at[0] + 62, bucket_at[1] - 62), (44, 44),
                                         [image(art("star_full")), animator(STAR)], active=False)))

    anim[9] = Ref(caddy)
    hint(9, "spray_blue", caddy.add(Node("Ring", bucket_at, (150, 150), [image(art("hint_ring"))], active=False)))
    for step, picture in ((10, "cloth"), (11, "bottle_pink"), (12, "sponge"), (13, "bottle_pink"),
                          (14, "brush_pink")):
        hint(step, picture)

    # ---- The items in the hand -------------------------------------------------

    items[9] = Ref(spray)   # liquidAnim[2]: the water spray of step 6
    items[10] = Ref(brush_item("MirrorCloth", art("cloth"), 90, 36))
    items[11] = Ref(pink)   # liquidAnim[1]: the pink bottle of step 4
    items[12] = Ref(brush_item("BasinSponge", art("sponge"), 96, 38))
    items[13] = Ref(pink)
    items[14] = Ref(brush_item("BasinBrush", art("brush_pink"), 110, 40))

    # ---- Targets and arrows ----------------------------------------------------

    def target(name, dirt, tint, item, l):
        return liquid_target(layer, name, dirt, tint, item, l, sprite=art("hint_ring"), arrow_above=80)

    def arrow(name, dirt):
        mk = layer.add(Node(name, dirt.at, active=False))
        mk.add(Node("Arrow", (dirt.at[0], dirt.at[1] - dirt.size[1] / 2 - 34), (46, 58),
                    [image(art("arrow_down")), animator(BOB)]))
        return mk

    btn[8] = Ref(target("MirrorSpray", smudge[0], BLUE, spray, 1))
    btn[9] = Ref(arrow("MirrorArrow", smudge[0]))
    btn[10] = Ref(target("BowlPour1", bowl[0], PINK, pink, 1))
    btn[11] = Ref(target("BowlPour2", bowl[1], PINK, pink, 2))
    btn[12] = Ref(arrow("BowlArrow1", bowl[0]))
    btn[13] = Ref(arrow("BowlArrow2", bowl[1]))
    btn[14] = Ref(target("PedestalSpray", pedestal[0], PINK, pink, 1))
    btn[15] = Ref(arrow("PedestalArrow", pedestal[0]))

    return {"after_choices": [layer]}
