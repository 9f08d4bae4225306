#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/scene_object.h"

namespace tidy {

class Game;

// A scene read from its file: the root objects with their behaviours filled,
// not yet part of the game, or every problem found (then no roots).
struct BuiltScene {
  std::vector<std::unique_ptr<SceneObject>> roots;
  std::vector<std::string> problems;
  // The preferences its includes choose parts by, each with the values that
  // have a part: what else the scene can become.
  std::map<std::string, std::set<int>> choices;
};

// Scene file format (JSON):
//   {"objects": [ object, ... ]}
//   object: {"name": "Panel", "active": true, "pos": [x, y], "size": [w, h],
//            "scale": 1, "rotation": 0, "alpha": 1, "layer": "canvas"|"world",
//            "components": [{"type": "Image", "sprite": "art/panel.svg"}, ...],
//            "children": [ object or {"include": "parts/name.json"}, ... ]}
//   An include stands for the objects of another file under scenes/. One
//   chosen by a preference picks its file by that integer's value when the
//   scene loads, so one scene can hold a different part per room:
//     {"include": {"preference": "index", "parts": {"1": "parts/a.json", "2": "parts/b.json"}}}
//   A value with no part is a problem that names the file and the value.
//   Root positions are canvas coordinates (1280 × 720, y down); a child's pos
//   is its offset from the parent's centre. References name objects by path
//   ("/Canvas/Panel/Close"); a behaviour reference names the object carrying it.
//
// `preferences` stands in for the stored integers the scene chooses by (an
// include above, a behaviour's validation), so a scene can be checked for a
// value that is not stored; keys it does not hold are read from the game.
using ScenePreferences = std::map<std::string, int>;
BuiltScene buildScene(Game& game, const std::string& text, const std::string& file,
                      const ScenePreferences& preferences = {});

}  // namespace tidy
