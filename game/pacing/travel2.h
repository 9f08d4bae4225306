#pragma once
#include <vector>

#include "platform/behaviour.h"
#include "platform/clock.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace tidy {

enum class Room;
class UseCleaningItems;
class TotalHealth;
class SoundControl1;

// The guide character. A walk-in (the controller's guide reset) plays the
// walk, shows the stage's child briefly, then hands the level its next task:
// the brush at stage 1, the arrow step of the mode from stage 2 on. Its
// motion is all animation; `index` is the stage, `Inde` the phase (1
// entering, 2 arrived).
class travel2 : public Behaviour {
 public:
  std::vector<Vec2> spawnPoints;       // [0] where the guide stands
  std::vector<Vec2> spawnPointsRight;
  float moveSpeed = 0;                 // not used
  int currentPosition = 0;
  int currentPosRight = 0;
  inline static travel2* travel = nullptr;  // the most recently created guide
  int index = 1;        // the stage, 0 to 9
  int Inde = 1;         // 1 entering, 2 arrived
  bool walking = true;  // the guide acts only while set
  bool isStop = true;   // latch: the brush or arrow step of this walk-in
  bool isSound = true;  // latch: clip 0 and the start of Indexing
  bool isSoundOne = true;  // latch: clip 1

  static void describe(ClassBuilder<travel2>& c);
  void validate(SceneCheck& check) const override;

  void onCreated() override;
  void onFirstRun() override;
  void onUpdate() override;

  void AnimForRepeat();

  // Timed sequences, in the order a walk-in runs them.
  Routine Indexing();
  Routine RightMove();
  Routine C();
  Routine RightMoveStart();
  Routine BrushI();
  Routine ArrowShow();

  // The arrow step of the current mode and stage.
  void arrowStep(Room room, int stage);

 private:
  void playClip(int clip);
  void showStageChild(bool shown);

  UseCleaningItems* clean = nullptr;
  TotalHealth* totalHealth = nullptr;
  SoundControl1* sound = nullptr;
  // The game time of the last arrived frame that started C and
  // RightMoveStart: while time is frozen the copies would all wake together
  // and repeat each other, so each frozen moment starts them once.
  Ticks arrivedStartedAt_ = -1;
  // Counts the hand-overs armed (`isStop` raised again by a guide reset).
  // The copies of RightMoveStart still running from an earlier arrival
  // belong to that one and must not take the new hand-over early.
  int handOver_ = 0;
  bool stopSeen_ = false;
};

}  // namespace tidy
