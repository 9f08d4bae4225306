/*
 * Turns a touch on a tool into the step's visible changes, with the current step read from the
 * shared UseCleaningItems that onCreated finds. A press that passes armed() goes by the stored
 * room to bathroomPress or kitchenOrRoomPress; both do their fixed work first and finish in
 * applyRow, which looks the step up in kPressRows. The drag events then move the same step's
 * picture. In the bathroom a press also leaves isTouch set, which makes onUpdate run the
 * brush-out. checkToolSteps walks the same tables to test a scene, so a row added for a step also
 * demands a tool for it.
 */
#include "game/cleaning/drag_handler.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/level_actions.h"
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/timer_class.h"
#include "platform/components.h"
#include "platform/game.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {

namespace {

using namespace act;

constexpr int kRoomFirstCountdown = 30;

// What a press shows beyond the item picture, by room and step.
struct PressRow {
  Room room;
  int from, to;
  std::array<Act, 6> acts;
};

// kGunParticle shares the handle's isNot with the other once acts, while kRoomClock names
// Once::RoomClock and goes by isT, so neither uses up the other's turn.
constexpr Act kShowItem = showItem(kThisStep), kItemArea = itemAreaOn(kThisStep), kStar3 = stars(kThisStep, star::Taken),
              kGunParticle = once(play(&U::cleaningGunParticle)),
              kRoomClock = once(countdown(kRoomFirstCountdown), Once::RoomClock),
              kHealth1 = anim(1, healthPanel::Show);

// applyRow takes the first row that matches room and step and looks no further, so two rows of one
// room must not cover the same step. A step without a row, such as bathroom 17 to 23, gets no acts
// from here.
constexpr PressRow kPressRows[] = {
    // Bathroom.
    {Room::Bathroom, 7, 7, {kShowDrag, hideMarkers(4, 5), once(showMarkers(28, 29))}},
    {Room::Bathroom, 8, 8, {kLogSelf, kShowItem, kItemArea, kShowDrag, once(showMarkers(6, 7))}},
    {Room::Bathroom, 9, 9, {kActiveOn, kShowTool, showMarkers(8)}},
    {Room::Bathroom, 10, 10, {kShowTool, once(showMarkers(9))}},
    {Room::Bathroom, 11, 11, {kShowTool, showMarkers(10, 11)}},
    {Room::Bathroom, 12, 12, {kShowItem, kLogSelf, kShowDrag, once(showMarkers(12, 13))}},
    {Room::Bathroom, 13, 13, {kShowTool, showMarkers(14)}},
    {Room::Bathroom, 14, 14, {kShowTool, showMarkers(15)}},
    {Room::Bathroom, 15, 15, {kShowTool, showMarkers(16)}},
    {Room::Bathroom, 16, 16, {kShowTool, showMarkers(17)}},
    {Room::Bathroom, 24, 24, {kAnimOn, kActiveOn, kShowTool, showMarkers(18)}},
    {Room::Bathroom, 25, 25, {kAnimOn, kShowItem, kItemArea, kShowDrag, once(showMarkers(19, 20))}},
    {Room::Bathroom, 26, 26, {kAnimOn, kShowTool, showMarkers(21)}},
    {Room::Bathroom, 27, 27, {kAnimOn, kActiveOn, kShowTool, showMarkers(22)}},
    {Room::Bathroom, 28, 28, {kAnimOn, kShowTool, showMarkers(23)}},
    {Room::Bathroom, 29, 29, {kAnimOn, kShowTool, showMarkers(24)}},
    {Room::Bathroom, 30, 30, {kAnimOn, kShowTool, showMarkers(25)}},
    {Room::Bathroom, 31, 31, {kAnimOn, kShowTool, showMarkers(26)}},
    // Kitchen.
    {Room::Kitchen, 7, 7, {showHelp(0)}},
    {Room::Kitchen, 8, 8, {showMarkers(0, 2)}},
    {Room::Kitchen, 9, 9, {showHelp(1)}},
    {Room::Kitchen, 10, 10, {once(showMarkers(3, 8)), once(showMarkers(16, 17))}},
    {Room::Kitchen, 11, 12, {once(showMarkers(9, 14)), once(showMarkers(18, 19))}},
    {Room::Kitchen, 13, 13, {once(showMarkers(15)), kGunParticle}},
    {Room::Kitchen, 14, 14, {showMarkers(20, 21)}},
    {Room::Kitchen, 15, 15, {showMarkers(22)}},
    {Room::Kitchen, 16, 16, {kStar3, hideGas(1), showMarkers(23, 24)}},
    {Room::Kitchen, 17, 17, {kStar3, hideGas(2), once(showMarkers(25, 26))}},
    {Room::Kitchen, 18, 18, {kStar3, hideGas(1), showMarkers(27, 28)}},
    {Room::Kitchen, 19, 19, {kStar3, hideGas(2), showMarkers(29)}},
    {Room::Kitchen, 20, 20, {kStar3, hideGas(3), once(showMarkers(29))}},
    {Room::Kitchen, 21, 21, {kStar3, hideGas(4), showMarkers(30)}},
    {Room::Kitchen, 22, 22, {kStar3, showMarkers(31), anim(22, hint::Off)}},
    {Room::Kitchen, 23, 23, {kStar3, hideGas(4), showMarkers(32)}},
    {Room::Kitchen, 24, 24, {kStar3, once(showMarkers(33)), anim(24, hint::Off)}},
    {Room::Kitchen, 25, 25, {kStar3, once(showMarkers(34)), anim(25, hint::Off)}},
    {Room::Kitchen, 26, 26, {kStar3, once(showMarkers(35, 36)), once(hideGas(7))}},
    {Room::Kitchen, 27, 27, {kStar3, anim(27, hint::Off), once(showMarkers(37, 38))}},
    // Room.
    {Room::Room, 7, 7, {kRoomClock, showHelp(0), kStar3}},
    {Room::Room, 8, 8, {showHelp(1), kStar3, kHealth1, kShowDrag}},
    {Room::Room, 9, 9, {showMarkers(0, 1)}},
    {Room::Room, 10, 10, {showHelp(2)}},
    {Room::Room, 11, 11, {showMarkers(2, 6)}},
    {Room::Room, 12, 12, {once(showMarkers(7, 11))}},
    {Room::Room, 13, 13, {showMarkers(12, 13)}},
    {Room::Room, 14, 14, {once(showMarkers(14, 15))}},
    {Room::Room, 15, 15, {showMarkers(16)}},
    {Room::Room, 16, 16, {once(showMarkers(17))}},
};

// Press-row steps whose handle the file does not give: the hand-over of the
// step before arms the tool in this controller field for it.
struct HandedTool {
  Room room;
  int step;
  ObjectField tool;
};
constexpr HandedTool kHandedTools[] = {{Room::Bathroom, 7, &U::brushIndexChange}};

// Taking the tool of a bathroom solution step hides the solution picture
// and shows that step's markers.
struct SolutionRow {
  int step;
  Act markers;
};
constexpr SolutionRow kSolutionRows[] = {
    {2, showMarkers(1, 2)}, {4, showMarkers(3)}, {5, showMarkers(27)}, {6, showMarkers(4, 5)}};

// True for 2, 4, 5 and 6, the steps of kSolutionRows, and also for numbers outside 1 to 31, which
// have no row there.
bool isSolutionStep(int step) { return !(step == 1 || step == 3 || (step >= 7 && step <= 31)); }

}  // namespace

void armTool(SceneObject* tool, int step) {
  if (!usable(tool)) return;
  // The handle does not answer until solutionsIndex equals this number, so a tool may be armed
  // before its step begins. An object without a DragHandler is passed over.
  if (auto* handler = tool->get<DragHandler>()) handler->showSolutionIndex = step;
}

void DragHandler::validate(SceneCheck& check) const {
  check.instance<UseCleaningItems>("the step a tool answers at");
  // A press is taken within the object's rectangle: without a size no
  // finger can take the tool up.
  const Vec2 size = object().size();
  check.require(size.x > 0 && size.y > 0, "a tool is taken up within its object's size, and this object has no \"size\"");
}

void checkToolSteps(SceneCheck& check, Room room, const UseCleaningItems& level) {
  // These are the numbers the handles hold when the check runs. A step that armTool gives a handle
  // later is not among them, which is why kHandedTools lists such steps.
  std::set<int> given;
  check.forEach<DragHandler>([&given](const DragHandler& h) { given.insert(h.showSolutionIndex); });
  auto handleGiven = [&](int step) {
    check.require(given.count(step) > 0, "step " + std::to_string(step) +
                                             " has no tool: no DragHandler in the scene has showSolutionIndex " +
                                             std::to_string(step));
  };
  for (const PressRow& row : kPressRows) {
    if (row.room != room) continue;
    for (int step = row.from; step <= row.to; ++step) {
      const HandedTool* handed = nullptr;
      for (const HandedTool& h : kHandedTools)
        if (h.room == room && h.step == step) handed = &h;
      // The arrow binds before .*, so this takes handed->tool and then reads that field of level.
      // The field must be set; the step number on its handle is not compared.
      if (handed) check.require(level.*handed->tool != nullptr, "step " + std::to_string(step) +
                                                                    " has no tool: the hand-over before it arms none");
      else
        handleGiven(step);
    }
  }
  // The markers a press shows at a step that pours are where the child
  // pours: each must be a liquid target.
  auto markersPressed = [&](const Act& act, int step) {
    if (act.what != Do::ShowEntries || act.array != &U::btn || !pressPours(room, step)) return;
    // Both ends count, so showMarkers(4, 5) tests btn[4] and btn[5]. The max keeps entry act.a in
    // the loop when act.b is smaller.
    for (int k = act.a; k <= std::max(act.a, act.b); ++k) {
      const SceneObject* marker = entry(level.btn, k);
      if (!marker) continue;  // an unset marker is the entries' own problem
      check.require(marker->get<DownLiquid>() != nullptr, "btn[" + std::to_string(k) + "]: " + marker->path() +
                                                              " is shown at step " + std::to_string(step) +
                                                              ", whose press pours on it, and has no DownLiquid");
    }
  };
  for (const PressRow& row : kPressRows)
    if (row.room == room)
      for (int step = row.from; step <= row.to; ++step)
        for (const Act& act : row.acts) markersPressed(act, step);
  // The bathroom's guided steps are taken up by their own handle too.
  if (room != Room::Bathroom) return;
  for (const SolutionRow& row : kSolutionRows) {
    handleGiven(row.step);
    markersPressed(row.markers, row.step);
  }
}

void DragHandler::onCreated() {
  Game& g = game();
  clean = g.instance<UseCleaningItems>();
  totalHealth = g.instance<TotalHealth>();
  sound = g.instance<SoundControl1>();
}

void DragHandler::onUpdate() {
  // The frame number is kept on the shared controller and not on the handle, so the first touched
  // handle to update does the work and the others return here. isTouch is not cleared, so the work
  // repeats in later frames.
  if (!isTouch || !clean || clean->brushedOutFrame == game().clock().frame() || storedRoom(game()) != Room::Bathroom)
    return;
  // Once a frame, however many tools were pressed: they turn off the same hints.
  clean->brushedOutFrame = game().clock().frame();
  clean->BrushOut();
  if (clean->solutionsIndex >= 8) clean->BasinBrushOut();
}

void DragHandler::onPointerDown(const PointerEvent& e) {
  if (!armed()) return;
  playEffect(game(), clip::PickUp);
  const Room room = storedRoom(game());
  if (room == Room::Bathroom) bathroomPress(e);
  else if (room == Room::Kitchen || room == Room::Room) kitchenOrRoomPress(e, room);
}

void DragHandler::onDragBegin(const PointerEvent&) {
  if (!armed()) return;
  itemBeingDragged = &object();
  if (SceneObject* picture = item()) {
    // Kept for onDragEnd. The press has already moved the picture under the finger, so startPos is
    // that place and not where the picture lay before it was touched.
    startPos = picture->position();
    startParent = picture->parent();
  }
}

void DragHandler::onDrag(const PointerEvent& e) {
  if (!armed()) return;
  if (SceneObject* picture = item()) picture->setPosition(e.position);
}

void DragHandler::onDragEnd(const PointerEvent&) {
  if (!armed()) return;
  itemBeingDragged = nullptr;
  SceneObject* picture = item();
  // With its parent unchanged the picture stays where it was let go. Only one that came under
  // another parent during the drag goes back to startPos.
  if (!picture || picture->parent() == startParent) return;
  picture->setPosition(startPos);
  game().log("Down");
}

// Tests clean for null on behalf of item(), applyRow and the two press methods, which use it
// untested and so must be called only after this returns true.
bool DragHandler::armed() const { return clean && showSolutionIndex == clean->solutionsIndex; }

SceneObject* DragHandler::item() const {
  // A step outside the list, an unset entry and a destroyed picture all end as null, so callers
  // need one test.
  SceneObject* picture = entry(clean->i, clean->solutionsIndex);
  return usable(picture) ? picture : nullptr;
}

void DragHandler::bathroomPress(const PointerEvent& e) {
  UseCleaningItems& c = *clean;
  c.DragImage();
  isTouch = true;
  int step = c.solutionsIndex;
  if (step <= 17) c.isAnim = true;
  if (SceneObject* picture = item()) picture->setPosition(e.position);
  if (isSolutionStep(step)) {
    SceneObject* solution = entry(c.displaySolutions, step);
    setShown(childOf(solution, 0), false);
    setShown(solution, false);
    for (const SolutionRow& row : kSolutionRows)
      if (row.step == step) {
        setShown(c.dragImage, true);
        applyAct(row.markers, {game(), c, object()});
      }
    game().log("Clean");
  }
  // Overlaps the solution block: step 4 first hides its solution, then comes here and sets
  // stars[0] to Taken. Steps 7 and 8 pass through here and then get their press row as well.
  if (step >= 1 && step <= 8) {
    setShown(item(), true);
    setParam(entry(c.stars, 0), star::Taken);
    if (step == 1) setShown(childOf(c.helpImage, 0), true);
    if (step == 3) setShown(childOf(c.helpImage, 1), true);
    game().log(" ", step);
  }
  applyRow(Room::Bathroom, step);
}

void DragHandler::kitchenOrRoomPress(const PointerEvent& e, Room room) {
  UseCleaningItems& c = *clean;
  int step = c.solutionsIndex;
  game().log("Kitchen : ", step);
  c.isAnim = true;
  c.BasinBrushOut();
  if (room == Room::Kitchen) c.HealthBar4Kitchen();
  else c.HealthBar4Room();
  setShown(c.dragImage, true);
  if (SceneObject* picture = item()) {
    picture->setPosition(e.position);
    picture->setActive(true);
  }
  applyRow(room, step);
}

void DragHandler::applyRow(Room room, int step) {
  const Actor actor{game(), *clean, object()};
  for (const PressRow& row : kPressRows) {
    if (row.room != room || step < row.from || step > row.to) continue;
    // Read once before the loop so that all first-press acts of a row share one answer. At kitchen
    // step 10 both showMarkers(3, 8) and showMarkers(16, 17) run on the first press; testing and
    // clearing isNot act by act would drop the second.
    bool mayOnce = isNot;
    bool usedOnce = false;
    for (const Act& a : row.acts) {
      if (a.what == Do::None) break;
      if (a.once == Once::FirstPress) {
        if (!mayOnce) continue;
        usedOnce = true;
      }
      if (a.once == Once::RoomClock) {
        // isT is cleared only when a TimerClass exists, so a press made without one leaves the
        // countdown for a later press.
        if (!isT || !game().instance<TimerClass>()) continue;
        isT = false;
      }
      applyAct(a, actor);
    }
    // A row without first-press acts leaves isNot as it was. The flag belongs to the handle and
    // not to the step, so a handle armed again for a later step skips that step's once acts unless
    // isNot has been set back to true.
    if (usedOnce) isNot = false;
    return;
  }
}

}  // namespace tidy
