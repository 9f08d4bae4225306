#!/usr/bin/env python3
"""Writes the level scene "WashRoom": its parts files and the animator
controllers they name.

The level scene serves every room: it includes the part of the room whose
mode is stored under "index" when it loads (bathroom.py writes the
bathroom's), and the parts every room shares (level_shared.py). The scene is
large and repetitive, so it is made here and the game reads only the JSON
this writes. Run from anywhere; the output is the same every time:

    python3 devtools/scenes/make_level.py [--out ASSETS_DIR]

With --out the files go under another assets folder (scenes/, animators/),
which is how the tests check that the committed files are this output.

Layout is in canvas units (1280 x 720, y down). Every object is placed by its
position on the canvas; the writer turns that into the offset from its parent
that scene files hold.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenelib  # noqa: E402
from scenelib import CENTRE, W, H, dumps, to_json, write, write_part  # noqa: E402

import level_shared as shared  # noqa: E402
import bathroom  # noqa: E402
import room  # noqa: E402

# The rooms by the mode that chooses them: the part file and the module that
# builds it.
ROOMS = {1: ("bathroom.json", bathroom), 3: ("room.json", room)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="the assets folder to write into (default: the repository's)")
    args = parser.parse_args()
    if args.out:
        scenelib.OUT["assets"] = args.out
    scenes = scenelib.scenes_dir()
    os.makedirs(os.path.join(scenes, "parts"), exist_ok=True)
    os.makedirs(scenelib.animators_dir(), exist_ok=True)

    for mode, (name, room) in sorted(ROOMS.items()):
        write_part(name, "The %s's part of the level scene, chosen when \"index\" is %d: its room, dirt, tools, "
                         "markers, items, fixtures and the level controller with its entries. Written by "
                         "devtools/scenes/make_level.py." % (room.__name__, mode),
                   room.level.children, room.level)
    shared_parts = [
        ("guide.json", "The guide character. Written by devtools/scenes/make_level.py.", [shared.guide]),
        ("level_ui.json", "The level's countdown, progress panel, switches, clock interlude and panels. Written by "
                          "devtools/scenes/make_level.py.", [shared.ui]),
        ("level_templates.json", "Templates the game copies. Written by devtools/scenes/make_level.py.",
         [shared.templates]),
    ]
    placed = [n for _, _, ns in shared_parts for n in ns]
    assert sorted(id(n) for n in placed) == sorted(id(n) for n in shared.level.children), "every shared part written"
    for name, comment, nodes in shared_parts:
        write_part(name, comment, nodes, shared.level)

    room_include = {"preference": "index",
                    "parts": {str(mode): "parts/" + name for mode, (name, _) in sorted(ROOMS.items())}}
    level_json = {"name": "Level", "comment": "The level of every room: the stored mode's room, then what the rooms "
                                              "share.",
                  "pos": list(CENTRE), "size": [W, H],
                  "children": [{"include": room_include}] + [{"include": "parts/" + name}
                                                             for name, _, _ in shared_parts]}
    scene = {
        "comment": "The level scene of every mode; the room it plays is the part of the mode stored under \"index\". "
                   "Written by devtools/scenes/make_level.py.",
        "objects": [
            {"name": "Camera", "pos": list(CENTRE), "components": [
                {"type": "Camera", "orthographicSize": 2.24, "referenceSize": 2.24}, {"type": "CameraSize"}]},
            level_json,
            {"name": "PauseMenu", "pos": list(CENTRE), "comment": "Last, so it draws over the level.",
             "children": [{"include": "parts/pause.json"}]},
        ],
    }
    write(os.path.join(scenes, "WashRoom.json"), dumps(scene))
    for name, doc in sorted(scenelib.ANIMS.items()):
        write(os.path.join(scenelib.animators_dir(), name + ".json"), json.dumps(doc, indent=1))


if __name__ == "__main__":
    main()
