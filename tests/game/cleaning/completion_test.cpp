#include <gtest/gtest.h>

#include "game/common/anim_params.h"

#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;

std::string surfacePath(int k) { return "/Level/Surfaces/w" + std::to_string(k); }

// Surfaces armed at `step` that one brushing finishes, numbered l 1, 2, ...
void surfaces(LevelFixture& f, std::initializer_list<int> ks, int step) {
  int l = 1;
  for (int k : ks) {
    f.component(surfacePath(k), "Check")["inCheckIndex"] = step;
    f.component(surfacePath(k), "Health4Glass")["l"] = l++;
    f.component(surfacePath(k), "Slider")["maximum"] = 0.01;
  }
}

// The brush's last stroke on a surface, as its overlap would deliver it.
void finish(LevelGame& g, int k) {
  auto& check = g.t.get<Check>(surfacePath(k));
  ASSERT_TRUE(check.isBrushCleaning) << "surface " << k << " is not armed";
  check.isC = true;
  check.IncreaseHealthBar(g.t.get<Health4Glass>(surfacePath(k)));
  ASSERT_TRUE(g.t.get<Health4Glass>(surfacePath(k)).isHealth);
}

TEST(Completion, theLastSurfaceOfBathroomStep8StopsAtOnceTidiesAt09AndEndsTheTaskAt1) {
  LevelGame g(1, [](LevelFixture& f) {
    surfaces(f, {0, 1}, 8);
    f.controller()["solutionsIndex"] = 8;
    f.component("/Level/Drag", "DragHandler")["showSolutionIndex"] = 8;
    f.object("/Level/Items/i8")["active"] = true;
    f.component("/Timer", "TimerClass")["gameTimer"] = 20;
    f.component("/Timer", "TimerClass")["isTimer"] = true;
    f.component("/Timer", "TimerClass")["counterForTimerfail"] = 2;
  });
  // Markers start hidden: the step's are shown once the level has loaded.
  for (int k : {0, 1, 2}) g.at("/Level/Btn/b" + std::to_string(k)).setActive(true);
  // The first surface's checks run long before the second and find count 1.
  finish(g, 0);
  g.t.step(g.frames(1.2));
  EXPECT_EQ(g.clean().solutionsIndex, 8);
  EXPECT_TRUE(g.shown("/Level/Drag"));

  finish(g, 1);
  EXPECT_FALSE(g.shown("/Level/Drag"));
  EXPECT_FALSE(g.shown("/Level/Items/i8"));
  EXPECT_FALSE(g.timer().isTimer);
  EXPECT_EQ(g.timer().counterForTimerfail, 0);

  g.at("/Level/Drag").setActive(true);
  g.at("/Level/Items/i8").setActive(true);
  g.t.step(g.frames(0.9) - 1);
  EXPECT_TRUE(g.shown("/Level/Drag"));
  g.t.step();
  EXPECT_FALSE(g.shown("/Level/Drag")) << "0.9 s: the tool is hidden again";
  EXPECT_FALSE(g.shown("/Level/Items/i8"));
  EXPECT_EQ(g.clean().solutionsIndex, 8);

  g.t.step(g.frames(0.1));
  EXPECT_EQ(g.at("/Level/Anim/a1").get<Animator>()->getInteger(healthPanel::kName), healthPanel::Hide.value);
  EXPECT_EQ(g.clean().solutionsIndex, 9);
  EXPECT_EQ(g.armedAt("/Level/Drag"), 9);
  EXPECT_EQ(g.timer().gameTimer, 15);
  EXPECT_EQ(g.clean().count, 0);
  for (int k : {0, 1, 2}) EXPECT_FALSE(g.shown("/Level/Btn/b" + std::to_string(k)));
  EXPECT_FALSE(g.shown(surfacePath(0)));
  EXPECT_FALSE(g.shown(surfacePath(1)));
  EXPECT_EQ(g.t.logCount("......SpiderWebs Clean........"), 1);

  g.at("/Total").get<Slider>()->value = 0.5f;
  g.t.step(g.frames(1.0));
  EXPECT_EQ(g.at("/Total").get<Slider>()->value, 0.0f);
  EXPECT_EQ(g.timer().gameTimer, 0);
}

// Which checks act depends only on when their waits end against the count:
// kitchen step 7 ends at two surfaces; the second finishes `gap` seconds
// after the first. Every check that acts closes the progress bar, so the
// number of the controller's pending bar resets tells how many acted.
TEST(Completion, theChecksThatActAreThoseWhoseWaitEndsAfterTheThreshold) {
  struct Case {
    double gap;
    double lookAt;    // seconds after the first surface, just after the task's end
    int barClosings;  // bar resets pending then (each waits 1 s)
    const char* why;
  };
  const Case cases[] = {
      {0.04, 1.06, 3, "both tidy-ups act, then the first ending; the second ending finds the count reset"},
      {0.5, 1.06, 2, "the first surface's tidy-up and ending both see the count at 2"},
      {0.96, 1.06, 1, "the first tidy-up finds the count short; the first ending closes the task"},
      {1.2, 2.26, 2, "the first surface's checks find the count short; the second's both act"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    LevelGame g(2, [](LevelFixture& f) {
      surfaces(f, {0, 1}, 7);
      f.controller()["solutionsIndex"] = 7;
    });
    SceneObject& controller = g.at("/Level");
    ASSERT_EQ(controller.routineCount(), 0u);
    finish(g, 0);
    g.t.step(g.frames(c.gap));
    finish(g, 1);
    g.t.step(g.frames(c.lookAt) - g.frames(c.gap));
    EXPECT_EQ(controller.routineCount(), static_cast<size_t>(c.barClosings));
    EXPECT_EQ(g.clean().solutionsIndex, 8);
    EXPECT_EQ(g.clean().count, 0);
    EXPECT_EQ(g.t.logCount("......SpiderWebs Clean........"), 1);
  }
}

TEST(Completion, aSurfaceAtAStepWithoutARowOnlyCountsAndHidesItsMarker) {
  LevelGame g(1, [](LevelFixture& f) {
    surfaces(f, {0}, 13);
    f.controller()["solutionsIndex"] = 13;
    f.object("/Level/Drag")["active"] = true;
  });
  g.at("/Level/Btn/b14").setActive(true);
  finish(g, 0);
  g.t.step(g.frames(1.5));
  EXPECT_EQ(g.clean().count, 1);
  EXPECT_EQ(g.clean().solutionsIndex, 13);
  EXPECT_FALSE(g.shown("/Level/Btn/b14"));
  EXPECT_TRUE(g.shown("/Level/Drag"));
  EXPECT_TRUE(g.shown(surfacePath(0)));
}

// At the gas stove's steps 17 and 19 a threshold reached 0.95 s after an
// earlier surface is first seen by that surface's ending check (its tidy-up
// ran at 0.9 s and found the count short): the level still moves on, with
// the step's tool, star and gas item, and keeps its count.
TEST(Completion, aGasStoveThresholdReachedBetweenTheChecksStillMovesTheStepOn) {
  struct Case {
    int step;
    int countBefore;
    int next;
    float countdown;  // the next step's, -1 where none is written
  };
  for (const Case& c : {Case{17, 0, 18, -1}, Case{19, 1, 20, 15}}) {
    SCOPED_TRACE(c.step);
    LevelGame g(2, [&](LevelFixture& f) {
      surfaces(f, {0, 1}, c.step);
      f.controller()["solutionsIndex"] = c.step;
      f.controller()["count"] = c.countBefore;
      f.object("/Level/Gas/gas2")["active"] = false;
      f.component("/Timer", "TimerClass")["gameTimer"] = 7;
    });
    UseCleaningItems& u = g.clean();
    finish(g, 0);
    g.t.step(g.frames(0.95));
    finish(g, 1);
    g.t.step(g.frames(1.0) - g.frames(0.95) - 1);
    EXPECT_EQ(u.solutionsIndex, c.step) << "the ending check waits its full second";
    g.t.step();
    EXPECT_EQ(u.solutionsIndex, c.next);
    EXPECT_EQ(u.count, c.countBefore + 2) << "the count runs on";
    EXPECT_EQ(g.armedAt("/Level/GasClean"), c.next);
    EXPECT_EQ(g.armedAt("/Level/Drag"), c.next);
    EXPECT_EQ(g.at("/Level/Stars/s" + std::to_string(c.next)).get<Animator>()->getInteger("Star"), 1);
    EXPECT_TRUE(g.shown("/Level/Gas/gas2"));
    EXPECT_EQ(g.timer().gameTimer, c.countdown < 0 ? 7 : c.countdown);
    EXPECT_EQ(g.t.logCount("......SpiderWebs Clean........"), 0) << "no task ends here";
    g.t.step(g.frames(2));
    EXPECT_EQ(u.solutionsIndex, c.next) << "the later checks find the step moved on";
    EXPECT_EQ(u.count, c.countBefore + 2);
  }
}

// The count is not reset between kitchen steps 17 and 20: the tidy-up
// checks move the level on before the ending checks could reset it.
TEST(Completion, theKitchenCountRunsOnFromStep17ToTheGasStovesEnd) {
  LevelGame g(2, [](LevelFixture& f) {
    surfaces(f, {0, 1}, 17);
    surfaces(f, {2}, 19);
    surfaces(f, {3}, 20);
    f.controller()["solutionsIndex"] = 17;
    for (int k : {0, 1}) {
      f.add({{"name", "m" + std::to_string(k)}, {"components", {{{"type", "Image"}}}}}, "/Level/InCanvas");
    }
    auto marks = LevelFixture::Json::array({"/Level/InCanvas/m0", "/Level/InCanvas/m1"});
    while (marks.size() < 15) marks.push_back(nullptr);
    f.controller()["liquidAdd"] = marks;
    f.object("/Level/Gas/gas2")["active"] = false;
    f.object("/Level/Gas/gas3")["active"] = false;
  });
  UseCleaningItems& c = g.clean();
  finish(g, 0);
  g.t.step(g.frames(0.2));
  finish(g, 1);
  g.t.step(g.frames(1.2));
  EXPECT_EQ(c.solutionsIndex, 18);
  EXPECT_EQ(c.count, 2);
  EXPECT_EQ(g.armedAt("/Level/GasClean"), 18);
  EXPECT_EQ(g.armedAt("/Level/Drag"), 18);
  EXPECT_EQ(g.at("/Level/Stars/s18").get<Animator>()->getInteger(star::kName), star::Show.value);
  EXPECT_TRUE(g.shown("/Level/Gas/gas2"));
  EXPECT_EQ(c.liquidAdd[0], nullptr);
  EXPECT_EQ(c.liquidAdd[1], nullptr);
  EXPECT_TRUE(g.shown(surfacePath(0))) << "step 17's ending never ran";

  c.solutionsIndex = 19;  // the second gas spray's hand-over
  g.t.step();
  finish(g, 2);
  EXPECT_EQ(c.count, 3);
  g.t.step(g.frames(1.2));
  EXPECT_EQ(c.solutionsIndex, 20);
  EXPECT_EQ(g.armedAt("/Level/GasClean"), 20);
  EXPECT_EQ(g.at("/Level/Stars/s20").get<Animator>()->getInteger(star::kName), star::Show.value);

  g.t.step();
  finish(g, 3);
  EXPECT_EQ(c.count, 4);
  g.t.step(g.frames(0.9));
  EXPECT_TRUE(g.shown("/Level/Gas/gas3"));
  g.t.step(g.frames(0.1));
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(g.t.get<travel2>("/Guide").index, 7);
  EXPECT_TRUE(c.isSelect);
  EXPECT_FALSE(g.shown("/Level/Choices/c2"));
  EXPECT_EQ(g.at("/Level/Anim/a20").get<Animator>()->getInteger(hint::kName), hint::Off.value);
  EXPECT_EQ(g.at("/Level/Views/v2").childCount(), 1u) << "a sparkle on the chosen view";
  EXPECT_EQ(c.selectAnyOneCounter, 0);

  g.t.step(g.frames(0.8));
  EXPECT_FALSE(g.shown("/Level/Views/v2"));
  EXPECT_EQ(g.at("/Level/forStarImageEmpty").childCount(), 1u);
  EXPECT_EQ(c.selectAnyOneCounter, 1);
  EXPECT_TRUE(g.t.get<travel2>("/Guide").walking);
  for (int k : {0, 1, 2, 3}) EXPECT_FALSE(g.shown(surfacePath(k))) << "surface " << k;
}

TEST(Completion, waitForCleanItemsHidesTheArmedSurfacesTwoSecondsLater) {
  LevelGame g(1, [](LevelFixture& f) { surfaces(f, {0}, 1); });
  g.clean().start(g.t.get<Check>(surfacePath(0)).waitForCleanItems());
  g.t.step(g.frames(2.0) - 1);
  EXPECT_TRUE(g.shown(surfacePath(0)));
  EXPECT_TRUE(g.shown(surfacePath(1)));
  g.t.step();
  EXPECT_FALSE(g.shown(surfacePath(0)));
  EXPECT_TRUE(g.shown(surfacePath(1))) << "never armed";
}

}  // namespace
}  // namespace tidy
