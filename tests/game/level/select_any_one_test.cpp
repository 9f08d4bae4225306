/*
 * Checks what pressing a choice item does: it swaps the fixture's dirty view for the chosen one,
 * closes the choice and, where the mode and the fixture number have a row, moves the level to that
 * fixture's first step. The bathroom's basin differs, as its step waits for a ButtonClick on the
 * same item. choices edits the fixture's JSON and chooser builds the level from it at step 7, so a
 * step still at 7 means that nothing was started.
 */
#include <gtest/gtest.h>

#include "game/common/anim_params.h"

#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;
using Json = LevelFixture::Json;

std::string choice(int k) { return "/Level/Choices/c" + std::to_string(k); }

// The choice items c1..c3 stand side by side and carry their fixture
// numbers, their chosen views wait hidden; the basin's water picture, with the water button inside it, is
// "/Water". anim[5] plays "Flow" on the water button's trigger.
void choices(LevelFixture& f) {
  for (int k = 1; k <= 3; ++k) {
    // Positions 300, 600 and 900 with a width of 120 leave gaps between the items, so a press on
    // one cannot land on another.
    Json& o = f.object(choice(k));
    o["pos"] = {300 * k, 300};
    o["size"] = {120, 120};
    f.component(choice(k), "SelectAnyOne")["indexForSelectedOne"] = k;
  }
  // Starts at 0 because the test for numbers without a row presses an item that carries 0 and
  // expects v0 to appear.
  for (int k = 0; k <= 3; ++k) f.object("/Level/Views/v" + std::to_string(k))["active"] = false;
  f.component(choice(1), "SelectAnyOne")["waterFlow"] = "/Water";
  f.add({{"name", "Water"}});
  // The trigger is made visible through the state it leads to, so a test can read currentState to
  // tell that the water button fired it.
  f.component("/Level/Anim/a5", "Animator")["controller"] = {
      {"states", {{"Flow", Json::object()}}}, {"when", {{{"trigger", "isWaterFlow"}, {"state", "Flow"}}}}};
}

LevelGame chooser(int mode) {
  return LevelGame(mode, [](LevelFixture& f) {
    choices(f);
    f.controller()["solutionsIndex"] = 7;
  });
}

SelectAnyOne& item(LevelGame& g, int k) { return g.t.get<SelectAnyOne>(choice(k)); }
int hint(LevelGame& g, int step) { return g.param("anim", step, hint::kName); }
int star(LevelGame& g, int step) { return g.param("stars", step, star::kName); }

TEST(FixtureChoice, choosingTheBasinShowsItsArrowHalfASecondLaterAndWaitsForTheWater) {
  LevelGame g = chooser(1);
  g.clean().basinTapOnIndex = 2;
  g.press(choice(1));
  EXPECT_TRUE(g.shown("/Level/Views/v1"));
  EXPECT_FALSE(g.shown("/Level/Dirty/x1"));
  EXPECT_TRUE(g.shown("/Level/Clean/k1"));
  EXPECT_EQ(g.clean().basinTapOnIndex, 1);
  EXPECT_EQ(g.clean().solutionsIndex, 7) << "the basin's first step waits for its water button";
  EXPECT_FALSE(g.clean().isSelect);
  EXPECT_FALSE(item(g, 1).isSelectAnyOne);
  EXPECT_EQ(g.t.logCount("000000000000 : c1"), 1);

  g.t.step(g.frames(0.5) - 1);
  EXPECT_FALSE(g.shown("/Level/arrow4Basin"));
  g.t.step(1);
  EXPECT_TRUE(g.shown("/Level/arrow4Basin"));
  EXPECT_FALSE(item(g, 1).isBtn);
}

TEST(FixtureChoice, theWaterButtonStartsTheBasinsScrubStepASecondLater) {
  LevelGame g = chooser(1);
  g.t.get<DragHandler>("/Level/BrushTool").isTouch = true;
  g.press(choice(1));
  // Pressed right after the choice, so two delays run together: the arrow's half second, which
  // must now show nothing, and the water's full second, which starts step 8.
  item(g, 1).ButtonClick();  // before the arrow came
  EXPECT_FALSE(g.shown("/Water"));
  EXPECT_EQ(g.t.get<Animator>("/Level/Anim/a5").currentState(), "Flow");
  g.t.step(g.frames(0.5));
  EXPECT_FALSE(g.shown("/Level/arrow4Basin")) << "a press before the arrow keeps it hidden";

  // With the half second already passed, this makes one frame less than a second since the click;
  // the next frame starts step 8.
  g.t.step(g.frames(0.5) - 1);
  EXPECT_EQ(g.clean().solutionsIndex, 7);
  g.t.step(1);
  EXPECT_EQ(g.clean().solutionsIndex, 8);
  EXPECT_EQ(g.armedAt("/Level/Drag"), 8);
  EXPECT_EQ(g.countdown(), 30);
  EXPECT_EQ(g.barMaximum(), 10);
  EXPECT_FALSE(g.t.get<DragHandler>("/Level/BrushTool").isTouch);
  EXPECT_FALSE(g.clean().isAnim);
  EXPECT_EQ(hint(g, 8), 1);
  EXPECT_EQ(star(g, 8), 1);
}

// The water button may stay on screen; pressing it again later must not
// send the level back to step 8, nor may a press before the basin is chosen.
TEST(FixtureChoice, theWaterButtonActsOnlyOnceAndOnlyForAChosenBasin) {
  LevelGame g = chooser(1);
  item(g, 1).ButtonClick();
  // Longer than the button's one-second delay, so a step that was merely late would show as a
  // change from 7.
  g.t.step(g.frames(1.5));
  EXPECT_EQ(g.clean().solutionsIndex, 7);
  EXPECT_TRUE(g.shown("/Water"));

  g.press(choice(1));
  item(g, 1).ButtonClick();
  g.t.step(g.frames(1.0));
  ASSERT_EQ(g.clean().solutionsIndex, 8);
  g.clean().setStep(12);
  item(g, 1).ButtonClick();
  g.t.step(g.frames(1.5));
  EXPECT_EQ(g.clean().solutionsIndex, 12);
}

TEST(FixtureChoice, thePictureAndTheBathtubStartAtOnceWithTheirHintHalfASecondLater) {
  struct Case {
    int k, step;
    float countdown, barMaximum;  // 0: left as it was
  };
  // The picture sets the countdown to 15 and the bar's maximum to 5. The bathtub sets neither, so
  // the 99 and 77 written below must survive.
  for (const Case& c : {Case{2, 26, 15, 5}, Case{3, 24, 0, 0}}) {
    LevelGame g = chooser(1);
    g.t.get<TimerClass>("/Timer").gameTimer = 99;
    g.at("/Total").get<Slider>()->setMaximum(77);
    // For the bathtub the press must turn this 2 into 1, while the picture leaves it at 2.
    g.clean().basinTapOnIndex = 2;
    g.press(choice(c.k));
    EXPECT_EQ(g.clean().solutionsIndex, c.step) << c.k;
    EXPECT_EQ(g.armedAt("/Level/Drag"), c.step);
    EXPECT_EQ(g.countdown(), c.countdown > 0 ? c.countdown : 99) << c.k;
    EXPECT_EQ(g.barMaximum(), c.barMaximum > 0 ? c.barMaximum : 77) << c.k;
    EXPECT_EQ(g.clean().basinTapOnIndex, c.k == 3 ? 1 : 2) << "the bathtub's tap starts ready to open";
    EXPECT_TRUE(g.shown("/Level/Views/v" + std::to_string(c.k)));
    EXPECT_FALSE(g.shown("/Level/Dirty/x" + std::to_string(c.k)));
    g.t.step(g.frames(0.5) - 1);
    EXPECT_NE(hint(g, c.step), 1);
    g.t.step(1);
    EXPECT_EQ(hint(g, c.step), 1) << c.k;
    EXPECT_EQ(star(g, c.step), 1);
    EXPECT_FALSE(g.clean().isAnim);
  }
}

TEST(FixtureChoice, kitchenFixturesStartTheirStepAndOnlyTheSinkHidesItsMarkers) {
  struct Case {
    int k, step;
    bool hidesMarkers;
  };
  for (const Case& c : {Case{1, 14, true}, Case{2, 16, false}, Case{3, 21, false}}) {
    LevelGame g = chooser(2);
    // Both markers are shown first; the sink's press must hide them, and the other two fixtures
    // must leave them shown.
    for (int b : {20, 21}) g.at("/Level/Btn/b" + std::to_string(b)).setActive(true);
    g.press(choice(c.k));
    EXPECT_EQ(g.clean().solutionsIndex, c.step) << c.k;
    EXPECT_EQ(g.armedAt("/Level/Drag"), c.step);
    EXPECT_EQ(g.t.logCount("   " + std::to_string(c.k)), 1);
    EXPECT_EQ(g.shown("/Level/Btn/b20"), !c.hidesMarkers) << c.k;
    EXPECT_EQ(g.shown("/Level/Btn/b21"), !c.hidesMarkers) << c.k;
    g.t.step(g.frames(0.5));
    EXPECT_EQ(hint(g, c.step), 1) << c.k;
  }
}

TEST(FixtureChoice, aSecondPressInTheSameFrameOrOnAChosenItemOnlyLogs) {
  LevelGame g = chooser(1);
  // Both taps come before a frame passes, so the first one wins: step 26 belongs to the picture,
  // and c3 logs its press but stays unchosen with its view hidden.
  g.t.tap(choice(2));
  g.t.tap(choice(3));
  g.t.step();
  EXPECT_EQ(g.clean().solutionsIndex, 26);
  EXPECT_TRUE(item(g, 3).isSelectAnyOne);
  EXPECT_FALSE(g.shown("/Level/Views/v3"));
  EXPECT_EQ(g.t.logCount("000000000000 : c3"), 1);

  // The guide reopens the choice: the chosen item stays hidden.
  g.clean().hideChoices();
  g.clean().showRemainingChoices();
  // Opens the choice again by hand, so the refusal below must come from the chosen item itself and
  // not from a closed choice.
  g.clean().isSelect = true;
  EXPECT_FALSE(g.shown(choice(2)));
  EXPECT_TRUE(g.shown(choice(3)));
  EXPECT_FALSE(g.t.headless().tap(choice(2)));
  // Calls the handler directly, past the hit test that the hidden item has just failed.
  item(g, 2).onPointerDown({});  // even a press that reached it
  EXPECT_EQ(g.clean().solutionsIndex, 26);
  EXPECT_TRUE(g.clean().isSelect);
}

// In the room, or for a fixture number without a row, the press still
// marks its views and closes the choice, and starts no step.
TEST(FixtureChoice, aPressWithoutARowMarksTheViewsAndClosesTheChoice) {
  struct Case {
    int mode, k;
  };
  for (const Case& c : {Case{3, 2}, Case{1, 0}, Case{2, 0}}) {
    LevelGame g = chooser(c.mode);
    // The number is changed on c2 itself, so the views must follow the number and not the item: c2
    // carrying 0 shows v0 and hides x0.
    item(g, 2).indexForSelectedOne = c.k;
    g.press(choice(2));
    EXPECT_TRUE(g.shown("/Level/Views/v" + std::to_string(c.k))) << c.mode << " " << c.k;
    EXPECT_FALSE(g.shown("/Level/Dirty/x" + std::to_string(c.k)));
    EXPECT_EQ(g.clean().solutionsIndex, 7);
    EXPECT_FALSE(g.clean().isSelect);
    EXPECT_FALSE(item(g, 2).isSelectAnyOne);
    g.t.step(g.frames(1));
    EXPECT_EQ(g.clean().solutionsIndex, 7);
  }
}

}  // namespace
}  // namespace tidy
