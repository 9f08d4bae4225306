/*
 * Carries out the level's actions one at a time: applyAct switches on an Act's kind and changes
 * the controller, the guide, the level clock or the log. The small helpers turn an Act's indices
 * into entries of the controller's arrays. Several actions read the controller's solutionsIndex
 * when they run and others change it, so the order of a row's list matters. The `once` gate isn't
 * tested here; a caller that uses it has to decide before calling.
 */
#include "game/level/level_actions.h"

#include <utility>

#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "platform/components.h"
#include "platform/game.h"

namespace tidy {

namespace {

constexpr const char* kTaskClosed = "......SpiderWebs Clean........";

// A `b` below `a` means a single entry: {5, -1} gives 5, while {0, 2} gives 2.
int lastOf(const Act& a) { return a.b < a.a ? a.a : a.b; }

// kThisStep is resolved against the current step before the range is looked at, so `b` has no
// effect with it.
void setEntries(const Act& a, UseCleaningItems& level, bool shown) {
  const std::vector<SceneObject*>& array = level.*a.array;
  if (a.a == kThisStep) return setShown(entry(array, level.solutionsIndex), shown);
  for (int k = a.a; k <= lastOf(a); ++k) setShown(entry(array, k), shown);
}

void setArea(const Act& a, UseCleaningItems& level, bool enabled) {
  SceneObject* o = entry(level.*a.array, a.a == kThisStep ? level.solutionsIndex : a.a);
  if (!usable(o)) return;
  if (auto* area = o->get<OverlapArea>()) area->enabled = enabled;
}

void guideReset(UseCleaningItems& level) {
  level.guideRepeat();
  level.guidePlace();
  level.guideWalkIn();
}

}  // namespace

void dropMarks(Game& game, UseCleaningItems& level, int first, int last) {
  for (int k = first; k <= last; ++k) {
    if (k < 0 || static_cast<size_t>(k) >= level.liquidAdd.size()) continue;
    // The slot is emptied before the mark is destroyed, and even when the mark is no longer
    // usable, so a second drop of the same range finds null and does nothing.
    if (SceneObject* mark = std::exchange(level.liquidAdd[k], nullptr); usable(mark)) game.destroy(*mark);
  }
}

void applyAct(const Act& a, const Actor& actor) {
  Game& game = actor.game;
  UseCleaningItems& c = actor.level;
  switch (a.what) {
    case Do::None:
    case Do::StoveFinished: break;
    case Do::Show: setShown(c.*a.object, true); break;
    case Do::Hide: setShown(c.*a.object, false); break;
    case Do::ArmTool: armTool(c.*a.object, a.a); break;
    case Do::Play:
      if (SceneObject* o = c.*a.object; usable(o)) {
        o->setActive(true);
        if (auto* effect = o->get<ParticleEffect>()) effect->play();
      }
      break;
    case Do::ShowTool:
      setShown(entry(c.i, c.solutionsIndex), true);
      setShown(c.dragImage, true);
      break;
    // The item is looked up by the current step, so this has to run before a SetStep or NextStep
    // in the same list; afterwards it would hide the new step's item and leave the old one
    // showing.
    case Do::HideTool:
      setShown(c.dragImage, false);
      setShown(entry(c.i, c.solutionsIndex), false);
      break;
    case Do::ShowEntries: setEntries(a, c, true); break;
    case Do::HideEntries: setEntries(a, c, false); break;
    case Do::AreaOn: setArea(a, c, true); break;
    case Do::AreaOff: setArea(a, c, false); break;
    case Do::ShowHelp: setShown(childOf(c.helpImage, a.a), true); break;
    case Do::HideHelp: setShown(childOf(c.helpImage, a.a), false); break;
    case Do::Param:
      setParam(entry(c.*a.animators, a.a == kThisStep ? c.solutionsIndex : a.a), a.parameter, a.value);
      break;
    case Do::DropMarks: dropMarks(game, c, a.a, lastOf(a)); break;
    case Do::NextStep: c.setStep(a.a); break;
    case Do::SetStep: c.solutionsIndex = a.a; break;
    case Do::Countdown:
      if (auto* timer = game.instance<TimerClass>()) timer->gameTimer = static_cast<float>(a.a);
      break;
    case Do::AnimOff: c.isAnim = false; break;
    case Do::AnimOn: c.isAnim = true; break;
    case Do::ActiveOn: c.isActive = true; break;
    case Do::TapOpensNext: c.basinTapOnIndex = 1; break;
    case Do::BasinBrushIn: c.BasinBrushIn(); break;
    case Do::FinishBar: c.FinshTotalHealth(); break;
    case Do::ShortGuideCall: c.guideShortCall(); break;
    case Do::GuideReset: guideReset(c); break;
    case Do::WalkIn: c.guideWalkIn(); break;
    case Do::Errand:
      if (actor.guide) {
        actor.guide->index = a.a;
        actor.guide->Inde = 1;
      }
      // The count restarts even when the actor has no guide.
      c.count = 0;
      break;
    case Do::CloseTask:
      hideArmedSurfaces(game, c);
      game.log(kTaskClosed);
      break;
    case Do::LogClean: game.log(kTaskClosed); break;
    case Do::HideSurfaces: hideArmedSurfaces(game, c); break;
    case Do::LogSelf: game.log(actor.self.name()); break;
  }
}

}  // namespace tidy
