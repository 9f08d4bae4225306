#pragma once
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace tidy {

enum class Room;
class SoundControl1;
class TotalHealth;
class UseCleaningItems;

// A tool handle: the object the player touches to take up what the current
// step needs. It answers only while armed for the step (`showSolutionIndex`
// equals the step); the object that then follows the finger is always the
// step's item picture, `i`[step], whichever handle was touched.
class DragHandler : public Behaviour {
 public:
  inline static SceneObject* itemBeingDragged = nullptr;  // one for the class; nothing reads it
  Vec2 startPos;                         // the item picture's position at drag begin
  SceneObject* startParent = nullptr;    // and its parent
  UseCleaningItems* clean = nullptr;     // looked up when created
  bool isTouch = false;  // a bathroom press happened: brush-out runs every frame until cleared
  bool isNot = true;     // one-shot for the rows marked once below
  bool isSound = true;   // set by BrushIn; not read
  bool isT = true;       // one-shot for the room's step 7 countdown
  int showSolutionIndex = 0;             // the step this handle answers at
  TotalHealth* totalHealth = nullptr;    // looked up when created; not used
  SoundControl1* sound = nullptr;        // looked up when created

  static void describe(ClassBuilder<DragHandler>& c) {
    c.field("isTouch", &DragHandler::isTouch)
        .field("isNot", &DragHandler::isNot)
        .field("isSound", &DragHandler::isSound)
        .field("isT", &DragHandler::isT)
        .field("showSolutionIndex", &DragHandler::showSolutionIndex).required()
        .op("DecorationItems", &DragHandler::DecorationItems);
  }
  void validate(SceneCheck& check) const override;

  void onCreated() override;
  // Every frame: the bathroom's brush-out while a press is being held on to.
  void onUpdate() override;
  // A press takes up the step's item: it jumps under the finger and the
  // step's markers, hints and stars show.
  void onPointerDown(const PointerEvent& e) override;
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  // Released items stay where they are let go; there is no drop target.
  void onDragEnd(const PointerEvent& e) override;

  void DecorationItems() {}  // bound to nothing; does nothing

 private:
  bool armed() const;
  SceneObject* item() const;
  void bathroomPress(const PointerEvent& e);
  void kitchenOrRoomPress(const PointerEvent& e, Room room);
  void applyRow(Room room, int step);
};

// The launch check of a room's tool steps: each step a tool press drives
// has a handle the scene gives for it, or one a hand-over arms.
void checkToolSteps(SceneCheck& check, Room room, const UseCleaningItems& level);

// Arms the handle on a tool object for a step, as every writer of a new step
// does for the tools it names.
void armTool(SceneObject* tool, int step);

}  // namespace tidy
