// The room's liquid sequences, in the order of their steps. Each begins with
// a wait, so the press that starts it has finished before it acts. Every
// one counts its landings and hands over with the controller's isActive up.
#include "level/use_cleaning_items.h"
#include "liquid/down_liquid.h"
#include "platform/game.h"
#include "tools/drag_handler.h"
#include "tools/entries.h"

namespace tidy {

// Step 9, two targets: the green bottle.
Routine DownLiquid::LiquidRoomGreen() {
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
  co_await wait(0.5);
  co_await clockInterlude();
  u.isAnim = false;
  setShown(u.clockPanel, false);
  u.setStep(10);
  setCountdown(30);
  armTool(u.starIndexChange, 10);
  u.BasinBrushIn();
  hideMarkers({0, 1});
  setBarMaximum(10);
  u.countForLiquid = 0;
  u.isActive = true;
  game().log("Clock.........");
}

// Step 11, five targets: the water spray.
Routine DownLiquid::RoomLiquidWaterSpray() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(2, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::UpToTarget, 5);
  landing();
  reArm();
  co_await wait(0.2);
  if (!gate(5)) co_return;
  co_await wait(0.2);
  co_await clockInterlude();
  u.isAnim = false;
  setShown(u.clockPanel, false);
  u.setStep(12);
  setCountdown(75);
  setBarMaximum(25);
  u.BasinBrushIn();
  u.countForLiquid = 0;
  hideMarkers({3, 4, 5, 6, 2});
  u.isActive = true;
  game().log("Clock.........");
}

// Step 13, two targets: the spray.
Routine DownLiquid::RoomLiquidSpray() {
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
  u.setStep(14);
  setCountdown(30);
  setBarMaximum(10);
  u.BasinBrushIn();
  u.countForLiquid = 0;
  u.isActive = true;
  game().log("Clock.........");
}

// Step 15, one target: the second spray. Its re-arm is closed again by its
// own gate 0.2 s later.
Routine DownLiquid::RoomLiquidSpray2() {
  UseCleaningItems& u = *clean;
  co_await wait(0.5);
  setLiquidParam(3, "LiquidWater", 2);
  liquidMark(Mark::Spray, Record::FirstSlotIfFirstTarget);
  landing();
  reArm();
  co_await wait(0.2);
  if (!gate(1)) co_return;
  co_await wait(0.8);
  u.isAnim = false;
  u.setStep(16);
  setCountdown(15);
  setBarMaximum(5);
  u.BasinBrushIn();
  u.countForLiquid = 0;
  u.isActive = true;
  hideMarkers({16});
  game().log("Clock.........");
}

}  // namespace tidy
