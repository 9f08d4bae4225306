#include "game/shell/mode_selection.h"

#include "game/ads/navigation_ad.h"
#include "platform/game.h"

namespace tidy {

void ModeSelection::validate(SceneCheck& check) const {
  check.entries(btn, "btn", 4, "the unlock of the room");
  check.entries(img, "img", 4, "the unlock of the room");
  // Entry 0 is never touched: mode 0 is no room.
  for (size_t i = 1; i < 4 && i < btn.size(); ++i)
    check.require(btn[i] != nullptr, "btn[" + std::to_string(i) + "] is not set");
  for (size_t i = 1; i < 4 && i < img.size(); ++i)
    check.require(img[i] != nullptr, "img[" + std::to_string(i) + "] is not set");
}

void ModeSelection::onFirstRun() {
  int index = game().prefs().getInt("index");
  game().log("0000000", index);
  if (index == 3) {
    btn[2]->interactable = true;
    btn[3]->interactable = true;
    img[3]->setActive(true);
  }
  if (game().sceneName() == "Mode") LockModes();
}

void ModeSelection::LockModes() {
  int index = game().prefs().getInt("index");
  if (index == 2) {
    img[1]->setActive(true);
    btn[2]->interactable = true;
  }
  if (index == 3) {
    img[1]->setActive(true);
    img[2]->setActive(true);
    btn[3]->interactable = true;
  }
}

void ModeSelection::ModeSelecting(int i) {
  // The load waits for the end of the frame, so "index" is in place before
  // any object of the level runs.
  game().loadScene("WashRoom");
  game().prefs().setInt("index", i);
  game().log("ModeIndex : ", i);
}

void ModeSelection::Home() {
  game().loadScene("Home");
  showNavigationAd(game());
}

void SelectLevel::onFirstRun() { ModeSelecting(game().prefs().getInt("index")); }

void SelectLevel::ModeSelecting(int index) {
  if (index < 0 || static_cast<size_t>(index) >= modeSelecting.size() || !modeSelecting[index]) return;
  const SceneObject& tmpl = *modeSelecting[index];
  game().instantiate(tmpl, tmpl.position());
}

}  // namespace tidy
