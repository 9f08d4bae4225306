// How a room ends: the bathroom picture's arrow, the completion check that
// the guide starts on each arrival after a fixture and at the end of the
// room, the next-room action of the room-complete panel, and the sparkles
// that fly from a finished fixture to the star area.
#include "game/ads/navigation_ad.h"
#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "platform/game.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/sparkle.h"

namespace tidy {

namespace {

constexpr float kViewSparkleLifetime = 0.85f;
constexpr float kStarSparkleLifetime = 0.8f;

void clearEffectAudio(Game& game) {
  if (SoundControl1* player = effectPlayer(game); player && player->audio1) player->audio1->clip = {};
}

}  // namespace

// The bathroom picture, after step 28: its bubbles, then the water spray.
void UseCleaningItems::ArrowImageClick() {
  setShown(arrowImage, false);
  playEffect(game(), clip::ArrowBoing);
  setParam(entry(liquidAnim, 13), pictureBubbles::Show);
  start(ArrowDelay());
}

// The next room: its number is also the mode screen's unlock level.
void UseCleaningItems::ModePage() {
  // The level is already being left: a second press before the load takes
  // effect would skip a room.
  if (game().loadPending()) return;
  storeMode(game(), storedMode(game()) + 1);
  game().loadScene("Mode");
  showInterstitialIfLoaded(game());
}

// A copy of `light` at a canvas point, kept for the rest of the level.
void UseCleaningItems::LightSpark(float x, float y) {
  if (!usable(light)) return;
  SceneObject& copy = game().instantiate(*light);
  copy.setAnchoredPosition({x, y});
  if (usable(canvas)) copy.setParent(canvas, true);
  game().log("X : ", x, "Y : ", y);
}

void UseCleaningItems::completionSparkleOnView(int k) {
  SceneObject* view = entry(selectedItemsView, k);
  if (usable(view)) sparkle(game(), lightImage, view->position(), view, kViewSparkleLifetime);
}

void UseCleaningItems::completionSparkleToStars(int k) {
  setShown(entry(selectedItemsView, k), false);
  SceneObject* choice = entry(selectingItems, k);
  if (usable(choice)) sparkle(game(), lightImage, choice->position(), forStarImageEmpty, kStarSparkleLifetime);
}

Routine UseCleaningItems::ArrowDelay() {
  co_await tidy::wait(1.0f);
  clearEffectAudio(game());
  setStep(29);
  isAnim = false;
  isActive = true;
  BasinBrushIn();
}

Routine UseCleaningItems::CleanBathroom() {
  co_await tidy::wait(1.5f);
  switch (room()) {
    case Room::Bathroom:
      if (selectAnyOneCounter != 3) break;
      setShown(bathRoomComplete, true);
      playEffect(game(), clip::RoomFanfare);
      game().log("...........Clean BathRoom........................", selectAnyOneCounter);
      break;
    case Room::Kitchen:
      if (selectAnyOneCounter != 3) break;
      setShown(freezBtn, true);  // on to the fridge
      game().log("Sink ..................... Gas ............... MicroWave Cleaned");
      break;
    case Room::Room:
      game().loadScene("Home");
      game().log("..................Cleaned Room.........................");
      break;
    default:
      break;
  }
}

// The completion sparkles of the fixture `anyOne` stands for.
Routine UseCleaningItems::InsStars() {
  co_await tidy::wait(0.1f);
  if (!isStarsIns || !anyOne) co_return;
  SceneObject* view = entry(selectedItemsView, anyOne->indexForSelectedOne);
  if (usable(view)) sparkle(game(), lightImage, view->position(), view, kViewSparkleLifetime);
  co_await tidy::wait(0.8f);
  setShown(entry(selectedItemsView, 1), false);
  SceneObject* choice = entry(selectingItems, anyOne->indexForSelectedOne);
  if (usable(choice)) sparkle(game(), lightImage, choice->position(), forStarImageEmpty, kStarSparkleLifetime);
  isStarsIns = false;
}

}  // namespace tidy
