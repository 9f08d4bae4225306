/*
 * Checks the guide, a travel2 component, in two ways. The walk-in tests let game time run and
 * compare the moments of arrival, hint and arrow step with the log. The ArrowStep tests hold the
 * guide still with stopGuide and call arrowStep with a room and a stage directly, so the walk-in
 * cannot alter the state being compared. In both, the results show up mainly in the
 * UseCleaningItems controller, which holds the step, the press flags, the choices and the liquid
 * marks.
 */
#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/common/anim_params.h"

#include "game/common/room.h"
#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {
namespace {

using test::clipPath;
using test::LevelFixture;
using test::LevelGame;
using test::LevelOptions;

constexpr double kFrame = 1.0 / 60;

TEST(GuideWalkIn, arrivesAfter3_2sAndBringsTheFirstHintAbout2_7sLater) {
  // The effects switch plays sounds at 4 and is silent at 5; the timing and the hint must be the
  // same for both.
  for (int effects : {4, 5}) {
    SCOPED_TRACE("effects switch " + std::to_string(effects));
    LevelGame L(1, LevelOptions::visit());
    L.t.game().prefs().setInt("sound1", effects);
    L.t.step();
    const double start = L.t.logTimes("CHange..............").at(0);
    auto& stage = L.t.at("/Guide/stage1");

    // The two runs bracket 2.2 s by one frame on each side: the stage child must be hidden a frame
    // before and visible a frame after.
    L.t.run(2.2 - kFrame);
    EXPECT_FALSE(stage.activeSelf());
    L.t.run(2 * kFrame);
    EXPECT_TRUE(stage.activeSelf()) << "the stage child shows 2.2 s in";
    // This brings the total to about 3.22 s, just past the arrival at 3.2 s.
    L.t.run(1.0);
    EXPECT_EQ(L.guide().Inde, 2);
    L.t.run(0.2);
    EXPECT_FALSE(stage.activeSelf()) << "hidden again just after the arrival";

    L.t.run(4);
    auto hint = L.t.logTimes(" : 1");
    ASSERT_EQ(hint.size(), 1u) << "BrushIn once per walk-in";
    // The expected 5.9 s is the 3.2 s walk plus the 2.7 s wait before the hint, with two and a
    // half frames of slack.
    EXPECT_NEAR(hint[0] - start, 5.9, 2.5 * kFrame);
    EXPECT_EQ(L.param("anim", 0, hint::kName), hint::On.value);
    EXPECT_EQ(L.param("stars", 0, star::kName), star::Show.value);
    EXPECT_EQ(L.t.logCount("Pick Cleaning Solution........"), 0) << "stage 1 runs no arrow step";

    int walkClips = 0, stageClips = 0;
    for (const auto& p : L.t.headless().recorder().played) {
      walkClips += p.clip == clipPath(clip::GuideStep);
      stageClips += p.clip == clipPath(clip::GuideHint);
    }
    EXPECT_EQ(walkClips, effects == 4 ? 2 : 0) << "the walk-in's first frame and the arrival's";
    EXPECT_EQ(stageClips, effects == 4 ? 1 : 0);
  }
}

TEST(GuideWalkIn, aResetSendsItAgainAndItsArrowStepFollowsOnce) {
  LevelGame L(1, LevelOptions::visit());
  L.t.step();
  L.t.run(8);  // the first walk-in is over
  L.clean().guideReset(2, true);
  const double sent = L.t.game().time();
  L.t.run(8);
  auto picked = L.t.logTimes("Pick Cleaning Solution........");
  ASSERT_EQ(picked.size(), 1u);
  // The arrow step is due 6.4 s after the reset: 3.2 s of walking, then waits of 1.7 s and 1.5 s.
  EXPECT_NEAR(picked[0] - sent, 3.2 + 1.7 + 1.5, 2.5 * kFrame);
  EXPECT_EQ(L.clean().solutionsIndex, 2);
  EXPECT_EQ(L.t.at("/Level/Drag").get<DragHandler>()->showSolutionIndex, 2);
  EXPECT_TRUE(L.t.at("/Level/Sol/d2").child(0)->activeSelf());
}

TEST(GuideWalkIn, staysBoundedWhileTimeIsFrozenAndStillHandsOverOnceOnSchedule) {
  LevelGame L(1, LevelOptions::visit());
  L.t.step();
  L.t.run(8);
  L.clean().guideReset(2, true);
  // At 3.5 s the guide has arrived but its arrow step, due at 6.4 s, is still pending, so the
  // freeze falls between the two.
  L.t.run(3.5);  // arrived
  ASSERT_EQ(L.guide().Inde, 2);
  const size_t running = L.t.at("/Guide").routineCount();
  L.t.game().setTimeScale(0);
  L.t.step(3600);
  // A routine started on each frozen frame would add 3600 here; the allowance of two leaves no
  // room for such a build-up.
  EXPECT_LE(L.t.at("/Guide").routineCount(), running + 2);
  EXPECT_EQ(L.t.logCount("Pick Cleaning Solution........"), 0);
  L.t.game().setTimeScale(1);
  // About 2.9 s of waiting was left at the freeze, so 5 s is enough for the hand-over and would
  // also expose a second one.
  L.t.run(5);
  EXPECT_EQ(L.t.logCount("Pick Cleaning Solution........"), 1);
  EXPECT_EQ(L.clean().solutionsIndex, 2);
}

TEST(GuideWalkIn, doesNothingWhileHeldAndResumesWhenLetGo) {
  LevelGame L(1, LevelOptions::visit());
  L.stopGuide();
  L.t.run(10);
  EXPECT_EQ(L.t.logCount("CHange.............."), 0);
  EXPECT_EQ(L.t.logCount(" : 1"), 0);
  L.guide().walking = true;
  // A full walk-in needs 5.9 s to reach the hint, so 7 s covers it when counted from the release.
  L.t.run(7);
  EXPECT_EQ(L.t.logCount(" : 1"), 1);
}

TEST(ArrowStep, setsEachModesNextStepCountdownAndBar) {
  struct Case {
    int mode;
    int stage;
    int step;          // the step after it (the level starts at 7 here)
    float countdown;   // 60 = left as it was
    float barMaximum;  // 10 = left as it was
    int hint;          // anim entry given "SpiderWeb" 1, or -1
    const char* log;
  };
  // Stage 4 in mode 2, for example, must move the step from 7 to 13, set the countdown to 15 and
  // the bar to 5, and turn on hint 13. The last two entries match no row and must leave everything
  // alone.
  const Case cases[] = {
      {1, 2, 2, 60, 10, -1, "Pick Cleaning Solution........"},
      {1, 3, 4, 60, 10, -1, nullptr},
      {1, 4, 6, 60, 10, -1, nullptr},
      {2, 2, 7, 60, 10, 7, "Pick"},
      {2, 3, 10, 60, 10, 10, "Pick"},
      {2, 4, 13, 15, 5, 13, "Pick"},
      {3, 2, 7, 60, 10, 7, "Pick"},
      {3, 3, 8, 45, 15, 8, nullptr},
      {3, 4, 11, 60, 15, 11, nullptr},
      {3, 5, 13, 60, 10, 13, nullptr},
      {3, 7, 20, 60, 10, 20, "........... /////////////...................."},
      {1, 9, 7, 60, 10, -1, nullptr},  // no row: nothing
      {2, 1, 7, 60, 10, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " stage " + std::to_string(c.stage));
    // The countdown, the bar and the main tool start at values that show
    // whether a row left them as they were.
    LevelGame L(c.mode, LevelOptions::visit(), [](LevelFixture& f) {
      f.component("/Timer", "TimerClass")["gameTimer"] = 60;
      f.component("/Total", "Slider")["maximum"] = 10;
      f.component("/Level/Drag", "DragHandler")["showSolutionIndex"] = 0;
    });
    L.stopGuide();
    L.t.step();
    L.clean().solutionsIndex = 7;
    // Raised beforehand so that the mode 2 rows can be seen to lower it.
    L.clean().isAnim = true;
    L.guide().arrowStep(storedRoom(L.game()), c.stage);
    EXPECT_EQ(L.clean().solutionsIndex, c.step);
    // A step of 7 means the index did not move, and the tool then has to keep its starting 0; any
    // other step must reach the tool as well.
    EXPECT_EQ(L.t.at("/Level/Drag").get<DragHandler>()->showSolutionIndex, c.step == 7 ? 0 : c.step);
    EXPECT_FLOAT_EQ(L.timer().gameTimer, c.countdown);
    EXPECT_FLOAT_EQ(L.total().totalBar->maximum, c.barMaximum);
    // The whole range from 7 to 34 is read, so a hint turned on at a wrong entry fails too. With
    // -1 none may be on.
    for (int k = 7; k < 35; ++k) EXPECT_EQ(L.param("anim", k, hint::kName), k == c.hint ? 1 : 0) << "anim " << k;
    if (c.hint > 0 && c.mode == 2) {
      EXPECT_FALSE(L.clean().isAnim) << "the brush is brought in";
    }
    if (c.log) {
      EXPECT_EQ(L.t.logCount(c.log), 1);
    }
  }
}

// An emptied slot is what keeps a later tint from reaching a destroyed mark.
TEST(ArrowStep, destroysTheStepsLiquidMarksAndEmptiesTheirSlots) {
  struct Case {
    int stage;
    int dropped;
  };
  for (Case c : {Case{3, 2}, Case{4, 1}, Case{5, 2}}) {
    LevelGame L(1, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    L.clean().isActive = false;
    std::vector<SceneObject*> marks;
    for (int k = 0; k < 3; ++k) marks.push_back(&L.entry("liquidAdd", k));
    L.guide().arrowStep(Room::Bathroom, c.stage);
    // One frame passes before the marks are asked whether they are alive, so that their
    // destruction has taken effect.
    L.t.step();
    for (int k = 0; k < 3; ++k) {
      // With stage 4 one mark is dropped: slot 0 is emptied and its mark destroyed, while slots 1
      // and 2 keep theirs.
      EXPECT_EQ(marks[k]->alive(), k >= c.dropped) << c.stage << ": " << k;
      EXPECT_EQ(L.clean().liquidAdd[k], k < c.dropped ? nullptr : marks[k]) << c.stage << ": " << k;
    }
    // Stage 3 leaves the controller closed to presses; stages 4 and 5 open it.
    EXPECT_EQ(L.clean().isActive, c.stage >= 4) << c.stage;
  }
}

TEST(ArrowStep, reopensTheRemainingChoicesAndEndsTheChoiceAfterTheThirdFixture) {
  struct Case {
    int mode;
    int stage;
    int counter;
    bool panel;    // the room-complete panel
    bool fridge;   // the fridge button
    bool fanfare;  // effect clip 13
  };
  for (Case c : {Case{1, 5, 0, false, false, false}, Case{1, 6, 1, false, false, false}, Case{1, 8, 3, true, false, true},
                 Case{2, 5, 0, false, false, false}, Case{2, 7, 3, false, true, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " stage " + std::to_string(c.stage));
    LevelGame L(c.mode, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    L.clean().hideChoices();
    // Choice 1 is marked as already used. All four are hidden at this point, so arrowStep must
    // bring back 0, 2 and 3 and leave this one hidden.
    L.entry("selectingItems", 1).get<SelectAnyOne>()->isSelectAnyOne = false;
    L.clean().isActive = false;
    L.clean().isSelect = false;
    L.clean().selectAnyOneCounter = c.counter;
    L.t.at("/Level/BrushTool").get<DragHandler>()->isTouch = true;
    // The result is dropped on purpose: the call clears the clips heard so far, and the later
    // comparison then sees only what arrowStep caused.
    L.clips();
    L.guide().arrowStep(storedRoom(L.game()), c.stage);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(L.entry("selectingItems", k).activeSelf(), k != 1) << k;
    EXPECT_TRUE(L.clean().isActive);
    EXPECT_TRUE(L.clean().isSelect);
    if (c.stage == 5 && c.mode == 1) {
      EXPECT_FALSE(L.t.at("/Level/BrushTool").get<DragHandler>()->isTouch);
    }
    // The room-complete panel opens between 1.4 s and 1.6 s after the call, and only where the
    // counter has reached 3 in mode 1. Mode 2 shows the fridge button at that count instead.
    L.t.run(1.4);
    EXPECT_FALSE(L.t.at("/Level/bathRoomComplete").activeSelf());
    L.t.run(0.2);
    EXPECT_EQ(L.t.at("/Level/bathRoomComplete").activeSelf(), c.panel);
    EXPECT_EQ(L.t.at("/Level/freezBtn").activeSelf(), c.fridge);
    EXPECT_EQ(L.clips(), c.fanfare ? std::vector<std::string>{clipPath(clip::RoomFanfare)} : std::vector<std::string>{});
  }
}

TEST(ArrowStep, kitchenStageNineOpensTheRoomCompletePanelAndTheRoomsEndGoesHome) {
  {
    LevelGame L(2, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    L.clips();
    L.guide().arrowStep(Room::Kitchen, 9);
    // The kitchen's panel is open as soon as the call returns, without the wait the bathroom has.
    EXPECT_TRUE(L.t.at("/Level/bathRoomComplete").activeSelf());
    EXPECT_EQ(L.clips(), std::vector<std::string>{clipPath(clip::RoomFanfare)});
  }
  {
    LevelGame L(3, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    L.guide().arrowStep(Room::Room, 8);
    L.t.run(1.4);
    EXPECT_FALSE(L.t.game().loadPending());
    // Seven frames more make about 1.52 s, just enough to pass the 1.5 s mark that had not been
    // reached before.
    L.t.step(7);
    EXPECT_EQ(L.t.logCount("..................Cleaned Room........................."), 1);
  }
}

TEST(ArrowStep, theRoomsCurtainsSetWasteOnEveryEntryOnlyWithMoreThan16) {
  // The two counts sit on either side of the limit: 16 entries must all stay at 0 and 17 must all
  // be set to 1. The isWaste flag and the two baskets do not depend on the count.
  for (int wasteCount : {16, 17}) {
    LevelOptions opt = LevelOptions::visit();
    opt.wasteCount = wasteCount;
    LevelGame L(3, opt);
    L.stopGuide();
    L.t.step();
    L.guide().arrowStep(Room::Room, 6);
    EXPECT_TRUE(L.clean().isWaste);
    EXPECT_EQ(L.param("liquidAnim", 8, basket::kName), basket::Open.value);
    EXPECT_EQ(L.param("liquidAnim", 9, basket::kName), basket::Open.value);
    for (int k = 0; k < wasteCount; ++k) EXPECT_EQ(L.param("waste", k, litter::kName), wasteCount > 16 ? 1 : 0) << k;
  }
}

}  // namespace
}  // namespace tidy
