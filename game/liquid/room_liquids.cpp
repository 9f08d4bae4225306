// The room's liquid sequences, in the order of their steps. Each begins with
// a wait (the openings too), so the press that starts it has finished before
// it acts. Every one counts its landings and hands over with the
// controller's isActive up.
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"

namespace tidy {

namespace {

using U = UseCleaningItems;

}  // namespace

// Step 9, two targets: the green bottle.
Routine DownLiquid::LiquidRoomGreen() {
  co_await bottleLanding(2);
  if (!gate(2)) co_return;
  co_await wait(0.5);
  co_await clockInterlude();
  handOver({.step = 10, .countdown = 30, .barMaximum = 10, .tool = &U::starIndexChange, .markers = {0, 1}});
}

// Step 11, five targets: the water spray.
Routine DownLiquid::RoomLiquidWaterSpray() {
  co_await sprayLanding(2, Mark::Spray, Record::UpToTarget, 5);
  if (!gate(5)) co_return;
  co_await wait(0.2);
  co_await clockInterlude();
  handOver({.step = 12, .countdown = 75, .barMaximum = 25, .markers = {3, 4, 5, 6, 2}});
}

// Step 13, two targets: the spray.
Routine DownLiquid::RoomLiquidSpray() {
  co_await sprayLanding(3, Mark::Spray, Record::UpToTarget, 2);
  if (!gate(2)) co_return;
  co_await wait(0.8);
  handOver({.step = 14, .countdown = 30, .barMaximum = 10});
}

// Step 15, one target: the second spray, recorded only from the first
// target. Its re-arm is closed again by its own gate 0.2 s later.
Routine DownLiquid::RoomLiquidSpray2() {
  co_await sprayLanding(3, Mark::Spray, Record::FirstSlotIfFirstTarget);
  if (!gate(1)) co_return;
  co_await wait(0.8);
  handOver({.step = 16, .countdown = 15, .barMaximum = 5, .markers = {16}});
}

}  // namespace tidy
