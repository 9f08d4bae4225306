#pragma once
#include <memory>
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
};

// Scene file format (JSON):
//   {"objects": [ object, ... ]}
//   object: {"name": "Panel", "active": true, "pos": [x, y], "size": [w, h],
//            "scale": 1, "rotation": 0, "alpha": 1, "layer": "canvas"|"world",
//            "components": [{"type": "Image", "sprite": "art/panel.svg"}, ...],
//            "children": [ object or {"include": "parts/name.json"}, ... ]}
//   An include stands for the objects of another file under scenes/.
//   Root positions are canvas coordinates (1280 × 720, y down); a child's pos
//   is its offset from the parent's centre. References name objects by path
//   ("/Canvas/Panel/Close"); a behaviour reference names the object carrying it.
BuiltScene buildScene(Game& game, const std::string& text, const std::string& file);

}  // namespace tidy
