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
#include "game/cleaning/sparkle.h"

namespace tidy {

namespace {

enum class Do : unsigned char {
  None,
  FinishBar,       // the controller's FinshTotalHealth
  HideTool,        // dragImage and i[step]
  ShortGuideCall,  // guide reset items 1 to 4
  GuideReset,      // guide reset items 1 to 5; the errand before it gave the stage
  WalkIn,          // guide reset items 4 and 5
  Errand,          // the guide's stage `a`, entering; count back to 0
  NextStep,        // step `a`, and the main tool armed for it
  SetStep,         // step `a` alone
  ArmTool,         // the handle on `tool` armed for step `a`
  Countdown,       // `a` seconds on the level clock
  Show,            // `object`
  Hide,            // `object`
  HideMarkers,     // btn[a..b]
  HideHelp,        // child `a` of helpImage
  ShowSolution,    // displaySolutions[a]
  HideSolution,    // displaySolutions[a]
  HideItem,        // i[a]
  ItemAreaOff,     // the overlap area of i[a]
  AnimOff,
  AnimOn,
  ActiveOn,        // the liquid targets may be pressed
  BasinBrushIn,
  DropMarks,       // liquidAdd[a..b] destroyed
  Star1,           // "Star" 1 on stars[a]
  SpiderWeb1,      // "SpiderWeb" 1 on anim[a]
  ShowGas,         // gasItems[a]
  TapOpensNext,    // basinTapOnIndex 1
  CloseTask,       // hide the armed surfaces, with the log line
  LogClean,        // the log line alone
  HideSurfaces,    // hide the armed surfaces, without the log line
  StoveFinished,   // the kitchen's gas stove ending, a timed sequence of its own
};

using Field = SceneObject* UseCleaningItems::*;
struct Act {
  Do what = Do::None;
  int a = 0;
  int b = -1;
  Field object = nullptr;
};
struct Row {
  int mode, step, count;
  std::array<Act, 11> acts;
};

constexpr Act errand(int stage) { return {Do::Errand, stage}; }
constexpr Act next(int step) { return {Do::NextStep, step}; }
constexpr Act setStep(int step) { return {Do::SetStep, step}; }
constexpr Act arm(Field tool, int step) { return {Do::ArmTool, step, -1, tool}; }
constexpr Act countdown(int seconds) { return {Do::Countdown, seconds}; }
constexpr Act showObject(Field f) { return {Do::Show, 0, -1, f}; }
constexpr Act hideObject(Field f) { return {Do::Hide, 0, -1, f}; }
constexpr Act hideMarkers(int first, int last = -1) { return {Do::HideMarkers, first, last}; }
constexpr Act hideHelp(int k) { return {Do::HideHelp, k}; }
constexpr Act showSolution(int k) { return {Do::ShowSolution, k}; }
constexpr Act hideSolution(int k) { return {Do::HideSolution, k}; }
constexpr Act hideItem(int k) { return {Do::HideItem, k}; }
constexpr Act itemAreaOff(int k) { return {Do::ItemAreaOff, k}; }
constexpr Act dropMarks(int first, int last = -1) { return {Do::DropMarks, first, last}; }
constexpr Act star1(int k) { return {Do::Star1, k}; }
constexpr Act spiderWeb1(int k) { return {Do::SpiderWeb1, k}; }
constexpr Act showGas(int k) { return {Do::ShowGas, k}; }
constexpr Act kFinishBar{Do::FinishBar}, kHideTool{Do::HideTool}, kShortGuideCall{Do::ShortGuideCall},
    kGuideReset{Do::GuideReset}, kWalkIn{Do::WalkIn}, kAnimOff{Do::AnimOff}, kAnimOn{Do::AnimOn},
    kActiveOn{Do::ActiveOn}, kBasinBrushIn{Do::BasinBrushIn}, kTapOpensNext{Do::TapOpensNext},
    kCloseTask{Do::CloseTask}, kLogClean{Do::LogClean}, kHideSurfaces{Do::HideSurfaces},
    kStoveFinished{Do::StoveFinished};
constexpr Act kHideDrag = hideObject(&UseCleaningItems::dragImage);

// The gas stove's steps 17 and 19 go on to the next step without ending a
// task, keeping the count. The tidy-up does it; when the threshold comes
// between 0.9 s and 1 s after an earlier surface, the ending is the first
// check to see it, and it does the same, so the level never waits with
// nothing to do.
using Acts = std::array<Act, 11>;
constexpr Acts kOnTo18{kFinishBar, kHideTool, dropMarks(0, 1), setStep(18), arm(&UseCleaningItems::gasClean, 18),
                       arm(&UseCleaningItems::dragImage, 18), star1(18), showGas(2)};
constexpr Acts kOnTo20{kFinishBar, kHideTool, dropMarks(0, 1), setStep(20), arm(&UseCleaningItems::gasClean, 20),
                       countdown(15), arm(&UseCleaningItems::dragImage, 20), star1(20), showGas(2)};

// CountFinished, 0.9 s after a surface finishes. Rows are tested in order,
// each against the step and count of that moment.
constexpr Row kTidyRows[] = {
    // Bathroom.
    {1, 1, 3, {kHideTool, kShortGuideCall}},
    {1, 3, 2, {kHideTool, kShortGuideCall}},
    {1, 5, 1, {kHideDrag, showSolution(5), hideItem(5), kShortGuideCall, hideMarkers(27), itemAreaOff(5)}},
    {1, 7, 2, {kHideDrag, hideSolution(7), hideItem(7), kShortGuideCall}},
    {1, 8, 2, {kHideTool}},
    {1, 10, 1, {kHideTool, hideMarkers(9)}},
    {1, 12, 2, {kHideTool, hideMarkers(9)}},
    {1, 14, 1, {kHideTool, hideMarkers(15)}},
    {1, 16, 3, {kHideTool, hideMarkers(17)}},
    {1, 25, 3, {kFinishBar, kHideTool, hideMarkers(20), hideMarkers(19)}},
    {1, 26, 1, {kFinishBar, kHideTool, hideMarkers(21)}},
    {1, 28, 3, {kFinishBar, kHideTool, hideMarkers(23)}},
    {1, 30, 1, {kFinishBar, kHideTool, hideMarkers(25)}},
    // Kitchen: 17 and 19 move the level on before the task's end can reset
    // the count, which therefore runs on across steps 17 to 20.
    {2, 7, 2, {kFinishBar, kHideTool}},
    {2, 9, 3, {kFinishBar, kHideTool}},
    {2, 11, 8, {kFinishBar, kHideTool}},
    {2, 12, 8, {kFinishBar, kHideTool}},
    {2, 13, 1, {kFinishBar, kHideTool, hideMarkers(15)}},
    {2, 15, 2, {kFinishBar, kHideTool}},
    {2, 17, 2, kOnTo18},
    {2, 19, 3, kOnTo20},
    {2, 20, 4, {kFinishBar, kHideTool, showGas(3)}},
    {2, 22, 1, {kFinishBar, kHideTool}},
    {2, 24, 1, {kFinishBar, kHideTool}},
    {2, 25, 1, {kFinishBar, kHideTool}},
    {2, 27, 2, {kFinishBar, kHideTool}},
    // Room.
    {3, 7, 2, {kFinishBar, kHideTool}},
    {3, 8, 3, {kFinishBar, kHideTool}},
    {3, 10, 2, {kFinishBar, kHideTool}},
    {3, 12, 5, {kFinishBar, kHideTool}},
    {3, 14, 2, {kFinishBar, kHideTool}},
    {3, 16, 1, {kFinishBar, kHideTool}},
};

// CountFinish, 1 s after a surface finishes: the task ends.
constexpr Row kEndRows[] = {
    // Bathroom.
    {1, 1, 3, {kFinishBar, hideHelp(0), kWalkIn, errand(2), kHideSurfaces}},
    {1, 3, 2, {kFinishBar, hideHelp(1), kWalkIn, errand(3), kCloseTask}},
    {1, 5, 1, {kFinishBar, kWalkIn, errand(4), kCloseTask}},
    {1, 7, 2, {kFinishBar, kWalkIn, errand(5), kCloseTask}},
    {1, 8, 2,
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(9), countdown(15), hideMarkers(0, 2), kBasinBrushIn,
      kCloseTask}},
    {1, 10, 1,
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(11), countdown(120), kBasinBrushIn, kActiveOn, dropMarks(0),
      kCloseTask}},
    {1, 12, 2,
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(13), countdown(15), kBasinBrushIn, kActiveOn, dropMarks(0, 1),
      kCloseTask}},
    {1, 14, 1,
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(15), kActiveOn, dropMarks(0),
      showObject(&UseCleaningItems::basinTapClick), kCloseTask}},
    {1, 16, 3, {kFinishBar, errand(0), kHideDrag, showObject(&UseCleaningItems::basinTapActive), kLogClean}},
    {1, 25, 3,
     {kFinishBar, errand(0), kHideDrag, showObject(&UseCleaningItems::bathTubClick), kTapOpensNext, kLogClean}},
    {1, 26, 1, {kFinishBar, errand(0), kHideDrag, next(27), kAnimOff, kBasinBrushIn, kCloseTask}},
    {1, 28, 3,
     {kFinishBar, errand(0), kHideDrag, hideMarkers(23), showObject(&UseCleaningItems::arrowImage), kLogClean}},
    {1, 30, 1,
     {kFinishBar, errand(0), kHideDrag, dropMarks(0), hideMarkers(25), next(31), kAnimOff, kActiveOn,
      kBasinBrushIn, kCloseTask}},
    // Kitchen.
    {2, 7, 2, {kFinishBar, hideHelp(0), errand(0), next(8), kAnimOff, kBasinBrushIn, kCloseTask}},
    {2, 9, 3, {kFinishBar, hideHelp(1), errand(3), kGuideReset, kCloseTask}},
    {2, 11, 8, {kFinishBar, errand(0), dropMarks(0, 7), next(12), kAnimOff, kBasinBrushIn, kCloseTask}},
    {2, 12, 8, {kFinishBar, errand(4), kGuideReset, kCloseTask}},
    {2, 13, 1, {kFinishBar, errand(5), kGuideReset, kCloseTask}},
    {2, 15, 2,
     {kFinishBar, errand(0), dropMarks(0, 1), hideMarkers(22), showObject(&UseCleaningItems::basinTapActive),
      kLogClean}},
    {2, 17, 2, kOnTo18},
    {2, 19, 3, kOnTo20},
    {2, 20, 4, {kStoveFinished}},
    {2, 22, 1, {kFinishBar, errand(0), dropMarks(0), showObject(&UseCleaningItems::microWaveBtn), kCloseTask}},
    {2, 24, 1,
     {kFinishBar, errand(0), dropMarks(0), next(25), countdown(15), spiderWeb1(25), star1(25),
      arm(&UseCleaningItems::microWaveHenky, 25), kCloseTask}},
    {2, 25, 1, {kFinishBar, errand(0), showObject(&UseCleaningItems::microBtn), kCloseTask}},
    {2, 27, 2, {kFinishBar, errand(0), next(28), spiderWeb1(28), kCloseTask}},
    // Room.
    {3, 7, 2, {kFinishBar, hideHelp(0), errand(3), kGuideReset, kCloseTask}},
    {3, 8, 3, {kFinishBar, hideHelp(1), errand(0), next(9), kAnimOff, kBasinBrushIn, kCloseTask}},
    {3, 10, 2, {kFinishBar, hideHelp(2), errand(4), dropMarks(0, 1), kGuideReset, kCloseTask}},
    {3, 12, 5, {kFinishBar, errand(5), dropMarks(0, 4), kGuideReset, kCloseTask}},
    {3, 14, 2, {kFinishBar, errand(5), dropMarks(0, 1), next(15), kAnimOff, kBasinBrushIn, kCloseTask}},
    {3, 16, 1, {kFinishBar, errand(6), dropMarks(0), kGuideReset, kCloseTask}},
};

int lastOf(const Act& a) { return a.b < a.a ? a.a : a.b; }

void closeTask(Check& self) {
  self.CheckCleanItems();
  self.game().log("......SpiderWebs Clean........");
}

void guideReset(UseCleaningItems& c) {
  c.guideRepeat();
  c.guidePlace();
  c.guideWalkIn();
}

// A wiped mark leaves its slot empty, so a later brushing finds nothing to
// tint rather than a destroyed object.
void dropMark(Game& game, UseCleaningItems& c, int k) {
  if (k < 0 || static_cast<size_t>(k) >= c.liquidAdd.size()) return;
  if (SceneObject* mark = std::exchange(c.liquidAdd[k], nullptr); usable(mark)) game.destroy(*mark);
}

void apply(Check& self, const Act& a) {
  UseCleaningItems& c = *self.clean;
  Game& game = self.game();
  switch (a.what) {
    case Do::None:
    case Do::StoveFinished: break;
    case Do::FinishBar: c.FinshTotalHealth(); break;
    case Do::HideTool:
      setShown(c.dragImage, false);
      setShown(entry(c.i, c.solutionsIndex), false);
      break;
    case Do::ShortGuideCall: c.guideShortCall(); break;
    case Do::GuideReset: guideReset(c); break;
    case Do::WalkIn: c.guideWalkIn(); break;
    case Do::Errand:
      if (self.travel) {
        self.travel->index = a.a;
        self.travel->Inde = 1;
      }
      c.count = 0;
      break;
    case Do::NextStep: c.setStep(a.a); break;
    case Do::SetStep: c.solutionsIndex = a.a; break;
    case Do::ArmTool: armTool(c.*a.object, a.a); break;
    case Do::Countdown:
      if (auto* timer = game.instance<TimerClass>()) timer->gameTimer = static_cast<float>(a.a);
      break;
    case Do::Show: setShown(c.*a.object, true); break;
    case Do::Hide: setShown(c.*a.object, false); break;
    case Do::HideMarkers:
      for (int k = a.a; k <= lastOf(a); ++k) setShown(entry(c.btn, k), false);
      break;
    case Do::HideHelp: setShown(childOf(c.helpImage, a.a), false); break;
    case Do::ShowSolution: setShown(entry(c.displaySolutions, a.a), true); break;
    case Do::HideSolution: setShown(entry(c.displaySolutions, a.a), false); break;
    case Do::HideItem: setShown(entry(c.i, a.a), false); break;
    case Do::ItemAreaOff:
      if (SceneObject* picture = entry(c.i, a.a); usable(picture))
        if (auto* area = picture->get<OverlapArea>()) area->enabled = false;
      break;
    case Do::AnimOff: c.isAnim = false; break;
    case Do::AnimOn: c.isAnim = true; break;
    case Do::ActiveOn: c.isActive = true; break;
    case Do::BasinBrushIn: c.BasinBrushIn(); break;
    case Do::DropMarks:
      for (int k = a.a; k <= lastOf(a); ++k) dropMark(game, c, k);
      break;
    case Do::Star1: setParam(entry(c.stars, a.a), "Star", 1); break;
    case Do::SpiderWeb1: setParam(entry(c.anim, a.a), "SpiderWeb", 1); break;
    case Do::ShowGas: setShown(entry(c.gasItems, a.a), true); break;
    case Do::TapOpensNext: c.basinTapOnIndex = 1; break;
    case Do::CloseTask: closeTask(self); break;
    case Do::LogClean: game.log("......SpiderWebs Clean........"); break;
    case Do::HideSurfaces: self.CheckCleanItems(); break;
  }
}

// The gas stove's last surface ends the kitchen fixture: the choices close
// with a sparkle on the chosen view and the guide comes back.
Routine stoveFinished(Check& self) {
  UseCleaningItems& c = *self.clean;
  Game& game = self.game();
  c.FinshTotalHealth();
  apply(self, errand(7));
  c.isAnim = true;
  setParam(entry(c.anim, 20), "SpiderWeb", 2);
  c.hideChoices();
  playEffect(game, clip::TaskDone);
  SceneObject* view = entry(c.selectedItemsView, 2);
  if (usable(view)) sparkle(game, c.lightImage, view->position(), view, 0.85f);
  co_await wait(0.8);
  setShown(view, false);
  if (SceneObject* choice = entry(c.selectingItems, 2); usable(choice))
    sparkle(game, c.lightImage, choice->position(), c.forStarImageEmpty, 0.8f);
  guideReset(c);
  ++c.selectAnyOneCounter;
  closeTask(self);
}

// Applies the row of (mode, step, count), testing the rows in order.
Routine applyRows(Check& self, std::span<const Row> rows) {
  UseCleaningItems* c = self.clean;
  if (!c) co_return;
  int mode = self.game().prefs().getInt("index");
  for (const Row& row : rows) {
    if (row.mode != mode || row.step != c->solutionsIndex || row.count != c->count) continue;
    for (const Act& a : row.acts) {
      if (a.what == Do::None) break;
      if (a.what == Do::StoveFinished) co_await stoveFinished(self);
      else apply(self, a);
    }
  }
}

}  // namespace

void Check::CountFinish1() {
  if (!clean) return;
  const ScrubStep* row = scrubStep(mode(), clean->solutionsIndex);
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
  co_await applyRows(*this, kTidyRows);
}

Routine Check::CountFinish() {
  co_await wait(1.0);
  co_await applyRows(*this, kEndRows);
}

void Check::CheckCleanItems() {
  if (!clean) return;
  for (SceneObject* surface : clean->brushCleanerItems) {
    Check* check = usable(surface) ? surface->get<Check>() : nullptr;
    if (!check || !check->isBrushCleaning) continue;
    surface->setActive(false);
    game().log("                           ", surface->name());
  }
}

Routine Check::waitForCleanItems() {
  co_await wait(2.0);
  CheckCleanItems();
}

}  // namespace tidy
