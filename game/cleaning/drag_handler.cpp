#include "game/cleaning/drag_handler.h"

#include <array>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "platform/components.h"
#include "platform/game.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {

namespace {

constexpr float kRoomFirstCountdown = 30;

// What a press shows beyond the item picture, by mode and step.
enum class Do : unsigned char {
  None,
  Show,         // btn[first..last]
  Hide,         // btn[first..last]
  Item,         // i[step] and dragImage
  ShowItem,     // i[step]
  ItemArea,     // the overlap area of i[step] on
  Tool,         // dragImage
  LogName,      // the handle's own name
  Star3,        // "Star" 3 on stars[step]
  AnimOn,       // isAnim
  ActiveOn,     // the controller's isActive
  HideGas,      // gasItems[first]
  Help,         // child `first` of helpImage
  SpiderWeb2,   // "SpiderWeb" 2 on anim[first]
  GunParticle,  // cleaningGunParticle shown and emitting
  RoomClock,    // the room's first countdown, once per handle
  Health1,      // "Health" 1 on anim[1]
};
struct Act {
  Do what = Do::None;
  int first = 0;
  int last = 0;       // below first: first alone
  bool once = false;  // only while the handle's isNot holds
};
struct PressRow {
  Room room;
  int from, to;
  std::array<Act, 6> acts;
};

constexpr Act show(int first, int last = 0) { return {Do::Show, first, last}; }
constexpr Act once(int first, int last = 0) { return {Do::Show, first, last, true}; }
constexpr Act hide(int first, int last = 0) { return {Do::Hide, first, last}; }
constexpr Act hideGas(int k, bool onlyOnce = false) { return {Do::HideGas, k, 0, onlyOnce}; }
constexpr Act help(int k) { return {Do::Help, k}; }
constexpr Act spiderWeb2(int k) { return {Do::SpiderWeb2, k}; }
constexpr Act kItem{Do::Item}, kShowItem{Do::ShowItem}, kItemArea{Do::ItemArea}, kTool{Do::Tool},
    kLogName{Do::LogName}, kStar3{Do::Star3}, kAnimOn{Do::AnimOn}, kActiveOn{Do::ActiveOn},
    kGunParticle{Do::GunParticle, 0, 0, true}, kRoomClock{Do::RoomClock}, kHealth1{Do::Health1};

constexpr PressRow kPressRows[] = {
    // Bathroom.
    {Room::Bathroom, 7, 7, {kTool, hide(4, 5), once(28, 29)}},
    {Room::Bathroom, 8, 8, {kLogName, kShowItem, kItemArea, kTool, once(6, 7)}},
    {Room::Bathroom, 9, 9, {kActiveOn, kItem, show(8)}},
    {Room::Bathroom, 10, 10, {kItem, once(9)}},
    {Room::Bathroom, 11, 11, {kItem, show(10, 11)}},
    {Room::Bathroom, 12, 12, {kShowItem, kLogName, kTool, once(12, 13)}},
    {Room::Bathroom, 13, 13, {kItem, show(14)}},
    {Room::Bathroom, 14, 14, {kItem, show(15)}},
    {Room::Bathroom, 15, 15, {kItem, show(16)}},
    {Room::Bathroom, 16, 16, {kItem, show(17)}},
    {Room::Bathroom, 24, 24, {kAnimOn, kActiveOn, kItem, show(18)}},
    {Room::Bathroom, 25, 25, {kAnimOn, kShowItem, kItemArea, kTool, once(19, 20)}},
    {Room::Bathroom, 26, 26, {kAnimOn, kItem, show(21)}},
    {Room::Bathroom, 27, 27, {kAnimOn, kActiveOn, kItem, show(22)}},
    {Room::Bathroom, 28, 28, {kAnimOn, kItem, show(23)}},
    {Room::Bathroom, 29, 29, {kAnimOn, kItem, show(24)}},
    {Room::Bathroom, 30, 30, {kAnimOn, kItem, show(25)}},
    {Room::Bathroom, 31, 31, {kAnimOn, kItem, show(26)}},
    // Kitchen.
    {Room::Kitchen, 7, 7, {help(0)}},
    {Room::Kitchen, 8, 8, {show(0, 2)}},
    {Room::Kitchen, 9, 9, {help(1)}},
    {Room::Kitchen, 10, 10, {once(3, 8), once(16, 17)}},
    {Room::Kitchen, 11, 12, {once(9, 14), once(18, 19)}},
    {Room::Kitchen, 13, 13, {once(15), kGunParticle}},
    {Room::Kitchen, 14, 14, {show(20, 21)}},
    {Room::Kitchen, 15, 15, {show(22)}},
    {Room::Kitchen, 16, 16, {kStar3, hideGas(1), show(23, 24)}},
    {Room::Kitchen, 17, 17, {kStar3, hideGas(2), once(25, 26)}},
    {Room::Kitchen, 18, 18, {kStar3, hideGas(1), show(27, 28)}},
    {Room::Kitchen, 19, 19, {kStar3, hideGas(2), show(29)}},
    {Room::Kitchen, 20, 20, {kStar3, hideGas(3), once(29)}},
    {Room::Kitchen, 21, 21, {kStar3, hideGas(4), show(30)}},
    {Room::Kitchen, 22, 22, {kStar3, show(31), spiderWeb2(22)}},
    {Room::Kitchen, 23, 23, {kStar3, hideGas(4), show(32)}},
    {Room::Kitchen, 24, 24, {kStar3, once(33), spiderWeb2(24)}},
    {Room::Kitchen, 25, 25, {kStar3, once(34), spiderWeb2(25)}},
    {Room::Kitchen, 26, 26, {kStar3, once(35, 36), hideGas(7, true)}},
    {Room::Kitchen, 27, 27, {kStar3, spiderWeb2(27), once(37, 38)}},
    // Room.
    {Room::Room, 7, 7, {kRoomClock, help(0), kStar3}},
    {Room::Room, 8, 8, {help(1), kStar3, kHealth1, kTool}},
    {Room::Room, 9, 9, {show(0, 1)}},
    {Room::Room, 10, 10, {help(2)}},
    {Room::Room, 11, 11, {show(2, 6)}},
    {Room::Room, 12, 12, {once(7, 11)}},
    {Room::Room, 13, 13, {show(12, 13)}},
    {Room::Room, 14, 14, {once(14, 15)}},
    {Room::Room, 15, 15, {show(16)}},
    {Room::Room, 16, 16, {once(17)}},
};

// Taking the tool of a bathroom solution step hides the solution picture
// and shows that step's markers.
struct SolutionRow {
  int step;
  int first, last;
};
constexpr SolutionRow kSolutionRows[] = {{2, 1, 2}, {4, 3, 3}, {5, 27, 27}, {6, 4, 5}};

bool isSolutionStep(int step) { return !(step == 1 || step == 3 || (step >= 7 && step <= 31)); }

void setMarkers(UseCleaningItems& clean, int first, int last, bool shown) {
  if (last < first) last = first;
  for (int k = first; k <= last; ++k) setShown(entry(clean.btn, k), shown);
}

}  // namespace

void armTool(SceneObject* tool, int step) {
  if (!usable(tool)) return;
  if (auto* handler = tool->get<DragHandler>()) handler->showSolutionIndex = step;
}

void DragHandler::validate(SceneCheck& check) const {
  check.instance<UseCleaningItems>("the step a tool answers at");
}

void DragHandler::onCreated() {
  Game& g = game();
  clean = g.instance<UseCleaningItems>();
  totalHealth = g.instance<TotalHealth>();
  sound = g.instance<SoundControl1>();
}

void DragHandler::onUpdate() {
  if (!isTouch || !clean || storedRoom(game()) != Room::Bathroom) return;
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
  if (!picture || picture->parent() == startParent) return;
  picture->setPosition(startPos);
  game().log("Down");
}

bool DragHandler::armed() const { return clean && showSolutionIndex == clean->solutionsIndex; }

SceneObject* DragHandler::item() const {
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
        setMarkers(c, row.first, row.last, true);
      }
    game().log("Clean");
  }
  if (step >= 1 && step <= 8) {
    setShown(item(), true);
    setParam(entry(c.stars, 0), "Star", 3);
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
  UseCleaningItems& c = *clean;
  for (const PressRow& row : kPressRows) {
    if (row.room != room || step < row.from || step > row.to) continue;
    bool mayOnce = isNot;
    bool usedOnce = false;
    for (const Act& a : row.acts) {
      if (a.what == Do::None) break;
      if (a.once) {
        if (!mayOnce) continue;
        usedOnce = true;
      }
      SceneObject* picture = item();
      switch (a.what) {
        case Do::None: break;
        case Do::Show: setMarkers(c, a.first, a.last, true); break;
        case Do::Hide: setMarkers(c, a.first, a.last, false); break;
        case Do::Item:
          setShown(picture, true);
          setShown(c.dragImage, true);
          break;
        case Do::ShowItem: setShown(picture, true); break;
        case Do::ItemArea:
          if (picture)
            if (auto* area = picture->get<OverlapArea>()) area->enabled = true;
          break;
        case Do::Tool: setShown(c.dragImage, true); break;
        case Do::LogName: game().log(object().name()); break;
        case Do::Star3: setParam(entry(c.stars, step), "Star", 3); break;
        case Do::AnimOn: c.isAnim = true; break;
        case Do::ActiveOn: c.isActive = true; break;
        case Do::HideGas: setShown(entry(c.gasItems, a.first), false); break;
        case Do::Help: setShown(childOf(c.helpImage, a.first), true); break;
        case Do::SpiderWeb2: setParam(entry(c.anim, a.first), "SpiderWeb", 2); break;
        case Do::GunParticle:
          if (usable(c.cleaningGunParticle)) {
            c.cleaningGunParticle->setActive(true);
            if (auto* effect = c.cleaningGunParticle->get<ParticleEffect>()) effect->play();
          }
          break;
        case Do::RoomClock:
          if (isT)
            if (auto* timer = game().instance<TimerClass>()) {
              timer->gameTimer = kRoomFirstCountdown;
              isT = false;
            }
          break;
        case Do::Health1: setParam(entry(c.anim, 1), "Health", 1); break;
      }
    }
    if (usedOnce) isNot = false;
    return;
  }
}

}  // namespace tidy
