#include "game/waste/decorations.h"

#include <array>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "platform/game.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"

namespace tidy {

namespace {

// Decoration number k of a room and the step it moves the level to. The
// bathroom's step 21 is the hint of its second group, not a decoration.
struct DecorationStep {
  int mode;
  int k;
  int step;
};

constexpr std::array kDecorationSteps{
    // Bathroom: the basin's two groups.
    DecorationStep{1, 1, 18}, DecorationStep{1, 2, 19}, DecorationStep{1, 3, 20}, DecorationStep{1, 4, 22},
    DecorationStep{1, 5, 23},
    // Kitchen: the six items in the fridge.
    DecorationStep{2, 1, 29}, DecorationStep{2, 2, 30}, DecorationStep{2, 3, 31}, DecorationStep{2, 4, 32},
    DecorationStep{2, 5, 33}, DecorationStep{2, 6, 34},
    // Room: groups of 3 and 8.
    DecorationStep{3, 1, 20}, DecorationStep{3, 2, 21}, DecorationStep{3, 3, 22}, DecorationStep{3, 4, 23},
    DecorationStep{3, 5, 24}, DecorationStep{3, 6, 25}, DecorationStep{3, 7, 26}, DecorationStep{3, 8, 27},
    DecorationStep{3, 9, 28}, DecorationStep{3, 10, 29}, DecorationStep{3, 11, 30},
};

}  // namespace

int Decorations::stepOf(int mode, int k) {
  for (const auto& row : kDecorationSteps)
    if (row.mode == mode && row.k == k) return row.step;
  return 0;
}

void Decorations::validate(SceneCheck& check) const {
  check.instance<UseCleaningItems>("the decorations' level");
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

  const int mode = game().prefs().getInt("index");
  if (const int step = stepOf(mode, k)) {
    c.setStep(step);
    if (mode == 1) {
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
