// Blocks many sequences share: handing the level back to the guide
// character, and hiding and reopening the fixture choice.
#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/game.h"
#include "game/common/entries.h"

namespace tidy {

// The guide reset: the guide walks in again and, with `enterAgain`, starts
// over in its entering phase at stage `index`.
void UseCleaningItems::guideReset(int index, bool enterAgain) {
  guideRepeat();
  guidePlace();
  guideWalkIn();
  if (!travel) return;
  if (enterAgain) travel->Inde = 1;
  if (index >= 0) travel->index = index;
}

void UseCleaningItems::guideRepeat() {
  if (travel) travel->AnimForRepeat();
}

// The guide goes back to where it first stood. Only the guide moves: the
// owner of the sequence (a surface, the dustbin, a liquid target, this
// controller) keeps its place on screen.
void UseCleaningItems::guidePlace() {
  if (!travel) return;
  if (!travel->spawnPoints.empty()) travel->object().setPosition(travel->spawnPoints[0]);
  travel->currentPosition = 0;
  travel->currentPosRight = 0;
}

void UseCleaningItems::guideWalkIn() {
  setParam(charater, guideWalk::In);
  if (!travel) return;
  travel->walking = true;
  travel->isStop = true;
  travel->isSound = true;
  travel->isSoundOne = true;
}

void UseCleaningItems::guideShortCall() {
  guideRepeat();
  guidePlace();
  setParam(charater, guideWalk::In);
}

// Closes the choice; `isSelect` is up again for when the guide reopens it.
void UseCleaningItems::hideChoices() {
  isSelect = true;
  for (SceneObject* item : selectingItems) {
    if (!usable(item)) continue;
    item->setActive(false);
    setShown(item->child(0), false);
    game().log(" ", item->name());
  }
}

// Reopens the choice with the fixtures not chosen yet.
void UseCleaningItems::showRemainingChoices() {
  for (SceneObject* item : selectingItems) {
    SelectAnyOne* choice = usable(item) ? item->get<SelectAnyOne>() : nullptr;
    if (!choice || !choice->isSelectAnyOne) continue;
    item->setActive(true);
    setShown(item->child(0), true);
    game().log(" ", item->name());
  }
}

}  // namespace tidy
