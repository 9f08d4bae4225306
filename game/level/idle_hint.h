#pragma once
#include <string>

#include "platform/math.h"

namespace tidy {

class Game;
class SceneObject;
class UseCleaningItems;
class travel2;

// Young players stall. When the level has waited for the player with no
// progress for kAfter seconds of game time, the thing to touch next gently pulses (a tool, a
// liquid target, a fixture choice, a decoration or a piece of waste), and
// for a tool a small hand glides from it the way the drag goes, until the
// player touches the screen or the level moves on. It only draws: no step,
// no timing and no log line changes, and the pulsing thing gets its own
// size back when the hint ends.
class IdleHint {
 public:
  static constexpr float kAfter = 6;

  // Every frame of the level, after the controller has set its progress
  // line. While the guide walks or the clock interlude shows, the level is
  // busy, not waiting for the player.
  void update(UseCleaningItems& level, const travel2* guide);

 private:
  SceneObject* nextThing(UseCleaningItems& level, SceneObject** dragTo) const;
  void begin(Game& game, SceneObject& thing, SceneObject* dragTo);
  void end(Game& game);

  int step_ = -1;
  std::string detail_;
  double quietSince_ = 0;
  SceneObject* thing_ = nullptr;
  float thingScale_ = 1;
  SceneObject* hand_ = nullptr;
  Vec2 handFrom_, handTo_;
  double shownAt_ = 0;
};

}  // namespace tidy
