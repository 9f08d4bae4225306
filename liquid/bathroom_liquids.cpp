// The bathroom's liquid sequences, in the order of their steps. Each begins
// with a wait, so the press that starts it has finished before it acts.
#include "level/use_cleaning_items.h"
#include "liquid/down_liquid.h"
#include "pacing/travel2.h"
#include "platform/game.h"
#include "tools/drag_handler.h"
#include "tools/entries.h"

namespace tidy {

namespace {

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
  co_await wait(0.9);
  liquidMark(Mark::Bottle, Record::UpToTarget, 2);
  co_await wait(0.5);
  setLiquidParam(0, "LiquidBottle", 2);
  landing();
  co_await wait(1.0);
  reArm();
  game().log("CountForLiquid : ", u.countForLiquid);
  if (!gate(2)) co_return;
  showSolution(u, step());
  co_await wait(0.5);
  co_await clockInterlude();
  u.isAnim = false;
  releaseTool(u.brushIndexChange);
  setShown(u.clockPanel, false);
  armTool(u.brushIndexChange, 3);
  u.setStep(3);
  setCountdown(30);
  setBrushPicture(u, 3);
  u.BrushIn();
  hideMarkers({1, 2});
  setBarMaximum(10);
  u.countForLiquid = 0;
  u.isActive = true;
  game().log("Clock.........");
}

// Step 4, one target: the pink bottle. Its hand-over leaves isAnim, the
// hints and the controller's isActive as they are.
Routine DownLiquid::LiquidOpenPink() {
  UseCleaningItems& u = *clean;
  co_await wait(0.2);
  liquidMark(Mark::Spray, Record::FirstSlot);
  co_await wait(0.9);
  showSolution(u, step());
  setShown(entry(u.i, step()), false);
  co_await wait(0.2);
  co_await clockInterlude();
  setShown(u.clockPanel, false);
  u.setStep(5);
  setCountdown(15);
  setBarMaximum(5);
  setShown(childOf(entry(u.displaySolutions, 5), 0), true);
  hideMarkers({3});
  setBrushPicture(u, 5);
}

// Step 6, two targets: the water spray.
Routine DownLiquid::LiquidWaterSpray() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(2, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::UpToTarget, 2);
  landing();
  reArm();
  co_await wait(0.2);
  if (!gate(2)) co_return;
  showSolution(u, step());
  co_await wait(0.2);
  co_await clockInterlude();
  u.isAnim = false;
  releaseTool(u.brushIndexChange);
  setShown(u.clockPanel, false);
  armTool(u.brushIndexChange, 7);
  u.setStep(7);
  setCountdown(30);
  setBarMaximum(10);
  setBrushPicture(u, 7);
  u.BrushIn();
  u.countForLiquid = 0;
  u.isActive = true;
  game().log("Clock.........");
}

// Step 9, one target: the mirror spray.
Routine DownLiquid::MirrorSpray() {
  UseCleaningItems& u = *clean;
  co_await wait(0.2);
  setLiquidParam(2, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::FirstSlot);
  co_await wait(0.5);
  setShown(entry(u.i, step()), false);
  co_await wait(0.8);
  u.setStep(10);
  setCountdown(15);
  setBarMaximum(5);
  u.BasinBrushIn();
  u.isAnim = false;
  hideMarkers({8});
}

// Step 11, two targets: pink liquid into the basin. It leaves
// countForLiquid at 2 and the controller's isActive false; no later
// bathroom step counts landings.
Routine DownLiquid::LiquidBasinPink() {
  UseCleaningItems& u = *clean;
  co_await wait(0.2);
  setLiquidParam(1, "LiquidBottlePink", 2);
  liquidMark(Mark::Spray, Record::UpToTarget, 2);
  landing();
  co_await wait(0.4);
  reArm();
  if (!gate(2)) co_return;
  co_await wait(0.2);
  co_await clockInterlude();
  u.isAnim = false;
  setShown(u.clockPanel, false);
  u.setStep(12);
  setCountdown(30);
  setBarMaximum(10);
  u.BasinBrushIn();
  hideMarkers({10, 11});
}

// Step 13, one target: the pink spray.
Routine DownLiquid::BasinPinkSpray() {
  UseCleaningItems& u = *clean;
  co_await wait(0.2);
  setLiquidParam(1, "LiquidBottlePink", 2);
  liquidMark(Mark::Spray, Record::FirstSlot);
  co_await wait(0.5);
  setShown(entry(u.i, step()), false);
  co_await wait(0.8);
  u.setStep(14);
  setCountdown(15);
  setBarMaximum(5);
  u.BasinBrushIn();
  u.isAnim = false;
  hideMarkers({14});
}

// Step 15, one target: green liquid into the zoomed basin.
Routine DownLiquid::BasinZoom() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(3, "BasinLiquidGreen", 2);
  setLiquidParam(4, "BasinLiquid", 1);
  co_await wait(0.5);
  setLiquidParam(4, "BasinLiquid", 2);
  setShown(u.applyLiquid, false);
  u.setStep(16);
  setCountdown(15);
  setBarMaximum(15);
  u.isActive = true;
  u.isAnim = false;
  hideMarkers({16});
  u.BasinBrushIn();
}

// Step 24, one target: the bath liquid.
Routine DownLiquid::BathTub() {
  UseCleaningItems& u = *clean;
  co_await wait(1.0);
  setShown(u.applyBathLiquid, false);
  co_await wait(0.2);
  setBarMaximum(15);
  u.setStep(25);
  setCountdown(15);
  u.isAnim = false;
  u.BasinBrushIn();
}

// Step 27, one target: the picture's liquid.
Routine DownLiquid::ImageDelay() {
  UseCleaningItems& u = *clean;
  co_await wait(1.0);
  setShown(u.applyLiquidImage, false);
  u.setStep(28);
  setCountdown(15);
  setBarMaximum(15);
  u.isAnim = false;
  u.BasinBrushIn();
  hideMarkers({22});
}

// Step 29, one target: the water spray on the picture.
Routine DownLiquid::WaterSprayImage() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(2, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::FirstSlotIfFirstTarget);
  co_await wait(0.3);
  setShown(entry(u.i, step()), false);
  u.setStep(30);
  setCountdown(15);
  setBarMaximum(5);
  u.isAnim = false;
  u.isActive = true;
  u.BasinBrushIn();
  hideMarkers({24});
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
