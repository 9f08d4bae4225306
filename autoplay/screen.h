#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game.h"

namespace tidy {

// One thing drawn on the canvas, as an eye sees it.
struct Drawn {
  SceneObject* object = nullptr;  // the same thing from frame to frame, as eyes follow it
  std::string_view picture;       // the picture's name ("brush" for art/level/brush.svg); "" for a bar or a panel
  unsigned pictureId = 0;         // the same for the same name all run long; 0 for ""
  const std::string* path = nullptr;  // the picture's file, while it is looked at
  Vec2 centre;
  Vec2 size;
  float rotation = 0;  // degrees, clockwise
  float opacity = 1;
  bool bar = false;    // a bar as drawn, filled by `fill` (0 to 1)
  float fill = 0;
  bool button = false;      // a pressable widget, as drawn: `greyed` when it cannot be pressed
  bool greyed = false;
  bool blocker = false;     // a backdrop that swallows touches: a panel or an overlay
  double shownSince = 0;    // game time it first appeared
  double movedAt = -1;      // the last time it moved, grew, turned or faded
  double placedAt = -1;     // the last time its centre moved
  double travelledAt = -1;  // the last time it went far in a short while (walking, flying, turning round)

  bool contains(Vec2 p) const;
};

// What is on screen, looked at once a frame: the drawn things in drawing
// order (later on top), how they moved since the last looks, and what a
// touch would reach. It reads pictures, rects, alpha, bars and widgets,
// and asks the engine's hit test the question a finger answers by trying.
class Screen {
 public:
  explicit Screen(Game& game) : game_(game) {}

  void look();
  const std::vector<Drawn>& drawn() const { return drawn_; }
  // What is drawn of an object this look, or null.
  const Drawn* find(const SceneObject* o) const;
  // The thing a touch here reaches, or null when only an undrawn backdrop
  // (the whole canvas) would take it. `drag`: what a drag would move.
  SceneObject* answers(Vec2 at, bool drag = false) const;
  // Something drawn answers a touch at its own centre.
  bool touchable(const Drawn& d) const { return answers(d.centre) == d.object || answers(d.centre, true) == d.object; }
  // Things appeared or went since the last look.
  bool changed() const { return changed_; }
  double lastChange() const { return lastChange_; }
  // Something goes far (the guide walking, a panel sliding, a clock hand
  // turning round) or a bar fills: the game is busy and a child watches.
  bool busy(double within) const { return now() - lastHappening_ < within; }
  // When the game last did something of that kind.
  double lastHappening() const { return lastHappening_; }
  double now() const;

 private:
  struct Pose {
    Vec2 centre, size;
    float rotation = 0, opacity = 0;
    double since = 0, movedAt = -1, travelledAt = -1, placedAt = -1;
    Vec2 anchor;  // where it stood at anchorAt, for how far it went
    float anchorRotation = 0;
    double anchorAt = 0;
    float fill = 0;
    std::uint64_t generation = 0;  // the look it was last seen in
    size_t index = 0;              // in drawn_, in that look
    std::string path;              // the picture's file
    unsigned picture = 0;          // and its name's id
  };
  unsigned pictureId(std::string_view name);
  void collect(SceneObject& o, float opacity, Vec2 centre, float scale);
  // What a class is to the eye, by class serial (0 not known yet): one
  // look at each behaviour per object finds all the parts collect reads.
  enum Part : unsigned char { kKnown = 1, kImage = 2, kSlider = 4, kButton = 8, kBlocker = 16, kFading = 32 };
  unsigned char partsOf(const Behaviour& b) {
    const unsigned k = b.classSerial();
    return k < parts_.size() && parts_[k] ? parts_[k] : firstPartsOf(b);
  }
  unsigned char firstPartsOf(const Behaviour& b);
  std::vector<unsigned char> parts_;
  SceneObject* hit(Vec2 at, bool drag) const;

  Game& game_;
  std::vector<Drawn> drawn_;
  std::unordered_map<const SceneObject*, Pose> poses_;
  std::uint64_t generation_ = 0;
  // Picture names by id; a deque keeps them in place for the views in Drawn.
  std::deque<std::string> names_{""};
  std::unordered_map<std::string_view, unsigned> nameIds_{{"", 0}};
  // This look's hit tests: a handful of points a look, so a list beats a
  // table that allocates a node for each.
  struct Answer {
    std::uint64_t key;
    SceneObject* object;
  };
  mutable std::vector<Answer> answered_;
  mutable Game::TouchMap touchMaps_[2];  // this look's, for press and drag, kept for their memory
  mutable bool touchMapsMade_[2] = {false, false};
  std::uint64_t sceneLoads_ = 0;
  bool changed_ = false;
  double lastChange_ = 0;
  double barMovedAt_ = -1;
  double lastHappening_ = -1;
};

// The picture's name: "art/level/hint_ring.svg" gives "hint_ring".
std::string pictureName(std::string_view path);
// Turns an offset by degrees, clockwise on the y-down canvas.
Vec2 turned(Vec2 v, float degrees);

}  // namespace tidy
