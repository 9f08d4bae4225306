// The kitchen's liquid sequences, in the order of their steps. Each begins
// with a wait, so the press that starts it has finished before it acts.
#include "level/use_cleaning_items.h"
#include "liquid/down_liquid.h"
#include "platform/game.h"
#include "tools/drag_handler.h"
#include "tools/entries.h"

namespace tidy {

namespace {

void starOn(UseCleaningItems& u, int step) { setParam(entry(u.stars, step), "Star", 1); }

}  // namespace

// Step 8, three targets: the green bottle.
Routine DownLiquid::LiquidKitchenGreen() {
  UseCleaningItems& u = *clean;
  co_await wait(0.9);
  liquidMark(Mark::Bottle, Record::UpToTarget, 3);
  co_await wait(0.5);
  setLiquidParam(0, "LiquidBottle", 2);
  landing();
  co_await wait(1.0);
  reArm();
  game().log("CountForLiquid : ", u.countForLiquid);
  if (!gate(3)) co_return;
  co_await wait(0.5);
  co_await clockInterlude();
  u.isAnim = false;
  setShown(u.clockPanel, false);
  u.setStep(9);
  setCountdown(45);
  armTool(u.starIndexChange, 9);
  u.BasinBrushIn();
  hideMarkers({0, 1, 2});
  setBarMaximum(15);
  u.countForLiquid = 0;
  u.isActive = true;
  game().log("Clock.........");
}

// Step 10, eight targets: the water spray over the worktops.
Routine DownLiquid::KitchenLiquidWaterSpray() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(2, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::UpToTarget, 8);
  landing();
  reArm();
  co_await wait(0.2);
  if (!gate(8)) co_return;
  co_await wait(0.2);
  co_await clockInterlude();
  u.isAnim = false;
  setShown(u.clockPanel, false);
  u.setStep(11);
  setCountdown(120);
  setBarMaximum(40);
  u.BasinBrushIn();
  u.countForLiquid = 0;
  hideMarkers({3, 4, 5, 6, 7, 8, 16, 17});
  u.isActive = true;
  game().log("Clock.........");
}

// Step 14, two targets: the sink.
Routine DownLiquid::KitchenLiquidSinkSpray() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(3, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::UpToTarget, 2);
  landing();
  reArm();
  co_await wait(0.2);
  if (!gate(2)) co_return;
  co_await wait(0.8);
  u.isAnim = false;
  u.setStep(15);
  setCountdown(15);
  setBarMaximum(10);
  u.BasinBrushIn();
  u.countForLiquid = 0;
  u.isActive = true;
  game().log("Clock.........");
}

// Step 16, two targets: the gas stove's top. The new step gets its star but
// no hint.
Routine DownLiquid::KitchenLiquidGasSpray() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(3, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::UpToTarget, 2);
  landing();
  reArm();
  co_await wait(0.2);
  if (!gate(2)) co_return;
  setShown(entry(u.gasItems, 1), true);
  co_await wait(0.8);
  u.isAnim = false;
  u.setStep(17);
  setCountdown(30);
  setBarMaximum(10);
  starOn(u, 17);
  u.countForLiquid = 0;
  u.isActive = true;
  hideMarkers({23, 24});
  game().log("Clock.........");
}

// Step 18, two targets: the gas stove's burners. It hands over in the
// gate's own step.
Routine DownLiquid::KitchenLiquidGasSpray2() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(3, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::UpToTarget, 2);
  landing();
  reArm();
  co_await wait(0.2);
  if (!gate(2)) co_return;
  setShown(entry(u.gasItems, 1), true);
  u.isAnim = false;
  u.setStep(19);
  setCountdown(15);
  armTool(u.gas, 19);
  setBarMaximum(5);
  starOn(u, 19);
  u.countForLiquid = 0;
  u.isActive = true;
  hideMarkers({27, 28});
  game().log("Clock.........");
}

// Steps 21 and 23, one target each: outside and inside the microwave.
Routine DownLiquid::MicroWaveSpray() { return microwaveSpray(22, 30); }
Routine DownLiquid::MicroWaveSpray2() { return microwaveSpray(24, 32); }

// Nothing counts here, and the controller's isActive stays false from the
// press: the microwave's door button opens the next liquid step itself.
Routine DownLiquid::microwaveSpray(int next, int marker) {
  UseCleaningItems& u = *clean;
  co_await wait(0.2);
  setLiquidParam(4, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::FirstSlot);
  co_await wait(0.5);
  setShown(entry(u.i, step()), false);
  co_await wait(0.2);
  u.setStep(next);
  setCountdown(15);
  setBarMaximum(5);
  setShown(entry(u.gasItems, 4), true);
  starOn(u, next);
  hideMarkers({marker});
}

// Step 26, two targets: inside the fridge, with the fridge's own mark. It
// hands over in the gate's own step.
Routine DownLiquid::KitchenLiquidFreezSpray() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(2, "LiquidWater", 2);
  liquidMark(Mark::Fridge, Record::UpToTarget, 2);
  landing();
  reArm();
  co_await wait(0.2);
  if (!gate(2)) co_return;
  u.isAnim = false;
  u.setStep(27);
  setCountdown(30);
  setBarMaximum(10);
  starOn(u, 27);
  u.countForLiquid = 0;
  u.isActive = true;
  hideMarkers({35, 36});
  setShown(entry(u.gasItems, 7), true);
  game().log("Clock.........");
}

}  // namespace tidy
