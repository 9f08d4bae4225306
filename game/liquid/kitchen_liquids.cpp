// The kitchen's liquid sequences, in the order of their steps. Each begins
// with a wait (the openings too), so the press that starts it has finished
// before it acts.
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/common/entries.h"

namespace tidy {

namespace {

using U = UseCleaningItems;

}  // namespace

// Step 8, three targets: the green bottle.
Routine DownLiquid::LiquidKitchenGreen() {
  co_await bottleLanding(3);
  if (!gate(3)) co_return;
  co_await wait(0.5);
  co_await clockInterlude();
  handOver({.step = 9, .countdown = 45, .barMaximum = 15, .tool = &U::starIndexChange, .markers = {0, 1, 2}});
}

// Step 10, eight targets: the water spray over the worktops.
Routine DownLiquid::KitchenLiquidWaterSpray() {
  co_await sprayLanding(2, Mark::Spray, Record::UpToTarget, 8);
  if (!gate(8)) co_return;
  co_await wait(0.2);
  co_await clockInterlude();
  handOver({.step = 11, .countdown = 120, .barMaximum = 40, .markers = {3, 4, 5, 6, 7, 8, 16, 17}});
}

// Step 14, two targets: the sink.
Routine DownLiquid::KitchenLiquidSinkSpray() {
  co_await sprayLanding(3, Mark::Spray, Record::UpToTarget, 2);
  if (!gate(2)) co_return;
  co_await wait(0.8);
  handOver({.step = 15, .countdown = 15, .barMaximum = 10});
}

// Step 16, two targets: the gas stove's top. The new step gets its star but
// no hint.
Routine DownLiquid::KitchenLiquidGasSpray() {
  co_await sprayLanding(3, Mark::Spray, Record::UpToTarget, 2);
  if (!gate(2)) co_return;
  setShown(entry(clean->gasItems, 1), true);
  co_await wait(0.8);
  handOver({.step = 17, .countdown = 30, .barMaximum = 10, .markers = {23, 24}, .hint = Hint::Star});
}

// Step 18, two targets: the gas stove's burners. It hands over in the
// gate's own step.
Routine DownLiquid::KitchenLiquidGasSpray2() {
  co_await sprayLanding(3, Mark::Spray, Record::UpToTarget, 2);
  if (!gate(2)) co_return;
  setShown(entry(clean->gasItems, 1), true);
  handOver({.step = 19, .countdown = 15, .barMaximum = 5, .tool = &U::gas, .markers = {27, 28}, .hint = Hint::Star});
}

// Steps 21 and 23, one target each: outside and inside the microwave.
Routine DownLiquid::MicroWaveSpray() { return microwaveSpray(22, 30); }
Routine DownLiquid::MicroWaveSpray2() { return microwaveSpray(24, 32); }

// Nothing counts here, isAnim stays as it is, and the controller's isActive
// stays false from the press: the microwave's door button opens the next
// liquid step itself.
Routine DownLiquid::microwaveSpray(int next, int marker) {
  co_await sprayOnce(4, liquid::Spray);
  co_await wait(0.2);
  setShown(entry(clean->gasItems, 4), true);
  nextStep({.step = next, .countdown = 15, .barMaximum = 5, .markers = {marker}, .hint = Hint::Star});
}

// Step 26, two targets: inside the fridge, with the fridge's own mark. It
// hands over in the gate's own step.
Routine DownLiquid::KitchenLiquidFreezSpray() {
  co_await sprayLanding(2, Mark::Fridge, Record::UpToTarget, 2);
  if (!gate(2)) co_return;
  setShown(entry(clean->gasItems, 7), true);
  handOver({.step = 27, .countdown = 30, .barMaximum = 10, .markers = {35, 36}, .hint = Hint::Star});
}

}  // namespace tidy
