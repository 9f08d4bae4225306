#pragma once
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace tidy {

class Dustbin;
class DragHandler;
class SoundControl1;
class UseCleaningItems;

// A piece of litter: a tap picks it up, a tap on the dustbin throws it in.
// The kitchen and the room open with six pieces (steps 1 to 6); the room's
// curtains are a second lot from step 16 on, thrown into the dustbin that
// comes with them. A pick moves the level to the piece's own step, so the
// tool handle lets the piece's picture in the hand be dragged.
class Waste : public Behaviour {
 public:
  inline static SceneObject* itemBeingDragged = nullptr;  // not read
  Vec2 startPos;
  SceneObject* startParent = nullptr;
  int index = 0;         // the step it stands for; its picture in the controller's `sprite`
  bool isWaste = true;   // it can still be picked up

 private:
  UseCleaningItems* clean = nullptr;
  Dustbin* dustbin = nullptr;  // the first lot's, found when created
  DragHandler* drag = nullptr;  // not used
  SoundControl1* sound = nullptr;  // not used: effects go through playEffect

 public:
  static void describe(ClassBuilder<Waste>& c) {
    c.field("index", &Waste::index).field("isWaste", &Waste::isWaste);
  }
  void validate(SceneCheck& check) const override;

  // Created: every object of the scene exists; look the single instances up.
  void onCreated() override;
  // The pick: the piece leaves the floor for the hand.
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent&) override {}
  // Drags are not gated: a piece whose pick was refused can be pushed about
  // and stays where it is let go. A picked piece is inactive and gets none.
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;

 private:
  void pickFirstLot(const PointerEvent& e);
  void pickSecondLot(const PointerEvent& e);
  // The piece's picture to the finger, the piece off the floor.
  void takeIntoHand(const PointerEvent& e);
  Dustbin* firstLotDustbin() const;
};

// A tap target that only says it was tapped.
class WasteDown : public Behaviour {
 public:
  static void describe(ClassBuilder<WasteDown>&) {}
  void onPointerDown(const PointerEvent& e) override;
};

}  // namespace tidy
