#include "game/waste/decorations.h"

#include <array>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "platform/components.h"
#include "platform/game.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/common/room.h"

namespace tidy {

namespace {

// Decoration number k of a room and the step it moves the level to. The
// bathroom's step 21 is the hint of its second group, not a decoration.
struct DecorationStep {
  Room room;
  int k;
  int step;
};

constexpr std::array kDecorationSteps{
    // Bathroom: the basin's two groups.
    DecorationStep{Room::Bathroom, 1, 18}, DecorationStep{Room::Bathroom, 2, 19},
    DecorationStep{Room::Bathroom, 3, 20}, DecorationStep{Room::Bathroom, 4, 22},
    DecorationStep{Room::Bathroom, 5, 23},
    // Kitchen: the six items in the fridge.
    DecorationStep{Room::Kitchen, 1, 29}, DecorationStep{Room::Kitchen, 2, 30}, DecorationStep{Room::Kitchen, 3, 31},
    DecorationStep{Room::Kitchen, 4, 32}, DecorationStep{Room::Kitchen, 5, 33}, DecorationStep{Room::Kitchen, 6, 34},
    // Room: groups of 3 and 8.
    DecorationStep{Room::Room, 1, 20}, DecorationStep{Room::Room, 2, 21}, DecorationStep{Room::Room, 3, 22},
    DecorationStep{Room::Room, 4, 23}, DecorationStep{Room::Room, 5, 24}, DecorationStep{Room::Room, 6, 25},
    DecorationStep{Room::Room, 7, 26}, DecorationStep{Room::Room, 8, 27}, DecorationStep{Room::Room, 9, 28},
    DecorationStep{Room::Room, 10, 29}, DecorationStep{Room::Room, 11, 30},
};

}  // namespace

int Decorations::stepOf(Room room, int k) {
  for (const auto& row : kDecorationSteps)
    if (row.room == room && row.k == k) return row.step;
  return 0;
}

void Decorations::validate(SceneCheck& check) const {
  check.instance<UseCleaningItems>("the decorations' level");
  // The frame a decoration is drawn in does not say what it offers: a
  // picture inside it shown from the start does.
  bool offered = false;
  for (size_t k = 0; k < object().childCount(); ++k) {
    const SceneObject* child = object().child(k);
    const Image* picture = child->activeSelf() ? child->get<Image>() : nullptr;
    offered = offered || (picture && !picture->sprite.empty());
  }
  check.require(offered, "a decoration shows what it offers: none of its children shown from the start has an Image "
                         "with a \"sprite\"");
}

void Decorations::onCreated() {
  clean = game().instance<UseCleaningItems>();
  sound = game().instance<SoundControl1>();
}

void Decorations::onPointerDown(const PointerEvent& e) {
  if (!isSelect || !clean || !clean->isDecoration) return;
  UseCleaningItems& c = *clean;
  const int k = selectDecorationIndex;
  setShown(entry(c.decorationItems, k), true);
  setShown(entry(c.decorationSelectedItems, k), false);
  setShown(entry(c.hideDecorationItems, k), true);

  const Room room = storedRoom(game());
  if (const int step = stepOf(room, k)) {
    c.setStep(step);
    if (room == Room::Bathroom) {
      if (auto* handler = usable(c.dragImage) ? c.dragImage->get<DragHandler>() : nullptr) handler->isTouch = false;
      c.isAnim = false;
    }
  }

  if (SceneObject* item = entry(c.i, c.solutionsIndex); usable(item)) item->setPosition(e.position);
  c.isActive = true;  // the decoration's target takes the next press
  setShown(c.dragImage, true);
  isSelect = false;
  playEffect(game(), clip::PickUp);
  c.isDecoration = false;
  game().log("selectDecorationIndex : ", k);
}

}  // namespace tidy
