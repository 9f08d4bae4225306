// A piece of litter's pick and its free dragging, and the tap target that
// only logs.
#include "game/waste/waste.h"

#include <string>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "platform/game.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/waste/dustbin.h"

namespace tidy {

namespace {

constexpr int kFirstLotLastStep = 6;
constexpr int kSecondLotFirstStep = 16;

}  // namespace

void Waste::validate(SceneCheck& check) const {
  check.require(index >= 1, "index is " + std::to_string(index) + "; a piece stands for a step, from 1");
  check.instance<UseCleaningItems>("the step a pick moves to");
  check.instance<Dustbin>("the dustbin the first lot is thrown into");
}

void Waste::onCreated() {
  Game& g = game();
  clean = g.instance<UseCleaningItems>();
  dustbin = firstLotDustbin();
  drag = g.instance<DragHandler>();
  sound = g.instance<SoundControl1>();
}

// One piece in the hand at a time: a pick clears the level's isWaste and
// only a throw raises it again.
void Waste::onPointerDown(const PointerEvent& e) {
  if (!isWaste || !clean || !clean->isWaste) return;
  if (clean->solutionsIndex <= kFirstLotLastStep) pickFirstLot(e);
  if (clean->solutionsIndex >= kSecondLotFirstStep) pickSecondLot(e);
}

void Waste::onDragBegin(const PointerEvent&) {
  itemBeingDragged = &object();
  startPos = object().position();
  startParent = object().parent();
}

void Waste::onDrag(const PointerEvent& e) { object().setPosition(e.position); }

void Waste::onDragEnd(const PointerEvent&) {
  itemBeingDragged = nullptr;
  if (object().parent() == startParent) return;
  object().setPosition(startPos);
  game().log("Down");
}

void Waste::pickFirstLot(const PointerEvent& e) {
  if (!dustbin) return;  // nowhere to throw it: it stays on the floor
  UseCleaningItems& u = *clean;
  u.setStep(index);
  setShown(u.dragImage, true);
  game().log("Waste : ", object().name());
  dustbin->dustIndex = index;
  takeIntoHand(e);
  dustbin->isDustBin = true;
  u.isWaste = false;
  playEffect(game(), clip::PickUp);
  object().setActive(false);
}

// The curtains go into the dustbin that comes with them.
void Waste::pickSecondLot(const PointerEvent& e) {
  UseCleaningItems& u = *clean;
  SceneObject* curtains = entry(u._curtains, 1);
  Dustbin* bin = usable(curtains) ? curtains->getInChildren<Dustbin>() : nullptr;
  if (!bin) return;  // nowhere to throw it: it stays on the floor
  u.setStep(index);
  game().log("Waste : ", object().name());
  bin->dustIndex = index;
  setShown(u.dragImage, true);
  takeIntoHand(e);
  bin->isDustBin = true;
  playEffect(game(), clip::PickUp);
  u.isWaste = false;
  object().setActive(false);
}

void Waste::takeIntoHand(const PointerEvent& e) {
  if (SceneObject* picture = entry(clean->i, clean->solutionsIndex); usable(picture)) {
    picture->setActive(true);
    picture->setPosition(e.position);
  }
  isWaste = false;
}

// The scene's dustbin. Where the curtains bring a dustbin of their own, it
// is hidden until the first lot is done, so wherever it stands in the scene
// it is passed over; a scene whose only dustbin is the curtains' uses it for
// both lots.
Dustbin* Waste::firstLotDustbin() const {
  const SceneObject* curtains = clean ? entry(clean->_curtains, 1) : nullptr;
  Dustbin* found = nullptr;
  game().forEachObject([&](SceneObject& o) {
    if (Dustbin* bin = o.get<Dustbin>(); bin && !(curtains && (&o == curtains || o.isDescendantOf(*curtains))))
      found = bin;
    return found == nullptr;
  });
  return found ? found : game().instance<Dustbin>();
}

void WasteDown::onPointerDown(const PointerEvent&) { game().log("WasteDown : ", object().name()); }

}  // namespace tidy
