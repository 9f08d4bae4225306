// The bathroom's liquid sequences, in the order of their steps. Each begins
// with a wait (the openings too), so the press that starts it has finished
// before it acts.
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/travel2.h"
#include "platform/game.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"

namespace tidy {

namespace {

using U = UseCleaningItems;

// The brush handle stops turning the first steps' hint off every frame.
void releaseTool(SceneObject* tool) {
  if (usable(tool))
    if (auto* handler = tool->get<DragHandler>()) handler->isTouch = false;
}

void showSolution(UseCleaningItems& u, int step) {
  SceneObject* solution = entry(u.displaySolutions, step);
  setShown(solution, true);
  setShown(childOf(solution, 0), false);
}

void setBrushPicture(UseCleaningItems& u, int k) {
  if (u.brushImage && k >= 0 && static_cast<size_t>(k) < u.sprite.size()) u.brushImage->sprite = u.sprite[k];
}

}  // namespace

// Step 2, two targets: the green bottle.
Routine DownLiquid::LiquidOpenGreen() {
  UseCleaningItems& u = *clean;
  co_await bottleLanding(2);
  if (!gate(2)) co_return;
  showSolution(u, step());
  co_await wait(0.5);
  co_await clockInterlude();
  releaseTool(u.brushIndexChange);
  setBrushPicture(u, 3);
  handOver({.step = 3, .countdown = 30, .barMaximum = 10, .tool = &U::brushIndexChange, .markers = {1, 2},
            .hint = Hint::Brush});
}

// Step 4, one target: the pink bottle. Nothing counts, and its hand-over
// leaves isAnim, the highlight and the controller's isActive as they are.
Routine DownLiquid::LiquidOpenPink() {
  UseCleaningItems& u = *clean;
  co_await wait(0.2);
  liquidMark(Mark::Spray, Record::FirstSlot);
  co_await wait(0.9);
  showSolution(u, step());
  setShown(entry(u.i, step()), false);
  co_await wait(0.2);
  co_await clockInterlude();
  nextStep({.step = 5, .countdown = 15, .barMaximum = 5, .markers = {3}, .hint = Hint::None});
  setShown(childOf(entry(u.displaySolutions, 5), 0), true);
  setBrushPicture(u, 5);
}

// Step 6, two targets: the water spray.
Routine DownLiquid::LiquidWaterSpray() {
  UseCleaningItems& u = *clean;
  co_await sprayLanding(2, Mark::Spray, Record::UpToTarget, 2);
  if (!gate(2)) co_return;
  showSolution(u, step());
  co_await wait(0.2);
  co_await clockInterlude();
  releaseTool(u.brushIndexChange);
  setBrushPicture(u, 7);
  handOver({.step = 7, .countdown = 30, .barMaximum = 10, .tool = &U::brushIndexChange, .hint = Hint::Brush});
}

// Step 9, one target: the mirror spray.
Routine DownLiquid::MirrorSpray() {
  co_await sprayOnce(2, liquid::Spray);
  co_await wait(0.8);
  nextStep({.step = 10, .countdown = 15, .barMaximum = 5, .markers = {8}});
  clean->isAnim = false;
}

// Step 11, two targets: pink liquid into the basin, re-armed 0.4 s after
// its landing. It leaves countForLiquid at 2 and the controller's isActive
// false; no later bathroom step counts landings.
Routine DownLiquid::LiquidBasinPink() {
  co_await wait(0.2);
  setLiquidParam(1, liquid::PinkBottle, liquid::Landed);
  liquidMark(Mark::Spray, Record::UpToTarget, 2);
  landing();
  co_await wait(0.4);
  reArm();
  if (!gate(2)) co_return;
  co_await wait(0.2);
  co_await clockInterlude();
  clean->isAnim = false;
  nextStep({.step = 12, .countdown = 30, .barMaximum = 10, .markers = {10, 11}});
}

// Step 13, one target: the pink spray.
Routine DownLiquid::BasinPinkSpray() {
  co_await sprayOnce(1, liquid::PinkBottle);
  co_await wait(0.8);
  nextStep({.step = 14, .countdown = 15, .barMaximum = 5, .markers = {14}});
  clean->isAnim = false;
}

// Step 15, one target: green liquid into the zoomed basin.
Routine DownLiquid::BasinZoom() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(3, liquid::BasinGreen, liquid::Landed);
  setLiquidParam(4, liquid::Basin, liquid::Poured);
  co_await wait(0.5);
  setLiquidParam(4, liquid::Basin, liquid::Landed);
  setShown(u.applyLiquid, false);
  nextStep({.step = 16, .countdown = 15, .barMaximum = 15, .markers = {16}});
  u.isActive = true;
  u.isAnim = false;
}

// Step 24, one target: the bath liquid.
Routine DownLiquid::BathTub() {
  co_await wait(1.0);
  setShown(clean->applyBathLiquid, false);
  co_await wait(0.2);
  nextStep({.step = 25, .countdown = 15, .barMaximum = 15});
  clean->isAnim = false;
}

// Step 27, one target: the picture's liquid.
Routine DownLiquid::ImageDelay() {
  co_await wait(1.0);
  setShown(clean->applyLiquidImage, false);
  nextStep({.step = 28, .countdown = 15, .barMaximum = 15, .markers = {22}});
  clean->isAnim = false;
}

// Step 29, one target: the water spray on the picture, recorded only from
// the first target.
Routine DownLiquid::WaterSprayImage() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(2, liquid::Spray, liquid::Landed);
  liquidMark(Mark::Spray, Record::FirstSlotIfFirstTarget);
  co_await wait(0.3);
  setShown(entry(u.i, step()), false);
  nextStep({.step = 30, .countdown = 15, .barMaximum = 5, .markers = {24}});
  u.isAnim = false;
  u.isActive = true;
}

// Step 31: the picture is finished. The choice comes back and the guide
// walks in again; the step stays at 31 for them to take over.
Routine DownLiquid::ImageComplete() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setShown(entry(u.selectedItemsView, 2), false);
  u.hideChoices();
  u.guideReset(8, true);
  ++u.selectAnyOneCounter;
  hideMarkers({26});
}

}  // namespace tidy
