"""The room's two lots of waste in the level scene: the litter on the floor
thrown into the bin (steps 1 to 6), and the old curtains, heaped on the floor
once the litter is gone, carried to the laundry basket (17 to 19).

room.py calls `build` right after its pad, so that everything here takes
taps over the pad; `build` adds the litter with its bin, and the heap with
its basket (`_curtains`[1], hidden until the litter is gone), and puts the
pieces' pictures in the hand. It returns `fill`, which room.py calls once
its controller exists, to fill the controller's entries for both lots.
"""

from scenelib import *  # noqa: F401,F403

# The litter: name, picture, where it lies, its size. Piece n stands for
# step n.
LITTER = [
    ("PaperBall", art("paper_ball"), (300, 668), (64, 60)),
    ("BananaPeel", art("banana_peel"), (470, 700), (74, 52)),
    ("Sock", art("sock"), (640, 612), (60, 70)),
    ("Can", art("soda_can"), (800, 690), (46, 66)),
    ("Wrapper", art("candy_wrapper"), (960, 650), (70, 44)),
    ("JuiceBox", art("juice_box"), (1100, 690), (50, 66)),
]
BIN_AT, BIN_SIZE = (1200, 604), (96, 110)
# The curtains: the three pieces of the heap, numbered on from 16, and how
# each lies.
CURTAINS = [("Curtain1", 17, (720, 648), -8), ("Curtain2", 18, (830, 664), 6), ("Curtain3", 19, (940, 648), -4)]
BASKET_AT, BASKET_SIZE = (1080, 628), (132, 118)


def build(b):
    level, hand = b.level, b.hand

    litter = level.add(Node("Litter", comment="steps 1 to 6: the litter on the floor and the bin it goes into"))
    lot = WasteLot(litter, hand, litter, LITTER, BIN_AT, BIN_SIZE)

    # ---- The curtains' heap and the basket -----------------------------------

    heap = level.add(Node("CurtainsDown", CENTRE, (W, H), active=False, comment=(
        "_curtains[1]: the old curtains heaped on the floor and the laundry basket they go into (steps 17 to 19)")))
    curtains, in_hand = [], {}
    for name, k, at, turn in CURTAINS:
        curtains.append(heap.add(Node(name, at, (130, 84), [image(art("curtain_heap")), animator(WASTE),
                                                            {"type": "Waste", "index": k}], rotation=turn)))
        in_hand[k] = hand.add(Node("Waste" + name, at, (120, 78), [image(art("curtain_heap"))], active=False,
                                   comment="i[%d]: a curtain in the hand" % k))
    basket_ring = heap.add(Node("BasketRing", BASKET_AT, (190, 190), [image(art("hint_ring")),
                                                                      animator(b.BASKET_GLOW)], active=False,
                                comment="liquidAnim[8]: the basket glows while the curtains go in"))
    basket = heap.add(Node("Basket", BASKET_AT, BASKET_SIZE, [image(art("laundry_basket")), {"type": "Dustbin"}],
                           comment="the curtains' dustbin; it counts on from the bin's 16"))
    top = BASKET_AT[1] - BASKET_SIZE[1] * 0.36
    basket_slots = [basket.add(Node("Slot%d" % k, (BASKET_AT[0] + (n - 1) * 34, top - 6 * (n % 2)), (56, 40),
                                    [image(art("slot_empty"))], comment="InDustBin[%d]" % k))
                    for n, k in enumerate((17, 18, 19))]
    basket_flash = basket.add(Node("Highlight", BASKET_AT, (160, 160), [image(art("sparkle_big")),
                                                                       animator(POP, resetWhenHidden=True)],
                                   active=False, comment="InDustBin[20]: a curtain lands"))

    def fill(clean):
        entries = lot.controller_entries()
        for n, item in entries["items"].items():
            clean["i"][n] = item
        for k, item in in_hand.items():
            clean["i"][k] = Ref(item)
        # The curtains' wiggle comes with every entry when the list is long
        # enough: their animators stand at 16 to 18.
        waste = entries["waste"] + [None] * (16 - len(LITTER)) + [Ref(c) for c in curtains]
        sprite = entries["sprite"] + [None] * (17 - len(entries["sprite"])) + [art("curtain_heap")] * 3
        in_bin = entries["InDustBin"]
        in_bin[17:21] = [Ref(s) for s in basket_slots] + [Ref(basket_flash)]
        clean["anim"][0], clean["anim"][5] = Ref(lot.ring), Ref(lot.arrow)
        clean["liquidAnim"][8] = Ref(basket_ring)
        clean["_curtains"][1] = Ref(heap)
        clean.update({"waste": waste, "sprite": sprite, "InDustBin": in_bin, "Curtains": [Ref(c) for c in curtains]})

    return {"fill": fill}
