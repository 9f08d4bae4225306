#pragma once
#include <initializer_list>

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace tidy {

enum class Room;
class Health4Glass;
class SoundControl1;
class TotalHealth;
class UseCleaningItems;
class travel2;

// A liquid target. In a liquid step a press pours the step's liquid here and
// starts the step's liquid sequence on the target, which lands the liquid,
// waits for every target of the step and hands the level to its next step.
// In a decoration step a press places the picked decoration and removes the
// target.
//
// The press and its tables are in down_liquid.cpp, the blocks the sequences
// share in liquid_blocks.cpp, the rooms' sequences in bathroom_liquids.cpp,
// kitchen_liquids.cpp and room_liquids.cpp.
class DownLiquid : public Behaviour {
 public:
  SceneObject* g = nullptr;  // moved to the press point
  UseCleaningItems* clean = nullptr;  // looked up when created
  Image* img = nullptr;      // takes `c` when served; anchors the sparkle
  Color c;                   // the applied colour
  int l = 0;                 // the target's number within its step, from 1
  bool isActive = true;      // the target takes presses
  TotalHealth* totalHealth = nullptr;  // looked up when created
  Health4Glass* health = nullptr;      // never set or used
  DownLiquid* downLiquid = nullptr;    // never set or used
  SoundControl1* sound = nullptr;      // looked up when created
  travel2* travel = nullptr;           // looked up when created

  static void describe(ClassBuilder<DownLiquid>& c) {
    c.field("g", &DownLiquid::g)
        .field("img", &DownLiquid::img)
        .field("c", &DownLiquid::c)
        .field("l", &DownLiquid::l)
        .field("isActive", &DownLiquid::isActive)
        .ignored("show", "a second colour that nothing applies")
        .ignored("isSound", "the pour sounds through the effect player")
        .ignored("x", "the press point comes with the press")
        .ignored("y", "the press point comes with the press");
  }
  void validate(SceneCheck& check) const override;

  void onCreated() override;
  // Every frame while shown: the target's animator is told when the target
  // starts or stops taking a press, so none turns pressable unseen.
  void onUpdate() override;
  // The gate, the row of the mode and step, and the close: every press that
  // passes the gate leaves the controller's isActive false.
  void onPointerDown(const PointerEvent& e) override;
  // A press now would pour, place or finish: the gate is open and the
  // step has a row that does something.
  bool takesPress() const;

  // The bathroom's liquid sequences, by the step that starts them.
  Routine LiquidOpenGreen();   // 2
  Routine LiquidOpenPink();    // 4
  Routine LiquidWaterSpray();  // 6
  Routine MirrorSpray();       // 9
  Routine LiquidBasinPink();   // 11
  Routine BasinPinkSpray();    // 13
  Routine BasinZoom();         // 15
  Routine BathTub();           // 24
  Routine ImageDelay();        // 27
  Routine WaterSprayImage();   // 29
  Routine ImageComplete();     // 31

  // The kitchen's, by the step that starts them.
  Routine LiquidKitchenGreen();       // 8
  Routine KitchenLiquidWaterSpray();  // 10
  Routine KitchenLiquidSinkSpray();   // 14
  Routine KitchenLiquidGasSpray();    // 16
  Routine KitchenLiquidGasSpray2();   // 18
  Routine MicroWaveSpray();           // 21
  Routine MicroWaveSpray2();          // 23
  Routine KitchenLiquidFreezSpray();  // 26

  // The room's.
  Routine LiquidRoomGreen();       // 9
  Routine RoomLiquidWaterSpray();  // 11
  Routine RoomLiquidSpray();       // 13
  Routine RoomLiquidSpray2();      // 15

 private:
  // Building blocks of the sequences.
  enum class Mark { Bottle, Spray, Fridge };  // the mark's template
  enum class Record { UpToTarget, FirstSlot, FirstSlotIfFirstTarget };
  // The new step's highlight: BasinBrushIn, the bathroom hand brush's
  // BrushIn, the star alone, or none.
  enum class Hint { Basin, Brush, Star, None };
  // What a hand-over sets up for the next step.
  struct HandOver {
    int step;
    float countdown;   // seconds on the level clock
    float barMaximum;  // of the total bar
    SceneObject* UseCleaningItems::*tool = nullptr;  // a further handle armed for the step
    std::initializer_list<int> markers = {};          // target markers of the step just finished
    Hint hint = Hint::Basin;
  };

  // A liquid mark on this target, under InCanvas, recorded in liquidAdd by
  // the rule; `limit` is the highest target number recorded.
  SceneObject* liquidMark(Mark mark, Record rule, int limit = 0);
  void landing();
  // The next target of the step may be pressed.
  void reArm();
  // True when this landing served the step's last target; it then closes
  // the step. Otherwise the sequence ends here.
  bool gate(int targets);
  // Shows the clock, runs it and hides it again as the hand-over begins.
  Routine clockInterlude();

  // The openings, each from the wait that lets the press finish.
  // A bottle: mark, landing, re-arm, and the count logged.
  Routine bottleLanding(int targets);
  // A spray that counts: "LiquidWater" on liquidAnim[anim] done, mark,
  // landing, re-arm, and 0.2 s before the gate.
  Routine sprayLanding(int anim, Mark mark, Record rule, int limit = 0);
  // A one-target spray that counts nothing: the parameter on
  // liquidAnim[anim] done, mark in the first slot, and the item picture goes.
  Routine sprayOnce(int anim, const char* parameter);

  // The level moves to the next step: step, handles, clock, bar, highlight
  // and markers.
  void nextStep(const HandOver& next);
  // A counting step's whole hand-over: isAnim off, the next step, the count
  // back to 0, presses taken again, and the log line.
  void handOver(const HandOver& next);
  void setCountdown(float seconds);
  void setBarMaximum(float maximum);
  void hideMarkers(std::initializer_list<int> markers);
  void setLiquidParam(int k, const char* parameter, int value);
  // The two microwave sprays differ only in the step they hand over to and
  // the marker they hide.
  Routine microwaveSpray(int next, int marker);

  Room room() const;
  int step() const;
  void placeDecoration(const PointerEvent& e, int entry);
  void finishPicture(const PointerEvent& e);
  void sparkleOnImage();

  bool readyKnown_ = false;  // the animator has been told once
  bool ready_ = false;       // what it was told
};

// A bottle or spray animator holder; nothing reads it.
class AnimationForLiquid : public Behaviour {
 public:
  Animator* anim = nullptr;
  static void describe(ClassBuilder<AnimationForLiquid>& c) { c.field("anim", &AnimationForLiquid::anim); }
};

// A press on a liquid target at this step pours or finishes: the targets a
// step shows for it must take the press.
bool pressPours(Room room, int step);

// The launch check of a room's decoration steps: each step that places a
// decoration has a target in the scene to place it on.
void checkPlacementTargets(SceneCheck& check, Room room, const UseCleaningItems& level);

}  // namespace tidy
