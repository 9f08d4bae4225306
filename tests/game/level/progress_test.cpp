/*
 * Checks how a level turns its step hints, stars, progress panel and countdown on and off, one
 * method call at a time. Each test builds a LevelGame for a mode, stops the guide so that only the
 * test's own calls act, and lets a frame pass. It then writes solutionsIndex directly, calls the
 * method and reads animator parameters back through param, where 0 means untouched. Delays are
 * counted in frames, with one check just before the change and one on the frame that brings it.
 */
#include <gtest/gtest.h>

#include "game/common/anim_params.h"

#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/scrubbing.h"
#include "game/cleaning/drag_handler.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;
using test::LevelOptions;

enum class Op { BasinIn, BasinOut, BrushOut };

TEST(StepHints, turnOnAndOffByModeAndStep) {
  struct Case {
    int mode;
    int step;
    Op op;
    bool isAnim;
    int animEntry;
    int spiderWeb;  // expected on anim[animEntry]; 0 = untouched
    int starEntry;
    int star;       // expected on stars[starEntry]; 0 = untouched
  };
  const Case cases[] = {
      {1, 12, Op::BasinIn, true, 12, 1, 12, 1},
      {1, 17, Op::BasinIn, true, 17, 1, 17, 0},   // basin decorations: hint, no star
      {1, 23, Op::BasinOut, true, 23, 2, 23, 0},
      {1, 24, Op::BasinOut, true, 24, 2, 24, 2},
      {1, 12, Op::BasinOut, false, 12, 0, 12, 0},  // isAnim off: nothing
      {1, 8, Op::BrushOut, true, 0, 2, 0, 0},      // the shared star only from step 9
      {1, 9, Op::BrushOut, true, 0, 2, 0, 2},
      {1, 9, Op::BrushOut, false, 0, 0, 0, 0},
      {2, 15, Op::BasinOut, true, 15, 2, 15, 2},
      {2, 16, Op::BasinOut, true, 16, 0, 16, 0},  // left to the tool press
      {2, 16, Op::BasinIn, true, 16, 1, 16, 1},
      {2, 9, Op::BrushOut, true, 0, 0, 0, 0},
      {3, 16, Op::BasinOut, true, 16, 2, 16, 2},
      {3, 17, Op::BasinOut, true, 17, 0, 17, 0},
      {3, 20, Op::BasinIn, true, 20, 1, 20, 1},
      {4, 12, Op::BasinIn, true, 12, 0, 12, 0},  // no such room
  };
  // Each row gets a new level, because a parameter left by an earlier row could hide a missing
  // write or break an expected 0. Row {1, 24, BasinOut} must leave 2 on both anim[24] and
  // stars[24], while row {1, 23, BasinOut} ends the hint and leaves stars[23] at 0.
  for (const Case& c : cases) {
    LevelGame L(c.mode, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    L.clean().solutionsIndex = c.step;
    L.clean().isAnim = c.isAnim;
    if (c.op == Op::BasinIn) L.clean().BasinBrushIn();
    if (c.op == Op::BasinOut) L.clean().BasinBrushOut();
    if (c.op == Op::BrushOut) L.clean().BrushOut();
    EXPECT_EQ(L.param("anim", c.animEntry, hint::kName), c.spiderWeb) << "mode " << c.mode << " step " << c.step;
    EXPECT_EQ(L.param("stars", c.starEntry, star::kName), c.star) << "mode " << c.mode << " step " << c.step;
  }
}

TEST(StepHints, brushInStartsTheFirstBathroomHintOrThePhaseOneWaste) {
  {
    LevelGame L(1, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    // Lowered first, so that the true read below has to come from BrushIn.
    L.t.at("/Level/Drag").get<DragHandler>()->isSound = false;
    L.clean().BrushIn();
    EXPECT_EQ(L.param("anim", 0, hint::kName), hint::On.value);
    EXPECT_EQ(L.param("stars", 0, star::kName), star::Show.value);
    EXPECT_TRUE(L.t.at("/Level/Drag").get<DragHandler>()->isSound);
    EXPECT_EQ(L.t.logCount(" : 1"), 1);
  }
  for (int mode : {2, 3}) {
    LevelOptions opt = LevelOptions::visit();
    opt.wasteCount = 20;
    LevelGame L(mode, opt);
    L.stopGuide();
    L.t.step();
    L.clean().BrushIn();
    EXPECT_EQ(L.param("anim", 0, tub::kName), tub::On.value);
    EXPECT_EQ(L.param("anim", 5, tub::kName), tub::On.value);
    // The waste phase opens on the 30th frame: after 29 frames isWaste must still be false, and
    // one more raises it.
    L.t.step(29);
    EXPECT_FALSE(L.clean().isWaste);
    L.t.step(1);
    EXPECT_TRUE(L.clean().isWaste);
    // The option supplies 20 pieces, but just entries 0 to 5 are started; entries 6 to 19 must
    // stay at 0.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(L.param("waste", k, litter::kName), k < 6 ? 1 : 0) << "mode " << mode << " " << k;
  }
  {
    LevelGame L(2, LevelOptions::visit());  // past step 1 it only logs
    L.stopGuide();
    L.t.step();
    L.clean().solutionsIndex = 7;
    L.clean().BrushIn();
    // Twice the 30 frames waited above, so a delayed start would have shown by now.
    L.t.step(60);
    EXPECT_EQ(L.param("anim", 0, tub::kName), 0);
    EXPECT_FALSE(L.clean().isWaste);
    EXPECT_EQ(L.t.logCount(" : 2"), 1);
  }
}

TEST(ProgressPanel, aToolPressOnAScrubStepShowsThePanelAndStartsTheCountdownOnlyThere) {
  struct Case {
    int mode;
    int step;
    bool scrub;
  };
  for (const Case& c : {Case{1, 3, true}, Case{1, 2, false}, Case{1, 31, false}, Case{2, 12, true}, Case{2, 8, false},
                        Case{3, 16, true}, Case{3, 9, false}}) {
    LevelGame L(c.mode, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    // Hidden beforehand, so an active object afterwards proves that the press showed it; on the
    // other steps it must stay hidden.
    L.t.at("/Level/Drag").setActive(false);
    L.clean().solutionsIndex = c.step;
    if (c.mode == 1) L.clean().DragImage();
    if (c.mode == 2) L.clean().HealthBar4Kitchen();
    if (c.mode == 3) L.clean().HealthBar4Room();
    EXPECT_EQ(L.timer().isTimer, c.scrub) << "mode " << c.mode << " step " << c.step;
    EXPECT_EQ(L.param("anim", 1, healthPanel::kName), c.scrub ? 1 : 0) << "mode " << c.mode << " step " << c.step;
    EXPECT_EQ(L.t.at("/Level/Drag").activeSelf(), c.scrub) << "mode " << c.mode << " step " << c.step;
  }
}

TEST(ProgressPanel, finishingHidesThePanelStopsTheClockAndASecondLaterEmptiesBoth) {
  // A bar long enough to hold the value the test gives it.
  LevelGame L(1, LevelOptions::visit(),
              [](LevelFixture& f) { f.component("/Total", "Slider")["maximum"] = 10; });
  L.stopGuide();
  L.t.step();
  L.clean().solutionsIndex = 3;
  L.clean().DragImage();
  L.total().totalBar->setValue(4);
  L.t.step(10);
  L.clean().FinshTotalHealth();
  EXPECT_EQ(L.param("anim", 1, healthPanel::kName), healthPanel::Hide.value);
  EXPECT_FALSE(L.timer().isTimer);
  L.t.step(30);
  L.timer().gameTimer = 15;  // written within the second: replaced
  // 30 and 29 frames make 59, so the bar still holds 4; the 60th frame empties the bar and the
  // clock together, wiping out the 15 written at frame 30.
  L.t.step(29);
  EXPECT_FLOAT_EQ(L.total().totalBar->value, 4);
  L.t.step(1);
  EXPECT_FLOAT_EQ(L.total().totalBar->value, 0);
  EXPECT_FLOAT_EQ(L.timer().gameTimer, 0);
}

}  // namespace
}  // namespace tidy
