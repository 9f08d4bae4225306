#include <gtest/gtest.h>

#include "game/common/anim_params.h"

#include <string>
#include <vector>

#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/timer_class.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;

constexpr int kKitchen = 2;
constexpr int kRoom = 3;
std::string n(int k) { return std::to_string(k); }
std::string target(int k) { return LevelFixture::target(k); }
std::string marker(int k) { return "/Level/Btn/b" + n(k); }

// The fixture's liquid targets, numbered l 1..n unless `numbers` says
// otherwise; the level waits at `step`, and the step's item picture stands
// where the marks can land.
void targets(LevelFixture& f, int count, int step, const std::vector<int>& numbers = {}) {
  f.liquidTargets(count, step, numbers);
  auto& item = f.object("/Level/Items/i" + n(step));
  item["pos"] = {600, 450};
  item["active"] = true;
}

// The step's markers up: markers start hidden, so they are shown once the
// level has loaded, as the step before would have shown them.
void showMarkers(LevelGame& g, const std::vector<int>& markers) {
  for (int k : markers) g.at(marker(k)).setActive(true);
}

// Each sequence hands over after its own waits, counted from the press that
// completes its step, and leaves the level ready for the next one.
TEST(KitchenAndRoomLiquids, everySequenceHandsOverOnTimeToItsNextStep) {
  struct Case {
    int mode, step, targets;
    double after;  // seconds from the last press to the hand-over
    int next;
    float countdown, barMax;
    bool counts;  // counts landings: isActive up and countForLiquid 0 after
    bool hint;    // the hand-over turns the next step's hint on
    std::vector<int> markers;  // hidden by the hand-over
    std::vector<int> shown;    // gasItems shown
    const char* tool = nullptr;  // a second tool armed for the next step
  };
  const Case cases[] = {
      {kKitchen, 8, 3, 8.7, 9, 45, 15, true, true, {0, 1, 2}, {}, "/Level/StarTool"},
      {kKitchen, 10, 8, 6.7, 11, 120, 40, true, true, {3, 4, 5, 6, 7, 8, 16, 17}, {}},
      {kKitchen, 14, 2, 1.5, 15, 15, 10, true, true, {}, {}},
      {kKitchen, 16, 2, 1.5, 17, 30, 10, true, false, {23, 24}, {1}},
      {kKitchen, 18, 2, 0.7, 19, 15, 5, true, false, {27, 28}, {1}, "/Level/GasTool"},
      {kKitchen, 21, 1, 0.9, 22, 15, 5, false, false, {30}, {4}},
      {kKitchen, 23, 1, 0.9, 24, 15, 5, false, false, {32}, {4}},
      {kKitchen, 26, 2, 0.7, 27, 30, 10, true, false, {35, 36}, {7}},
      {kRoom, 9, 2, 8.7, 10, 30, 10, true, true, {0, 1}, {}, "/Level/StarTool"},
      {kRoom, 11, 5, 6.7, 12, 75, 25, true, true, {2, 3, 4, 5, 6}, {}},
      {kRoom, 13, 2, 1.5, 14, 30, 10, true, true, {}, {}},
      {kRoom, 15, 1, 1.5, 16, 15, 5, true, true, {16}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("mode " + n(k.mode) + " step " + n(k.step));
    LevelGame g(k.mode, [&](LevelFixture& f) {
      targets(f, k.targets, k.step);
      for (int e : k.shown) f.object("/Level/Gas/gas" + n(e))["active"] = false;
    });
    showMarkers(g, k.markers);
    UseCleaningItems& c = g.clean();
    for (int t = 1; t < k.targets; ++t) {
      g.press(target(t));
      g.untilReArmed();
    }
    g.press(target(k.targets));
    g.t.step(g.frames(k.after) - 1);
    EXPECT_EQ(c.solutionsIndex, k.step);
    g.t.step();
    EXPECT_EQ(c.solutionsIndex, k.next);
    EXPECT_EQ(g.armedAt("/Level/Drag"), k.next);
    if (k.tool) {
      EXPECT_EQ(g.armedAt(k.tool), k.next);
    }
    EXPECT_EQ(g.countdown(), k.countdown);
    EXPECT_EQ(g.barMaximum(), k.barMax);
    EXPECT_EQ(c.isActive, k.counts);
    EXPECT_EQ(c.countForLiquid, 0);
    EXPECT_EQ(c.isAnim, !k.counts) << "only the counting sequences clear isAnim";
    EXPECT_EQ(g.param("/Level/Stars/s" + n(k.next), star::kName), star::Show.value);
    EXPECT_EQ(g.param("/Level/Anim/a" + n(k.next), hint::kName), k.hint ? 1 : 0);
    for (int m : k.markers) EXPECT_FALSE(g.shown(marker(m))) << "marker " << m;
    for (int e : k.shown) EXPECT_TRUE(g.shown("/Level/Gas/gas" + n(e))) << "gasItems " << e;
    EXPECT_FALSE(g.shown("/Level/clockPanel"));
    EXPECT_FALSE(g.shown("/Level/Items/i" + n(k.step)));
    EXPECT_EQ(g.t.logCount("Clock........."), k.counts ? 1 : 0);
  }
}

// Eight landings close step 10: the first seven sequences end at their
// gates; a target numbered above eight still counts but keeps no record.
TEST(KitchenAndRoomLiquids, theKitchensWaterSprayWaitsForAllEightTargets) {
  LevelGame g(kKitchen, [](LevelFixture& f) { targets(f, 8, 10, {1, 2, 3, 4, 5, 6, 7, 9}); });
  UseCleaningItems& c = g.clean();
  for (int t = 1; t <= 7; ++t) {
    g.press(target(t));
    g.untilReArmed();
    g.t.step(g.frames(0.3));
    EXPECT_EQ(c.countForLiquid, t);
    EXPECT_TRUE(c.isActive) << "the gate of landing " << t << " lets the next target be pressed";
    EXPECT_TRUE(g.shown("/Level/Drag"));
  }
  g.t.step(g.frames(5.0));
  EXPECT_FALSE(g.shown("/Level/clockPanel")) << "no interlude before the eighth";
  EXPECT_EQ(c.solutionsIndex, 10);

  g.press(target(8));
  g.t.step(g.frames(0.7));
  EXPECT_EQ(c.countForLiquid, 8);
  EXPECT_FALSE(c.isActive);
  EXPECT_FALSE(g.shown("/Level/Drag"));
  EXPECT_FALSE(g.t.get<DownLiquid>(target(8)).isActive);
  g.t.step(g.frames(0.2));
  EXPECT_TRUE(g.shown("/Level/clockPanel"));
  for (int s = 0; s < 7; ++s) EXPECT_NE(c.liquidAdd[s], nullptr) << "slot " << s;
  EXPECT_EQ(c.liquidAdd[7], nullptr) << "target 9 is not recorded";
  EXPECT_EQ(g.at("/Level/InCanvas").childCount(), 8u);
  g.t.step(g.frames(5.8));
  EXPECT_EQ(c.solutionsIndex, 11);
  EXPECT_EQ(g.countdown(), 120);
}

TEST(KitchenAndRoomLiquids, theKitchensGreenBottleCountsThreeLandingsAndOnlyTheThirdGoesOn) {
  LevelGame g(kKitchen, [](LevelFixture& f) { targets(f, 3, 8); });
  for (int t = 1; t <= 3; ++t) {
    g.press(target(t));
    EXPECT_EQ(g.t.logCount("8"), t) << "the press logs its step";
    g.t.step(g.frames(2.4));
    EXPECT_EQ(g.t.logCount("CountForLiquid : " + n(t)), 1);
    EXPECT_EQ(g.clean().isActive, t < 3) << "only the third gate closes the step";
  }
  g.t.step(g.frames(0.5));
  EXPECT_TRUE(g.shown("/Level/clockPanel"));
  g.t.step(g.frames(5.8));
  EXPECT_EQ(g.clean().solutionsIndex, 9);
  EXPECT_EQ(g.t.logCount("Clock........."), 1);
}

// The microwave's sprays count nothing and leave the controller's isActive
// down: only the door button opens the inside step to a press.
TEST(KitchenAndRoomLiquids, theMicrowaveSpraysWaitForTheDoorBetweenThem) {
  LevelGame g(kKitchen, [](LevelFixture& f) {
    targets(f, 2, 21);
    f.object("/Level/Items/i23")["pos"] = {600, 450};
    f.shownOnLoad.push_back("/Level/microWaveBtn");
    f.object("/Level/microWaveClosed")["active"] = true;
  });
  showMarkers(g, {30, 32});
  UseCleaningItems& c = g.clean();
  g.press(target(1));
  g.t.step(g.frames(0.9));
  ASSERT_EQ(c.solutionsIndex, 22);
  EXPECT_FALSE(c.isActive);
  EXPECT_TRUE(c.isAnim) << "left as the press found it";
  ASSERT_NE(c.liquidAdd[0], nullptr);
  EXPECT_EQ(c.liquidAdd[0]->name(), "liq1");

  c.solutionsIndex = 23;  // as if step 22 were scrubbed without the door
  g.press(target(2));
  EXPECT_TRUE(g.t.get<DownLiquid>(target(2)).isActive) << "no press is taken before the door opens";

  c.MicroWaveClick();
  EXPECT_EQ(c.solutionsIndex, 23);
  g.press(target(2));
  g.t.step(g.frames(0.9));
  EXPECT_EQ(c.solutionsIndex, 24);
  EXPECT_FALSE(c.isActive);
  EXPECT_EQ(g.param("/Level/Stars/s24", star::kName), star::Show.value);
  EXPECT_FALSE(g.shown(marker(32)));
  EXPECT_EQ(g.t.logCount("Clock........."), 0);
}

// The fridge spray lands its own mark and hands over in its gate's step.
TEST(KitchenAndRoomLiquids, theFridgeSprayHandsOverWithItsOwnMarkAndTheFridgesInside) {
  LevelGame g(kKitchen, [](LevelFixture& f) {
    targets(f, 2, 25);
    f.object("/Level/Items/i26")["pos"] = {600, 450};
    f.object("/Level/Gas/gas7")["active"] = false;
    f.shownOnLoad.push_back("/Level/freezBtn");
  });
  showMarkers(g, {35, 36});
  UseCleaningItems& c = g.clean();
  c.FreezClick();
  ASSERT_EQ(c.solutionsIndex, 26);
  g.press(target(1));
  g.untilReArmed();
  double pressed = g.press(target(2));
  g.t.step(g.frames(0.7));
  EXPECT_EQ(c.solutionsIndex, 27);
  ASSERT_EQ(g.t.logTimes("Clock.........").size(), 1u);
  EXPECT_NEAR(g.t.logTimes("Clock.........")[0] - pressed, 0.7, 1e-5);
  for (int s : {0, 1}) {
    ASSERT_NE(c.liquidAdd[s], nullptr);
    EXPECT_EQ(c.liquidAdd[s]->name(), "liq3") << "slot " << s;
    EXPECT_EQ(c.liquidAdd[s]->parent(), &g.at("/Level/InCanvas"));
  }
  EXPECT_TRUE(g.shown("/Level/Gas/gas7"));
  EXPECT_FALSE(g.shown(marker(35)));
  EXPECT_FALSE(g.shown(marker(36)));
  EXPECT_TRUE(c.isActive);
}

// With a single target the re-arm is closed again by the same sequence's
// gate 0.2 s later, before any other press can be taken.
TEST(KitchenAndRoomLiquids, theRoomsLastSprayReArmsAndClosesAgainAtItsGate) {
  LevelGame g(kRoom, [](LevelFixture& f) { targets(f, 1, 15); });
  UseCleaningItems& c = g.clean();
  g.press(target(1));
  g.t.step(g.frames(0.5));
  EXPECT_TRUE(c.isActive);
  EXPECT_TRUE(g.shown("/Level/Drag"));
  ASSERT_NE(c.liquidAdd[0], nullptr);
  g.t.step(g.frames(0.2));
  EXPECT_FALSE(c.isActive);
  EXPECT_FALSE(g.shown("/Level/Drag"));
  EXPECT_EQ(c.solutionsIndex, 15);
  g.t.step(g.frames(0.8));
  EXPECT_EQ(c.solutionsIndex, 16);
  EXPECT_TRUE(c.isActive);
}

}  // namespace
}  // namespace tidy
