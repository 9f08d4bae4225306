#pragma once
#include <string>

#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/math.h"
#include "tests/support/test_game.h"

namespace tidy::test {

// The real level scene in one room, at 50 frames per second (one physics
// step a frame), the help panel seen, so a test can jump to a step and play
// it by tapping and rubbing what a child would. Entered straight, the guide
// is held back; as a later visit, the splash comes first (its players make
// the effects sound) and the guide walks in as it does for a child.
struct LevelScene {
  struct Visit {
    bool fromSplash = false;
    int effects = 0;  // the effects switch, stored before the splash; 0 leaves it
  };
  explicit LevelScene(int mode) : t(50) {
    enter(mode);
    t.game().instance<travel2>()->walking = false;
    t.step();
  }
  LevelScene(int mode, const Visit& visit) : t(50) {
    if (visit.effects) t.game().prefs().setInt("sound1", visit.effects);
    if (visit.fromSplash) {
      t.game().prefs().setInt("help", 2);
      t.loadAsset("Splash");
      t.step();
    }
    enter(mode);
    t.step();
  }
  void run(double seconds) { t.step(static_cast<int>(seconds * 50 + 0.5)); }
  void tap(const std::string& path) {
    t.tap(path);
    t.step();
  }
  bool shown(const std::string& path) { return t.at(path).activeInHierarchy(); }
  Vec2 at(const std::string& path) { return t.at(path).position(); }
  // Takes up the step's item at `tool` and holds it on `spot` for `seconds`.
  void rub(const std::string& tool, Vec2 spot, double seconds) {
    const Vec2 from = at(tool);
    t.headless().press(from);
    t.step();
    t.headless().move(from + (spot - from) * 0.5f);
    t.step();
    t.headless().move(spot);
    run(seconds);
    t.headless().release(spot);
    t.step();
  }

  TestGame t;
  UseCleaningItems* clean = nullptr;

 private:
  void enter(int mode) {
    t.game().prefs().setInt("index", mode);
    t.game().prefs().setInt("help", 2);
    t.loadAsset("WashRoom");
    clean = t.game().instance<UseCleaningItems>();
  }
};

}  // namespace tidy::test
