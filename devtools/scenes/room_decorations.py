"""The room's decorations in the level scene: three for the bed (steps 20 to
22), then eight for the shelves, the desk and the floor (23 to 30).

room.py calls `build` with its own names once its tools, markers and hand
exist. Each group waits hidden on the floor and appears with its hint
("SpiderWeb" 1 on anim[20] and anim[23]), so the second cannot be picked
before its turn. A decoration's target is its `hideDecorationItems` entry:
it shows only while that decoration is in the hand, so a tap with an empty
hand finds nothing to place, and the placement takes it away.
"""

from scenelib import *  # noqa: F401,F403

# Decoration k: name, picture, size where it is placed, and its spot.
GROUP_ONE = [
    (1, "Pillow", "pillow", (96, 64), (250, 410)),
    (2, "Teddy", "teddy", (76, 84), (410, 430)),
    (3, "Lamp", "lamp", (60, 86), (600, 412)),
]
GROUP_TWO = [
    (4, "Books", "books", (80, 62), (255, 254)),
    (5, "Globe", "globe", (62, 76), (350, 248)),
    (6, "Plant", "plant", (56, 80), (445, 246)),
    (7, "Picture", "picture_frame", (110, 88), (860, 180)),
    (8, "Vase", "flower_vase", (50, 76), (950, 372)),
    (9, "Rocket", "rocket", (52, 80), (1040, 368)),
    (10, "Clock", "clock", (58, 58), (1125, 380)),
    (11, "Ball", "ball", (62, 62), (850, 600)),
]
OFFER_Y = 668
FIRST_STEP = 19  # decoration k is placed at step 19 + k
RING = [1, 1, 1, 0.95]


def build(b):
    level, hand, clean = b.level, b.hand, b.clean
    layer = Node("Decorations", comment="the decorations on offer, their targets, and where they were put")
    level.children.insert(level.children.index(hand), layer)
    layer.parent = level
    placed_layer = layer.add(Node("Placed", comment="decorationSelectedItems: each decoration where it was put"))

    def group(name, rows, first_x):
        g = layer.add(Node(name, comps=[animator(REVEAL)], active=False))
        for n, (k, deco, picture, size, spot) in enumerate(rows):
            slot_at = (first_x + 80 * n, OFFER_Y)
            offer = g.add(Node(deco, slot_at, (74, 74), [image(art("choice_frame")),
                                                         {"type": "Decorations", "selectDecorationIndex": k}]))
            offer.add(Node("Picture", slot_at, (size[0] * 0.6, size[1] * 0.6), [image(art(picture)),
                                                                                animator(BOB)]))
            empty = offer.add(Node("Empty", slot_at, (64, 64), [image(ui_art("panel_small"), [1, 1, 1, 0.85])],
                                   active=False, comment="decorationItems[%d]: its slot is empty" % k))
            placed = placed_layer.add(Node(deco, spot, size, [image(art(picture))], active=False,
                                           comment="decorationSelectedItems[%d]" % k))
            placed.add(Node("Twinkle", (spot[0] + size[0] / 2 - 6, spot[1] - size[1] / 2 + 6), (36, 36),
                            [image(art("sparkle_big")), animator(TWINKLE)], active=False))
            in_hand = hand.add(Node("Decoration" + deco, (-400, -400), size, [image(art(picture))],
                                    comment="i[%d]: decoration %d in the hand" % (FIRST_STEP + k, k)))
            target = g.add(Node("Target" + deco, spot, (size[0] + 44, size[1] + 44), active=False,
                                comment="hideDecorationItems[%d]: where it goes, while it is in the hand" % k))
            target.comps = [image(art("hint_ring"), RING), animator(PULSE),
                            {"type": "DownLiquid", "g": Ref(in_hand), "img": Ref(placed), "c": WHITE, "l": k}]
            target.add(Node("Arrow", (spot[0], spot[1] - size[1] / 2 - 46), (40, 50),
                            [image(art("arrow_down")), animator(BOB)]))
            clean["i"][FIRST_STEP + k] = Ref(in_hand)
            clean["decorationItems"][k] = Ref(empty)
            clean["decorationSelectedItems"][k] = Ref(placed)
            clean["hideDecorationItems"][k] = Ref(target)
        return g

    for key in ("decorationItems", "decorationSelectedItems", "hideDecorationItems"):
        clean[key] = [None] * 12
    bed = group("BedGroup", GROUP_ONE, 250)
    shelves = group("ShelfGroup", GROUP_TWO, 500)
    # A group's hint stands for its decoration steps too: the steps that end
    # a group turn off the hint of the step they are at.
    for step in range(20, 23):
        clean["anim"][step] = Ref(bed)
    for step in range(23, 31):
        clean["anim"][step] = Ref(shelves)
    return {"layer": layer}
