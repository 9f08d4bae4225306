// Ending a scrub task. Every finished surface raises `count` and runs three
// checks of (step, count): at once the tool goes and the clock stops; 0.9 s
// later the pictures are tidied; 1 s after the finish the task ends. Each
// check reads the step and the count when it runs, so only checks that run
// after the threshold is reached, and before the count is reset or the step
// moves on, act.
#include <array>
#include <span>
#include <utility>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/scrub_steps.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "platform/game.h"
#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/sparkle.h"

namespace tidy {

namespace {

using namespace act;

Actor actorOf(Check& self) { return {self.game(), *self.clean, self.object(), self.travel}; }

// The gas stove's last surface ends the kitchen fixture: the choices close
// with a sparkle on the chosen view and the guide comes back.
Routine stoveFinished(Check& self) {
  UseCleaningItems& c = *self.clean;
  Game& game = self.game();
  const Actor actor = actorOf(self);
  c.FinshTotalHealth();
  applyAct(errand(7), actor);
  c.isAnim = true;
  setParam(entry(c.anim, 20), hint::Off);
  c.hideChoices();
  playEffect(game, clip::TaskDone);
  SceneObject* view = entry(c.selectedItemsView, 2);
  if (usable(view)) sparkle(game, c.lightImage, view->position(), view, 0.85f);
  co_await wait(0.8);
  setShown(view, false);
  if (SceneObject* choice = entry(c.selectingItems, 2); usable(choice))
    sparkle(game, c.lightImage, choice->position(), c.forStarImageEmpty, 0.8f);
  applyAct(kGuideReset, actor);
  ++c.selectAnyOneCounter;
  applyAct(kCloseTask, actor);
}

// Applies the actions of the rows of (room, step, count), testing the rows
// in order, each against the step and count of that moment.
Routine applyRows(Check& self, std::array<Act, 11> ScrubStep::*acts) {
  UseCleaningItems* c = self.clean;
  if (!c) co_return;
  const Room room = storedRoom(self.game());
  for (const ScrubStep& row : scrubSteps()) {
    if (row.room != room || row.step != c->solutionsIndex || row.surfaces != c->count) continue;
    for (const Act& a : row.*acts) {
      if (a.what == Do::None) break;
      if (a.what == Do::StoveFinished) co_await stoveFinished(self);
      else applyAct(a, actorOf(self));
    }
  }
}

}  // namespace

void Check::CountFinish1() {
  if (!clean) return;
  const ScrubStep* row = scrubStep(room(), clean->solutionsIndex);
  if (!row || row->surfaces != clean->count) return;
  setShown(clean->dragImage, false);
  setShown(entry(clean->i, clean->solutionsIndex), false);
  if (auto* timer = game().instance<TimerClass>()) {
    timer->isTimer = false;
    timer->counterForTimerfail = 0;
  }
}

Routine Check::CountFinished() {
  co_await wait(0.9);
  co_await applyRows(*this, &ScrubStep::tidy);
}

Routine Check::CountFinish() {
  co_await wait(1.0);
  co_await applyRows(*this, &ScrubStep::end);
}

void hideArmedSurfaces(Game& game, UseCleaningItems& level) {
  for (SceneObject* surface : level.brushCleanerItems) {
    Check* check = usable(surface) ? surface->get<Check>() : nullptr;
    if (!check || !check->isBrushCleaning) continue;
    surface->setActive(false);
    game.log("                           ", surface->name());
  }
}

void Check::CheckCleanItems() {
  if (clean) hideArmedSurfaces(game(), *clean);
}

Routine Check::waitForCleanItems() {
  co_await wait(2.0);
  CheckCleanItems();
}

}  // namespace tidy
