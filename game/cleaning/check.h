#pragma once
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace tidy {

enum class Room;
class DownLiquid;
class Game;
class Health4Glass;
class SoundControl1;
class TotalHealth;
class UseCleaningItems;
class travel2;

// A dirty surface: armed when the level reaches its step, brushed until its
// bar is full, then finished, and finally hidden with the rest of its task.
// Finishing counts the surface and starts the three completion checks that
// end the task once enough of its surfaces are done.
//
// Brushing and arming are in check.cpp, the completion checks in
// completion.cpp.
class Check : public Behaviour {
 public:
  bool isC = false;              // a brush rests on the surface now
  bool isBrushCleaning = false;  // armed; stays set for the life of the scene
  bool isBooleanActive = true;   // not armed yet
  Color store_Color{0, 0, 0, 0}; // the dirt colour at the last brushing; not read
  Color c{0, 0, 0, 0};           // working colour: the dirt with its alpha lowered
  SceneObject* y = nullptr;      // the last sparkle made on this surface
  int inCheckIndex = 0;          // the step that arms it
  AudioSource* audio = nullptr;  // its own; played when it is finished

  // The scene's single instances, looked up when created.
  travel2* travel = nullptr;
  UseCleaningItems* clean = nullptr;
  DownLiquid* downLiquid = nullptr;  // not used
  TotalHealth* totalHealth = nullptr;
  SoundControl1* sound = nullptr;

  static constexpr float kFade = 0.002f;          // alpha per brushing step
  static constexpr float kSparkleLifetime = 0.85f;

  static void describe(ClassBuilder<Check>& c) {
    c.field("isC", &Check::isC)
        .field("isBrushCleaning", &Check::isBrushCleaning)
        .field("isBooleanActive", &Check::isBooleanActive)
        .field("inCheckIndex", &Check::inCheckIndex).required()
        .op("BooleanCheck", &Check::BooleanCheck)
        .op("CountFinish1", &Check::CountFinish1)
        .op("CheckCleanItems", &Check::CheckCleanItems);
  }
  void validate(SceneCheck& check) const override;

  void onCreated() override;
  // Every frame: arm the surfaces whose step has come. The first surface to
  // update at a new step arms them all; until the step moves on, the list
  // is not walked again.
  void onUpdate() override;

  void BooleanCheck();
  // One brushing step from the brush's overlap.
  void IncreaseHealthBar(Health4Glass& h);
  // Hands the faded dirt colour to the step's liquid marks, or fades the
  // second picture in.
  void ForMode(Health4Glass& h, Color color);
  // Hides the target marker of a finished surface.
  void Mode(Health4Glass& h);

  // The completion checks a finished surface starts, in the order they act.
  void CountFinish1();
  Routine CountFinished();
  Routine CountFinish();

  // Hides every armed surface: the task's and every earlier one.
  void CheckCleanItems();
  // The same 2 s later; the fixtures start it on the controller.
  Routine waitForCleanItems();

 private:
  Room room() const;
  void finish(Health4Glass& h);
  static void showBarsOfStep(UseCleaningItems& level);
};

// Hides every armed surface of the level, each with its log line.
void hideArmedSurfaces(Game& game, UseCleaningItems& level);

}  // namespace tidy
