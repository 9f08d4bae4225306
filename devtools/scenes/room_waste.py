"""The room's two lots of waste in the level scene: the litter on the floor
thrown into the bin (steps 1 to 6), and the old curtains, heaped on the floor
once the litter is gone, carried to the laundry basket (17 to 19).

room.py calls `build` right after its pad, so that everything here takes
taps over the pad; `build` adds the litter with its bin, and the heap with
its basket (`_curtains`[1], hidden until the litter is gone). It returns
`fill`, which room.py calls once its hand and controller exist: it adds the
pieces in the hand and fills the controller's entries for both lots.
"""

from scenelib import *  # noqa: F401,F403

# The litter: name, picture, where it lies, its size. Piece n stands for
# step n.
LITTER = [
    ("PaperBall", "paper_ball", (300, 668), (64, 60)),
    ("BananaPeel", "banana_peel", (470, 700), (74, 52)),
    ("Sock", "sock", (640, 612), (60, 70)),
    ("Can", "soda_can", (800, 690), (46, 66)),
    ("Wrapper", "candy_wrapper", (960, 650), (70, 44)),
    ("JuiceBox", "juice_box", (1100, 690), (50, 66)),
]
BIN_AT, BIN_SIZE = (1200, 604), (96, 110)
# The curtains: the three pieces of the heap, numbered on from 16.
CURTAINS = [("Curtain1", 17, (760, 648), -8), ("Curtain2", 18, (870, 664), 6), ("Curtain3", 19, (980, 648), -4)]
BASKET_AT, BASKET_SIZE = (1080, 628), (132, 118)


def slots(parent, at, width, count):
    """The pictures of what went in, peeking out of the top of a bin."""
    step = width / max(count - 1, 1)
    return [parent.add(Node("Slot%d" % (n + 1), (at[0] - width / 2 + step * n, at[1] - 8 * (n % 2)), (40, 40),
                            [image(art("slot_empty"))])) for n in range(count)]


def build(b):
    level = b.level
    WIGGLE, BIN_GLOW, BIN_ARROW, BASKET_GLOW, FLASH = b.WIGGLE, b.BIN_GLOW, b.BIN_ARROW, b.BASKET_GLOW, b.FLASH

    # ---- The litter and its bin ---------------------------------------------

    litter = level.add(Node("Litter", comment="steps 1 to 6: the litter on the floor and the bin it goes into"))
    pieces = []
    for n, (name, picture, at, size) in enumerate(LITTER, start=1):
        pieces.append(litter.add(Node(name, at, size, [image(art(picture)), {"type": "Waste", "index": n},
                                                      animator(WIGGLE)])))
    bin_node = litter.add(Node("Bin", BIN_AT, BIN_SIZE, [image(art("dustbin")), {"type": "Dustbin"}]))
    bin_slots = slots(litter, (BIN_AT[0], BIN_AT[1] - BIN_SIZE[1] / 2 + 6), 60, 6)
    bin_ring = litter.add(Node("BinRing", BIN_AT, (150, 150), [image(art("hint_ring")), animator(BIN_GLOW)],
                               active=False, comment="anim[0]: the bin glows while the floor is tidied"))
    bin_arrow = litter.add(Node("BinArrow", (BIN_AT[0], BIN_AT[1] - 100), (44, 56),
                                [animator(BIN_ARROW)], comment="anim[5]"))
    bin_arrow.add(Node("Arrow", size=(44, 56), comps=[image(art("arrow_down"))]))
    bin_flash = litter.add(Node("BinFlash", BIN_AT, (140, 140), [image(art("sparkle_big")), animator(FLASH)],
                                active=False, comment="InDustBin[0]: a piece went in"))

    # ---- The curtains' heap and the basket -----------------------------------

    heap = level.add(Node("CurtainsDown", CENTRE, (W, H), active=False, comment=(
        "_curtains[1]: the old curtains heaped on the floor and the laundry basket they go into (steps 17 to 19)")))
    curtains = []
    for name, k, at, turn in CURTAINS:
        c = heap.add(Node(name, at, (130, 84), [image(art("curtain_heap")), {"type": "Waste", "index": k},
                                               animator(WIGGLE)], rotation=turn))
        curtains.append((k, c))
    basket_ring = heap.add(Node("BasketRing", BASKET_AT, (190, 190), [image(art("hint_ring")),
                                                                      animator(BASKET_GLOW)], active=False,
                                comment="liquidAnim[8]: the basket glows while the curtains go in"))
    basket = heap.add(Node("Basket", BASKET_AT, BASKET_SIZE, [image(art("laundry_basket")), {"type": "Dustbin"}]))
    basket_slots = slots(heap, (BASKET_AT[0], BASKET_AT[1] - BASKET_SIZE[1] / 2 + 8), 70, 3)
    basket_flash = heap.add(Node("BasketFlash", BASKET_AT, (170, 170), [image(art("sparkle_big")), animator(FLASH)],
                                 active=False, comment="InDustBin[20]: a curtain went in"))

    def fill(clean):
        hand, items = b.hand, clean["i"]
        sprite = [None] * 20
        for n, (name, picture, at, size) in enumerate(LITTER, start=1):
            items[n] = Ref(hand.add(Node(name, at, size, [image(art(picture))], active=False)))
            sprite[n] = art(picture)
        for k, c in curtains:
            items[k] = Ref(hand.add(Node(c.name, c.at, (120, 78), [image(art("curtain_heap"))], active=False)))
            sprite[k] = art("curtain_heap")
        # The curtains' wiggle comes with every entry when the list is long
        # enough: their animators stand at 16 to 18.
        waste = [Ref(p) for p in pieces] + [None] * 10 + [Ref(c) for _, c in curtains]
        in_bin = [None] * 21
        in_bin[0] = Ref(bin_flash)
        in_bin[1:7] = [Ref(s) for s in bin_slots]
        in_bin[17:20] = [Ref(s) for s in basket_slots]
        in_bin[20] = Ref(basket_flash)
        clean["anim"][0], clean["anim"][5] = Ref(bin_ring), Ref(bin_arrow)
        clean["liquidAnim"][8] = Ref(basket_ring)
        clean["_curtains"][1] = Ref(heap)
        clean.update({"waste": waste, "sprite": sprite, "InDustBin": in_bin,
                      "Curtains": [Ref(c) for _, c in curtains]})

    return {"fill": fill, "bin": bin_node, "basket": basket}
