#pragma once
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace tidy {

enum class Room;
class SoundControl1;
class UseCleaningItems;

// A decoration on offer once a room is clean. A tap takes it into the hand:
// its slot pictures change, the level moves to the decoration's own step and
// the step's item picture jumps to the finger. Placing it is a tap on its
// liquid target, which also lets the next one be picked. Each decoration is
// picked once, and only one is in the hand at a time.
class Decorations : public Behaviour {
 public:
  inline static SceneObject* itemBeingDragged = nullptr;  // one for the class; never set or read
  Vec2 startPos;                       // not used
  SceneObject* startParent = nullptr;  // not used
  int selectDecorationIndex = 0;       // the decoration's number k, from 1 within its room
  bool isSelect = true;                // it can still be picked

 private:
  UseCleaningItems* clean = nullptr;
  SoundControl1* sound = nullptr;

 public:
  static void describe(ClassBuilder<Decorations>& c) {
    c.field("selectDecorationIndex", &Decorations::selectDecorationIndex).required().field("isSelect", &Decorations::isSelect);
  }
  void validate(SceneCheck& check) const override;

  // Created: every object of the scene exists; look the single instances up.
  void onCreated() override;
  // The pick.
  void onPointerDown(const PointerEvent& e) override;
  // A drag that starts on a decoration goes nowhere: the item picture is
  // moved by the tool handle, not by the decoration.
  void onDragBegin(const PointerEvent&) override {}
  void onDrag(const PointerEvent&) override {}
  void onDragEnd(const PointerEvent&) override {}

  // The step a decoration stands for in a room, or 0 when it has none.
  static int stepOf(Room room, int k);
};

// A marker class with no behaviour.
class SpiderWebBool : public Behaviour {
 public:
  static void describe(ClassBuilder<SpiderWebBool>&) {}
};

}  // namespace tidy
