#pragma once
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace tidy {

enum class Room;
class UseCleaningItems;
class WarningSound;

// The level's countdown. The step logic writes `gameTimer` when a step
// begins and `isTimer` to start and stop it; when it runs out the step's
// scrubbing is undone and the retry panel opens, or the play-again panel at
// the third failure in a row.
class TimerClass : public Behaviour {
 public:
  float gameTimer = 0;            // seconds left in the step
  std::string timerString;        // the last text shown
  Text* timerText = nullptr;
  bool isTimer = false;           // the countdown runs
  SceneObject* reTryPanel = nullptr;
  SceneObject* playAgainPanel = nullptr;
  Color c1;                       // a reset surface's and liquid mark's colour
  Color c2;                       // the four fixed surfaces' reset colour
  std::vector<Animator*> anim;    // [0] retry panel, [1] play-again panel, [2] pause menu
  int counterForTimerfail = 0;    // failures since the last completed step

  static void describe(ClassBuilder<TimerClass>& c);
  void validate(SceneCheck& check) const override;

  void onUpdate() override;

  // Panel buttons.
  void Retry();
  void RetryForFail();
  void Home();
  void Mode();

  // A tool press on a scrub step starts the countdown. The step gets its
  // budget when its hand-over leaves it none (the kitchen's 12, 20 and 25,
  // at their first press) or when nothing is left on the clock, so a step
  // never fails at its first tick.
  void startStep(Room room, int step);
  // The countdown of a step's attempt, or 0 for a step without one.
  static float budget(Room room, int step);

  void TimerMethod();
  void FailWindow();
  void Reset();
  Routine WaitRetry();

  // "m:s", both plain integers truncated toward zero: 75.4 s reads "1:15".
  static std::string format(float seconds);

 private:
  UseCleaningItems* clean() const;
  void restoreStep(Room room, int step);

  int startedStep_ = -1;  // the step of the last press that started the countdown
  WarningSound* warning_ = nullptr;
  bool warningLooked_ = false;
};

// Called by the countdown every frame; it sounds nothing.
class WarningSound : public Behaviour {
 public:
  static void describe(ClassBuilder<WarningSound>& c);

  void onFirstRun() override;

  void SoundWarning() {}
  void WainingSoundStop() {}

 private:
  AudioSource* a = nullptr;
};

}  // namespace tidy
