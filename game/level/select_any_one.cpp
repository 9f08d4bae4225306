#include "game/level/select_any_one.h"

#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "platform/game.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {

namespace {

constexpr float kHintDelay = 0.5f;
constexpr float kWaterDelay = 1.0f;

void setCountdown(Game& game, float seconds) {
  if (auto* timer = game.instance<TimerClass>()) timer->gameTimer = seconds;
}

void setBarMaximum(TotalHealth* total, float maximum) {
  if (total && total->totalBar) total->totalBar->setMaximum(maximum);
}

}  // namespace

void SelectAnyOne::validate(SceneCheck& check) const {
  check.instance<UseCleaningItems>("the fixture choice's level");
  check.instance<TotalHealth>("the total progress bar of the chosen fixture");
}

void SelectAnyOne::onCreated() {
  clean = game().instance<UseCleaningItems>();
  totalHealth = game().instance<TotalHealth>();
}

void SelectAnyOne::onPointerDown(const PointerEvent&) {
  game().log("000000000000 : ", object().name());
  if (!isSelectAnyOne || !clean || !clean->isSelect) return;
  UseCleaningItems& c = *clean;
  const int k = indexForSelectedOne;
  setShown(entry(c.selectedItemsView, k), true);
  setShown(entry(c.dirtyItems, k), false);

  const Room m = room();
  if (m == Room::Bathroom) {
    switch (k) {
      case 1:  // the basin: its water button comes first
        c.basinTapOnIndex = 1;
        setShown(entry(c.cleanItems, 1), true);
        start(BasinDelay(k));
        break;
      case 2:  // the picture
        c.setStep(26);
        setCountdown(game(), 15);
        setBarMaximum(totalHealth, 5);
        start(ImageDelay());
        break;
      case 3:  // the bathtub
        c.basinTapOnIndex = 1;
        c.setStep(24);
        start(BathTubDelay());
        break;
      default:
        break;
    }
  } else if (m == Room::Kitchen) {
    constexpr int kFirstStep[] = {0, 14, 16, 21};  // sink, gas stove, microwave
    if (k >= 1 && k <= 3) {
      c.setStep(kFirstStep[k]);
      if (k == 1) {
        setShown(entry(c.btn, 20), false);
        setShown(entry(c.btn, 21), false);
      }
      start(SinkDelay());
      game().log("   ", k);
    }
  }

  // The choice is closed until the guide reopens it; its arrows go with it,
  // so that none points at another fixture while this one is cleaned.
  isSelectAnyOne = false;
  c.isSelect = false;
  for (SceneObject* item : c.selectingItems) setShown(childOf(item, 0), false);
}

// Only for a chosen basin, and once: the button left on screen must not send
// the level back to step 8.
void SelectAnyOne::ButtonClick() {
  if (waterOpened_ || isSelectAnyOne || !clean) return;
  waterOpened_ = true;
  setShown(clean->arrow4Basin, false);
  setShown(waterFlow, false);
  if (Animator* a = entry(clean->anim, 5); a && a->object().alive()) a->setTrigger(basinWater::kDrain);
  start(ButtonClickWait());
  isBtn = false;  // a BasinDelay still waiting leaves the arrow hidden
}

Routine SelectAnyOne::BasinDelay(int) {
  co_await wait(kHintDelay);
  if (!isBtn) co_return;
  setShown(clean->arrow4Basin, true);
  isBtn = false;
}

Routine SelectAnyOne::ImageDelay() {
  co_await wait(kHintDelay);
  showFirstHint();
}

Routine SelectAnyOne::BathTubDelay() {
  co_await wait(kHintDelay);
  showFirstHint();
}

Routine SelectAnyOne::SinkDelay() {
  co_await wait(kHintDelay);
  showFirstHint();
}

// The basin's first step: scrubbing it, with its own countdown and bar.
Routine SelectAnyOne::ButtonClickWait() {
  co_await wait(kWaterDelay);
  UseCleaningItems& c = *clean;
  c.setStep(8);
  setCountdown(game(), 30);
  if (auto* brush = usable(c.brushIndexChange) ? c.brushIndexChange->get<DragHandler>() : nullptr)
    brush->isTouch = false;
  setBarMaximum(totalHealth, 10);
  showFirstHint();
}

Room SelectAnyOne::room() const { return storedRoom(game()); }

void SelectAnyOne::showFirstHint() {
  clean->isAnim = false;
  clean->BasinBrushIn();
}

}  // namespace tidy
