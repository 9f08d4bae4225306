#include "game/shell/pre_loader.h"

#include "game/common/room.h"
#include "platform/game.h"

namespace tidy {

void PreLoader::validate(SceneCheck& check) const {
  check.instance<FadingGroup>("the splash fades it");
}

void PreLoader::onFirstRun() {
  Game& g = game();
  storeMode(g, 0);  // unlocked rooms last only until the app closes
  fadeGroup = g.instance<FadingGroup>();
  if (fadeGroup) fadeGroup->setAlpha(1);
  float t = g.time();
  loadTime = t >= minimumLogoTime ? t : minimumLogoTime;
}

void PreLoader::onUpdate() {
  if (!fadeGroup) return;
  float t = game().time();
  if (t < minimumLogoTime) fadeGroup->setAlpha(1 - t);
  // At exactly 3 s neither phase runs.
  if (t > minimumLogoTime && loadTime != 0) {
    fadeGroup->setAlpha(t - 3);
    if (fadeGroup->alpha >= 1) {
      game().loadScene("Home");
      game().log("Change the Scene..");
    }
  }
}

}  // namespace tidy
