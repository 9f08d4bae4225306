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
class Waste : public Behaviour {
 public:
  inline static SceneObject* itemBeingDragged = nullptr;  // not read
  Vec2 startPos;
  SceneObject* startParent = nullptr;
  int index = 0;         // the step it stands for; its picture in the controller's `sprite`
  bool isWaste = true;   // it can still be picked up

 private:
  UseCleaningItems* clean = nullptr;
  Dustbin* dustbin = nullptr;
  DragHandler* drag = nullptr;
  SoundControl1* sound = nullptr;

 public:
  static void describe(ClassBuilder<Waste>& c) {
    c.field("index", &Waste::index).field("isWaste", &Waste::isWaste);
  }
};

}  // namespace tidy
