/*
 * Runs the level's guide through a walk-in and gives the level its next task at the end. onUpdate
 * acts on Inde: in phase 1 it starts Indexing once, which shows the stage's child and, through
 * RightMove, sets Inde to 2. In phase 2 it starts C, which hides the child, and RightMoveStart,
 * which sends the guide out and starts BrushI or ArrowShow. ArrowShow applies the stage's row of
 * kArrowSteps to the level. Another walk-in needs walking set, Inde back at 1 and the latches
 * isStop and isSound raised.
 */
#include "game/pacing/travel2.h"

#include <array>

#include "game/audio/clips.h"
#include "game/audio/music.h"
#include "game/audio/switches.h"
#include "game/audio/sound_control.h"
#include "game/level/level_actions.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "platform/game.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"
#include "game/waste/waste.h"

namespace tidy {

namespace {

constexpr int kStages = 9;  // stage k shows child k - 1

// The hand-over at the end of a walk-in, by mode and stage. The actions of
// a row run in the order of the fields.
struct ArrowRow {
  Room room;
  int stage;
  float barMaximum = 0;     // the total progress bar's maximum, 0 to leave it
  // Zero means no change here and in showStep, so a row cannot select step 0.
  int setStep = 0;          // the step and the main tool's index
  int showStep = 0;         // the same, and the step's solution highlight
  float countdown = 0;      // gameTimer, 0 to leave it
  int dropMarks = 0;        // liquidAdd[0 .. n-1] destroyed and their slots emptied
  bool choices = false;     // show the remaining choices
  bool markActive = false;  // isActive and isSelect
  bool isActive = false;    // isActive alone
  bool releaseBrush = false;  // the brush tool's isTouch cleared
  bool brushIn = false;     // isAnim cleared, then BasinBrushIn
  int hint = 0;             // "SpiderWeb" 1 on anim[n]
  bool curtains = false;    // the room's phase-2 waste becomes pickable
  bool roomComplete = false;
  bool cleanBathroom = false;  // the completion check of the choice or the room
  const char* log = nullptr;
};

// Stage 1 has no row because RightMoveStart sends it to BrushI. A stage without a row, such as
// Bathroom 9, ends its walk-in without a task. Keep one row per room and stage, since arrowStep
// takes the last match.
constexpr std::array kArrowSteps{
    ArrowRow{.room = Room::Bathroom, .stage = 2, .showStep = 2, .log = "Pick Cleaning Solution........"},
    ArrowRow{.room = Room::Bathroom, .stage = 3, .showStep = 4, .dropMarks = 2},
    ArrowRow{.room = Room::Bathroom, .stage = 4, .showStep = 6, .dropMarks = 1, .isActive = true},
    ArrowRow{.room = Room::Bathroom, .stage = 5, .dropMarks = 2, .choices = true, .markActive = true,
             .releaseBrush = true},
    ArrowRow{.room = Room::Bathroom, .stage = 6, .choices = true, .markActive = true, .cleanBathroom = true},
    ArrowRow{.room = Room::Bathroom, .stage = 7, .choices = true, .markActive = true, .cleanBathroom = true},
    ArrowRow{.room = Room::Bathroom, .stage = 8, .choices = true, .markActive = true, .cleanBathroom = true},
    ArrowRow{.room = Room::Kitchen, .stage = 2, .brushIn = true, .log = "Pick"},
    ArrowRow{.room = Room::Kitchen, .stage = 3, .setStep = 10, .brushIn = true, .log = "Pick"},
    ArrowRow{.room = Room::Kitchen, .stage = 4, .barMaximum = 5, .setStep = 13, .countdown = 15, .brushIn = true,
             .log = "Pick"},
    ArrowRow{.room = Room::Kitchen, .stage = 5, .choices = true, .markActive = true, .cleanBathroom = true,
             .log = "Pick"},
    ArrowRow{.room = Room::Kitchen, .stage = 6, .choices = true, .markActive = true, .cleanBathroom = true,
             .log = "Pick"},
    ArrowRow{.room = Room::Kitchen, .stage = 7, .choices = true, .markActive = true, .cleanBathroom = true,
             .log = "Pick"},
    ArrowRow{.room = Room::Kitchen, .stage = 8, .choices = true, .markActive = true, .cleanBathroom = true,
             .log = "Pick"},
    ArrowRow{.room = Room::Kitchen, .stage = 9, .roomComplete = true},
    ArrowRow{.room = Room::Room, .stage = 2, .brushIn = true, .log = "Pick"},
    ArrowRow{.room = Room::Room, .stage = 3, .barMaximum = 15, .setStep = 8, .countdown = 45, .brushIn = true},
    ArrowRow{.room = Room::Room, .stage = 4, .barMaximum = 15, .setStep = 11, .brushIn = true},
    ArrowRow{.room = Room::Room, .stage = 5, .setStep = 13, .brushIn = true},
    ArrowRow{.room = Room::Room, .stage = 6, .curtains = true},
    ArrowRow{.room = Room::Room, .stage = 7, .setStep = 20, .hint = 20,
             .log = "........... /////////////...................."},
    ArrowRow{.room = Room::Room, .stage = 8, .cleanBathroom = true},
};

}  // namespace

void travel2::describe(ClassBuilder<travel2>& c) {
  c.field("spawnPoints", &travel2::spawnPoints)
      .field("spawnPointsRight", &travel2::spawnPointsRight)
      .field("moveSpeed", &travel2::moveSpeed)
      .field("currentPosition", &travel2::currentPosition)
      .field("currentPosRight", &travel2::currentPosRight)
      .field("index", &travel2::index)
      .field("Inde", &travel2::Inde)
      .field("walking", &travel2::walking)
      .field("isStop", &travel2::isStop)
      .field("isSound", &travel2::isSound)
      .field("isSoundOne", &travel2::isSoundOne)
      .op("AnimForRepeat", &travel2::AnimForRepeat);
}

// A guide outside a level (the home screen's) only stands there.
void travel2::validate(SceneCheck& check) const {
  if (!check.sceneHas<UseCleaningItems>()) return;
  check.entries(spawnPoints, "spawnPoints", 1, "the guide's place");
  // Stage 9 shows child 8, so nine children are the fewest that give each stage its own.
  check.require(object().childCount() >= kStages,
                "the guide needs a child for each of its " + std::to_string(kStages) + " stages; it has " +
                    std::to_string(object().childCount()));
}

// Created: every object of the scene exists; look the single instances up.
void travel2::onCreated() {
  travel = this;
  clean = game().instance<UseCleaningItems>();
  totalHealth = game().instance<TotalHealth>();
  sound = game().instance<SoundControl1>();
}

void travel2::onFirstRun() {
  if (!spawnPoints.empty()) object().setPosition(spawnPoints[0]);
  currentPosition = 0;
}

void travel2::onUpdate() {
  // Counts the moment isStop goes from false to true. It stands before the early return so that a
  // hand-over armed while the guide is not walking still gets its own number.
  if (isStop && !stopSeen_) ++handOver_;
  stopSeen_ = isStop;
  if (!walking || !clean) return;
  // Counted from the first frame of phase 1, the child shows after 2.2 s, Inde becomes 2 after 3.2
  // s and the child hides after 3.3 s. The hand-over comes after 4.9 s, then the brush after 5.9 s
  // or the arrow step after 6.4 s. Waking on frames can add a little to each.
  if (Inde == 1) {
    setParam(clean->charater, guideWalk::In);
    game().log("CHange..............");
    setParam(entry(clean->anim, 2), guideBody::Walk);
    // Phase 1 lasts many frames; without clearing this latch each of them would start another
    // Indexing.
    if (isSound) {
      start(Indexing());
      playClip(clip::GuideStep);
      isSound = false;
    }
  } else if (Inde == 2) {
    if (isSound && game().prefs().getInt("sound1") == kSwitchOn) {
      playClip(clip::GuideStep);
      isSound = false;
    }
    // One pair per moment of game time: while time is frozen, more copies
    // would only wake together with this one and repeat it.
    const Ticks now = game().clock().now();
    if (now != arrivedStartedAt_) {
      arrivedStartedAt_ = now;
      start(C());
      start(RightMoveStart());
    }
    game().log("Inde : ", Inde);
  }
}

void travel2::AnimForRepeat() {
  if (clean) setParam(entry(clean->anim, 2), guideBody::Ready);
}

// The walk: the stage's child appears 2.2 s in, the arrival 1 s later.
Routine travel2::Indexing() {
  co_await tidy::wait(2.1f);
  setParam(entry(clean->anim, 2), guideBody::Point);
  co_await tidy::wait(0.1f);
  // Started as a routine of its own, so its one-second wait does not hold up the child shown
  // below.
  start(RightMove());
  if (isSoundOne && game().prefs().getInt("sound1") == kSwitchOn) {
    playClip(clip::GuideHint);
    isSoundOne = false;
  }
  showStageChild(true);
}

Routine travel2::RightMove() {
  co_await tidy::wait(1.0f);
  Inde = 2;
  // Raised again for the arrival's clip. Inde is already 2 here, so onUpdate cannot take it as a
  // reason to start Indexing again.
  isSound = true;
}

Routine travel2::C() {
  co_await tidy::wait(0.1f);
  showStageChild(false);
}

// The walk out; the first copy to finish hands the level its next task.
Routine travel2::RightMoveStart() {
  // Remembers which hand-over this copy was started for. A copy started under number 1 that wakes
  // after a guide reset has made it 2 fails the comparison below and leaves the new task alone.
  const int handOver = handOver_;
  co_await tidy::wait(0.2f);
  setParam(entry(clean->anim, 2), guideBody::Happy);
  setParam(clean->charater, guideWalk::Wave);
  co_await tidy::wait(1.5f);
  setParam(clean->charater, guideWalk::Out);
  if (isSound && game().prefs().getInt("sound1") == kSwitchOn) {
    walking = false;
    isSound = false;
  }
  // Phase 2 starts a copy of this routine for each new moment of game time, so many reach this
  // point. The first one with the current number lowers isStop and the others then pass by, which
  // keeps the task from being given twice. Stage 0 lowers the latch without starting a task.
  if (isStop && handOver == handOver_) {
    if (index == 1) start(BrushI());
    if (index >= 2) start(ArrowShow());
    isStop = false;
  }
}

Routine travel2::BrushI() {
  co_await tidy::wait(1.0f);
  if (clean->solutionsIndex == 8) {
    clean->BasinBrushIn();
  } else {
    clean->BrushIn();
    game().log("..................................................");
  }
}

Routine travel2::ArrowShow() {
  co_await tidy::wait(1.5f);
  // Room and stage are read after the wait, so the step applied is the one current at this moment,
  // not the one at the hand-over.
  arrowStep(storedRoom(game()), index);
}

// Applies one table row to the level at once, without waits. Kitchen stage 4, for example, sets
// the bar's maximum to 5, selects step 13, puts 15 s on the clock, clears isAnim and calls
// BasinBrushIn. A room and stage without a row change nothing.
void travel2::arrowStep(Room room, int stage) {
  const ArrowRow* row = nullptr;
  for (const auto& r : kArrowSteps)
    if (r.room == room && r.stage == stage) row = &r;
  if (!row || !clean) return;
  UseCleaningItems& level = *clean;

  if (row->barMaximum > 0 && totalHealth && totalHealth->totalBar) totalHealth->totalBar->setMaximum(row->barMaximum);
  // The step changes before the choices, the brush and the completion check further down, so those
  // calls run with the new step in place.
  if (row->setStep) level.setStep(row->setStep);
  if (row->showStep) {
    level.setStep(row->showStep);
    setShown(childOf(entry(level.displaySolutions, row->showStep), 0), true);
  }
  if (row->countdown > 0)
    if (auto* timer = game().instance<TimerClass>()) timer->gameTimer = row->countdown;
  // The last two arguments are the first and last index, both included: dropMarks = 2 gives 0 to
  // 1, and 0 gives the empty range 0 to -1.
  dropMarks(game(), level, 0, row->dropMarks - 1);
  if (row->choices) level.showRemainingChoices();
  if (row->markActive) {
    level.isActive = true;
    level.isSelect = true;
  }
  // Bathroom stage 4 uses this to set isActive while isSelect keeps its value.
  if (row->isActive) level.isActive = true;
  if (row->releaseBrush)
    if (auto* brush = usable(level.brushIndexChange) ? level.brushIndexChange->get<DragHandler>() : nullptr)
      brush->isTouch = false;
  if (row->brushIn) {
    level.isAnim = false;
    level.BasinBrushIn();
  }
  if (row->hint) setParam(entry(level.anim, row->hint), hint::On);
  if (row->curtains) {
    level.isWaste = true;
    setParam(entry(level.liquidAnim, 8), basket::Open);
    setParam(entry(level.liquidAnim, 9), basket::Open);
    for (SceneObject* curtain : level.Curtains)
      if (Waste* w = usable(curtain) ? curtain->get<Waste>() : nullptr) w->isWaste = true;
    // All or nothing: with 17 or more entries every one is made pickable, with 16 or fewer none
    // is.
    if (level.waste.size() > 16)
      for (Animator* w : level.waste) setParam(w, litter::Pickable);
  }
  if (row->roomComplete) {
    setShown(level.bathRoomComplete, true);
    playClip(clip::RoomFanfare);
  }
  // Started on the level rather than on the guide, so the routine belongs to the level's
  // behaviour.
  if (row->cleanBathroom) level.start(level.CleanBathroom());
  if (row->log) game().log(row->log);
}

void travel2::playClip(int clip) { playEffect(game(), clip); }

void travel2::showStageChild(bool shown) {
  // The range test must come before the cast: at stage 0, index - 1 is -1, which would turn into a
  // huge unsigned child number.
  if (index >= 1 && index <= kStages) setShown(object().child(static_cast<size_t>(index - 1)), shown);
}

}  // namespace tidy
