#pragma once
#include <string>

#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/math.h"
#include "tests/support/test_game.h"

namespace tidy::test {

// The real level scene in one room, at 50 frames per second (one physics
// step a frame), the help panel seen and the guide held back, so a test can
// jump to a step and play it by tapping and rubbing what a child would.
struct LevelScene {
  explicit LevelScene(int mode) : t(50) {
    t.game().prefs().setInt("index", mode);
    t.game().prefs().setInt("help", 2);
    t.loadAsset("WashRoom");
    clean = t.game().instance<UseCleaningItems>();
    t.game().instance<travel2>()->walking = false;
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
};

}  // namespace tidy::test
