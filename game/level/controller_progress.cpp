// Around every step: its hint and star on when it begins and off when the
// player takes its tool, the phase-1 waste, and the total progress panel and
// countdown of a scrub step.
#include "game/level/scrub_steps.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "platform/game.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {

namespace {

// The bathroom's basin decorations (steps 17 to 23) have a hint but no star.
bool basinDecorationStep(int step) { return step >= 17 && step <= 23; }

}  // namespace

void UseCleaningItems::BrushIn() {
  const Room m = room();
  game().log(" : ", storedMode(game()));
  if (m == Room::Bathroom) {
    setParam(entry(anim, 0), hint::On);
    setParam(entry(stars, 0), star::Show);
    if (drag) drag->isSound = true;
  } else if ((m == Room::Kitchen || m == Room::Room) && solutionsIndex == 1) {
    setParam(entry(anim, 0), tub::On);
    setParam(entry(anim, 5), tub::On);
    start(wait());
  }
}

void UseCleaningItems::BrushOut() {
  if (!isAnim) return;
  if (room() != Room::Bathroom) return;
  setParam(entry(anim, 0), hint::Off);
  if (solutionsIndex >= 9) setParam(entry(stars, 0), star::Hide);
}

void UseCleaningItems::BasinBrushIn() {
  const Room m = room();
  const int step = solutionsIndex;
  if (m == Room::Bathroom) {
    setParam(entry(anim, step), hint::On);
    if (!basinDecorationStep(step)) setParam(entry(stars, step), star::Show);
  } else if (m == Room::Kitchen || m == Room::Room) {
    setParam(entry(anim, step), hint::On);
    setParam(entry(stars, step), star::Show);
  }
}

void UseCleaningItems::BasinBrushOut() {
  if (!isAnim) return;
  const Room m = room();
  const int step = solutionsIndex;
  // The kitchen's hints from step 16 and the room's from 17 are turned off
  // by the tool press and by the sequences that end those steps.
  const bool guided = (m == Room::Kitchen && step >= 7 && step <= 15) || (m == Room::Room && step >= 7 && step <= 16);
  if (m == Room::Bathroom) {
    setParam(entry(anim, step), hint::Off);
    if (!basinDecorationStep(step)) setParam(entry(stars, step), star::Hide);
  } else if (guided) {
    setParam(entry(anim, step), hint::Off);
    setParam(entry(stars, step), star::Hide);
  }
}

void UseCleaningItems::DragImage() { showHealthForScrub(Room::Bathroom); }

void UseCleaningItems::HealthBar4Kitchen() { showHealthForScrub(Room::Kitchen); }

void UseCleaningItems::HealthBar4Room() { showHealthForScrub(Room::Room); }

void UseCleaningItems::FinshTotalHealth() {
  setParam(entry(anim, 1), healthPanel::Hide);
  if (auto* timer = game().instance<TimerClass>()) timer->isTimer = false;
  start(Health());
}

void UseCleaningItems::setStep(int step) {
  solutionsIndex = step;
  if (auto* handler = usable(dragImage) ? dragImage->get<DragHandler>() : nullptr) handler->showSolutionIndex = step;
}

// The phase-1 waste of the kitchen and the room becomes pickable.
Routine UseCleaningItems::wait() {
  co_await tidy::wait(0.5f);
  isWaste = true;
  for (int k = 0; k < 6; ++k) setParam(entry(waste, k), litter::Pickable);
}

// A second after a scrub step ends: the bar empties and the countdown clears.
Routine UseCleaningItems::Health() {
  co_await tidy::wait(1.0f);
  if (totalHealth && totalHealth->totalBar) totalHealth->totalBar->setValue(0);
  // A countdown already running belongs to the next step's first attempt
  // (its tool was pressed within this second): clearing it would fail that
  // step on the next frame.
  if (auto* timer = game().instance<TimerClass>(); timer && !timer->isTimer) timer->gameTimer = 0;
}

// A tool press on one of the room's scrub steps: the total progress panel
// and the countdown.
void UseCleaningItems::showHealthForScrub(Room scrubRoom) {
  if (!scrubStep(scrubRoom, solutionsIndex)) return;
  setParam(entry(anim, 1), healthPanel::Show);
  setShown(dragImage, true);
  if (auto* timer = game().instance<TimerClass>()) timer->startStep(scrubRoom, solutionsIndex);
}

}  // namespace tidy
