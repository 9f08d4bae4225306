/*
 * Opens the mode screen's buttons from the stored room, stores the mode a button picks and loads
 * the level scene. There SelectLevel reads the stored mode back and creates a copy of the matching
 * template, so the stored mode is the only link between the two classes.
 */
#include "game/shell/mode_selection.h"

#include "game/ads/navigation_ad.h"
#include "game/common/room.h"
#include "platform/game.h"

namespace tidy {

// The unlock code indexes both lists directly, without tests of its own, so entries 1 to 3 must
// exist and be set.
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
  game().log("0000000", storedMode(game()));
  if (storedRoom(game()) == Room::Room) {
    btn[2]->interactable = true;
    btn[3]->interactable = true;
    img[3]->setActive(true);
  }
  // The marks for the earlier rooms are switched on only in the "Mode" scene.
  if (game().sceneName() == "Mode") LockModes();
}

void ModeSelection::LockModes() {
  const Room unlocked = storedRoom(game());
  if (unlocked == Room::Kitchen) {
    img[1]->setActive(true);
    btn[2]->interactable = true;
  }
  if (unlocked == Room::Room) {
    img[1]->setActive(true);
    img[2]->setActive(true);
    btn[3]->interactable = true;
  }
}

void ModeSelection::ModeSelecting(int i) {
  // The load waits for the end of the frame, so "index" is in place before
  // any object of the level runs.
  game().loadScene("WashRoom");
  storeMode(game(), i);
  game().log("ModeIndex : ", i);
}

void ModeSelection::Home() {
  game().loadScene("Home");
  showNavigationAd(game());
}

void SelectLevel::onFirstRun() { ModeSelecting(storedMode(game())); }

void SelectLevel::ModeSelecting(int index) {
  // A negative index, one past the end or an empty entry creates nothing.
  if (index < 0 || static_cast<size_t>(index) >= modeSelecting.size() || !modeSelecting[index]) return;
  const SceneObject& tmpl = *modeSelecting[index];
  game().instantiate(tmpl, tmpl.position());
}

}  // namespace tidy
