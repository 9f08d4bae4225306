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
  Room room;
  int step, count;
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

// CountFinished, 0.9 s after a surface finishes. Rows are tested in order,
// each against the step and count of that moment.
constexpr Row kTidyRows[] = {
    // Bathroom.
    {Room::Bathroom, 1, 3, {kHideTool, kShortGuideCall}},
    {Room::Bathroom, 3, 2, {kHideTool, kShortGuideCall}},
    {Room::Bathroom, 5, 1, {kHideDrag, showSolution(5), hideItem(5), kShortGuideCall, hideMarkers(27), itemAreaOff(5)}},
    {Room::Bathroom, 7, 2, {kHideDrag, hideSolution(7), hideItem(7), kShortGuideCall}},
    {Room::Bathroom, 8, 2, {kHideTool}},
    {Room::Bathroom, 10, 1, {kHideTool, hideMarkers(9)}},
    {Room::Bathroom, 12, 2, {kHideTool, hideMarkers(9)}},
    {Room::Bathroom, 14, 1, {kHideTool, hideMarkers(15)}},
    {Room::Bathroom, 16, 3, {kHideTool, hideMarkers(17)}},
    {Room::Bathroom, 25, 3, {kFinishBar, kHideTool, hideMarkers(20), hideMarkers(19)}},
    {Room::Bathroom, 26, 1, {kFinishBar, kHideTool, hideMarkers(21)}},
    {Room::Bathroom, 28, 3, {kFinishBar, kHideTool, hideMarkers(23)}},
    {Room::Bathroom, 30, 1, {kFinishBar, kHideTool, hideMarkers(25)}},
    // Kitchen: 17 and 19 move the level on before the task's end can reset
    // the count, which therefore runs on across steps 17 to 20.
    {Room::Kitchen, 7, 2, {kFinishBar, kHideTool}},
    {Room::Kitchen, 9, 3, {kFinishBar, kHideTool}},
    {Room::Kitchen, 11, 8, {kFinishBar, kHideTool}},
    {Room::Kitchen, 12, 8, {kFinishBar, kHideTool}},
    {Room::Kitchen, 13, 1, {kFinishBar, kHideTool, hideMarkers(15)}},
    {Room::Kitchen, 15, 2, {kFinishBar, kHideTool}},
    {Room::Kitchen, 17, 2,
     {kFinishBar, kHideTool, dropMarks(0, 1), setStep(18), arm(&UseCleaningItems::gasClean, 18),
      arm(&UseCleaningItems::dragImage, 18), star1(18), showGas(2)}},
    {Room::Kitchen, 19, 3,
     {kFinishBar, kHideTool, dropMarks(0, 1), setStep(20), arm(&UseCleaningItems::gasClean, 20), countdown(15),
      arm(&UseCleaningItems::dragImage, 20), star1(20), showGas(2)}},
    {Room::Kitchen, 20, 4, {kFinishBar, kHideTool, showGas(3)}},
    {Room::Kitchen, 22, 1, {kFinishBar, kHideTool}},
    {Room::Kitchen, 24, 1, {kFinishBar, kHideTool}},
    {Room::Kitchen, 25, 1, {kFinishBar, kHideTool}},
    {Room::Kitchen, 27, 2, {kFinishBar, kHideTool}},
    // Room.
    {Room::Room, 7, 2, {kFinishBar, kHideTool}},
    {Room::Room, 8, 3, {kFinishBar, kHideTool}},
    {Room::Room, 10, 2, {kFinishBar, kHideTool}},
    {Room::Room, 12, 5, {kFinishBar, kHideTool}},
    {Room::Room, 14, 2, {kFinishBar, kHideTool}},
    {Room::Room, 16, 1, {kFinishBar, kHideTool}},
};

// CountFinish, 1 s after a surface finishes: the task ends.
constexpr Row kEndRows[] = {
    // Bathroom.
    {Room::Bathroom, 1, 3, {kFinishBar, hideHelp(0), kWalkIn, errand(2), kHideSurfaces}},
    {Room::Bathroom, 3, 2, {kFinishBar, hideHelp(1), kWalkIn, errand(3), kCloseTask}},
    {Room::Bathroom, 5, 1, {kFinishBar, kWalkIn, errand(4), kCloseTask}},
    {Room::Bathroom, 7, 2, {kFinishBar, kWalkIn, errand(5), kCloseTask}},
    {Room::Bathroom, 8, 2,
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(9), countdown(15), hideMarkers(0, 2), kBasinBrushIn,
      kCloseTask}},
    {Room::Bathroom, 10, 1,
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(11), countdown(120), kBasinBrushIn, kActiveOn, dropMarks(0),
      kCloseTask}},
    {Room::Bathroom, 12, 2,
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(13), countdown(15), kBasinBrushIn, kActiveOn, dropMarks(0, 1),
      kCloseTask}},
    {Room::Bathroom, 14, 1,
     {kFinishBar, errand(0), kHideDrag, kAnimOff, next(15), kActiveOn, dropMarks(0),
      showObject(&UseCleaningItems::basinTapClick), kCloseTask}},
    {Room::Bathroom, 16, 3, {kFinishBar, errand(0), kHideDrag, showObject(&UseCleaningItems::basinTapActive), kLogClean}},
    {Room::Bathroom, 25, 3,
     {kFinishBar, errand(0), kHideDrag, showObject(&UseCleaningItems::bathTubClick), kTapOpensNext, kLogClean}},
    {Room::Bathroom, 26, 1, {kFinishBar, errand(0), kHideDrag, next(27), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Bathroom, 28, 3,
     {kFinishBar, errand(0), kHideDrag, hideMarkers(23), showObject(&UseCleaningItems::arrowImage), kLogClean}},
    {Room::Bathroom, 30, 1,
     {kFinishBar, errand(0), kHideDrag, dropMarks(0), hideMarkers(25), next(31), kAnimOff, kActiveOn,
      kBasinBrushIn, kCloseTask}},
    // Kitchen.
    {Room::Kitchen, 7, 2, {kFinishBar, hideHelp(0), errand(0), next(8), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Kitchen, 9, 3, {kFinishBar, hideHelp(1), errand(3), kGuideReset, kCloseTask}},
    {Room::Kitchen, 11, 8, {kFinishBar, errand(0), dropMarks(0, 7), next(12), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Kitchen, 12, 8, {kFinishBar, errand(4), kGuideReset, kCloseTask}},
    {Room::Kitchen, 13, 1, {kFinishBar, errand(5), kGuideReset, kCloseTask}},
    {Room::Kitchen, 15, 2,
     {kFinishBar, errand(0), dropMarks(0, 1), hideMarkers(22), showObject(&UseCleaningItems::basinTapActive),
      kLogClean}},
    {Room::Kitchen, 17, 2, {kFinishBar, errand(0), dropMarks(0, 1), kCloseTask}},
    {Room::Kitchen, 19, 3, {kFinishBar, errand(0), dropMarks(0, 1), kCloseTask}},
    {Room::Kitchen, 20, 4, {kStoveFinished}},
    {Room::Kitchen, 22, 1, {kFinishBar, errand(0), dropMarks(0), showObject(&UseCleaningItems::microWaveBtn), kCloseTask}},
    {Room::Kitchen, 24, 1,
     {kFinishBar, errand(0), dropMarks(0), next(25), countdown(15), spiderWeb1(25), star1(25),
      arm(&UseCleaningItems::microWaveHenky, 25), kCloseTask}},
    {Room::Kitchen, 25, 1, {kFinishBar, errand(0), showObject(&UseCleaningItems::microBtn), kCloseTask}},
    {Room::Kitchen, 27, 2, {kFinishBar, errand(0), next(28), spiderWeb1(28), kCloseTask}},
    // Room.
    {Room::Room, 7, 2, {kFinishBar, hideHelp(0), errand(3), kGuideReset, kCloseTask}},
    {Room::Room, 8, 3, {kFinishBar, hideHelp(1), errand(0), next(9), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Room, 10, 2, {kFinishBar, hideHelp(2), errand(4), dropMarks(0, 1), kGuideReset, kCloseTask}},
    {Room::Room, 12, 5, {kFinishBar, errand(5), dropMarks(0, 4), kGuideReset, kCloseTask}},
    {Room::Room, 14, 2, {kFinishBar, errand(5), dropMarks(0, 1), next(15), kAnimOff, kBasinBrushIn, kCloseTask}},
    {Room::Room, 16, 1, {kFinishBar, errand(6), dropMarks(0), kGuideReset, kCloseTask}},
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
  const Room room = storedRoom(self.game());
  for (const Row& row : rows) {
    if (row.room != room || row.step != c->solutionsIndex || row.count != c->count) continue;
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
