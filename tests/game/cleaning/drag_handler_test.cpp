/*
 * Drives the level's main tool with simulated presses and drags, and checks what a DragHandler
 * shows, moves, logs and starts. A press counts only while the handle's showSolutionIndex equals
 * the controller's solutionsIndex; levelAt sets both to the same step. The room mode and the step
 * then decide which markers, item picture, hint and countdown respond. Input is queued through the
 * headless platform, and a step runs the frame before results are read.
 */
#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/common/anim_params.h"

#include <vector>

#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;

const Vec2 kToolAt{100, 650};  // where the fixture puts the main tool

std::string btn(int k) { return "/Level/Btn/b" + std::to_string(k); }
std::string item(int step) { return "/Level/Items/i" + std::to_string(step); }

// A level at `step` whose main tool is armed for it.
LevelGame levelAt(int mode, int step, const std::function<void(LevelFixture&)>& more = {}) {
  return LevelGame(mode, [&](LevelFixture& f) {
    // Both indices must match or the press is ignored. The extra setup runs last, so it can
    // override either of them.
    f.controller()["solutionsIndex"] = step;
    f.component("/Level/Drag", "DragHandler")["showSolutionIndex"] = step;
    if (more) more(f);
  });
}

DragHandler& tool(LevelGame& g) { return g.t.get<DragHandler>("/Level/Drag"); }

TEST(DragHandler, aHandleNotArmedForTheStepIgnoresThePressEntirely) {
  // Only the controller moves to step 2; the tool keeps the fixture's own step, which makes the
  // two disagree.
  LevelGame g(1, [](LevelFixture& f) { f.controller()["solutionsIndex"] = 2; });
  g.t.tap("/Level/Drag");
  g.t.step();
  EXPECT_EQ(g.clipCount(clip::PickUp), 0);
  EXPECT_FALSE(g.shown(item(2)));
  EXPECT_FALSE(tool(g).isTouch);
  EXPECT_TRUE(g.shown("/Level/Sol/d2"));
  EXPECT_TRUE(g.t.logLines().empty());
}

// Rows marked once show their markers on the handle's first press only;
// the others on every press. The item picture follows every press.
TEST(DragHandler, onceRowsShowTheirMarkersOnlyOnTheHandlesFirstPress) {
  struct Case {
    int mode, step;
    std::vector<int> markers;
    bool once;
  };
  const Case cases[] = {
      {1, 7, {28, 29}, true},  {1, 8, {6, 7}, true},        {1, 12, {12, 13}, true}, {1, 13, {14}, false},
      {1, 25, {19, 20}, true}, {1, 31, {26}, false},        {2, 10, {3, 4, 5, 6, 7, 8, 16, 17}, true},
      {2, 12, {9, 10, 11, 12, 13, 14, 18, 19}, true},      {2, 19, {29}, false},    {2, 20, {29}, true},
      {2, 24, {33}, true},     {3, 11, {2, 3, 4, 5, 6}, false}, {3, 12, {7, 8, 9, 10, 11}, true},
      {3, 16, {17}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " step " + std::to_string(c.step));
    LevelGame g = levelAt(c.mode, c.step);
    for (int press = 1; press <= 2; ++press) {
      // Markers are hidden again before each press, so a visible one was shown by this press. For
      // bathroom step 7, the first press shows b28 and b29 and the second shows none.
      for (int k = 0; k <= 38; ++k) g.at(btn(k)).setActive(false);
      // Moved away so that finding it at the tool afterwards proves this press placed it.
      g.at(item(c.step)).setPosition({0, 0});
      g.t.tap("/Level/Drag");
      g.t.step();
      bool expectShown = press == 1 || !c.once;
      for (int k = 0; k <= 38; ++k) {
        bool listed = std::find(c.markers.begin(), c.markers.end(), k) != c.markers.end();
        EXPECT_EQ(g.shown(btn(k)), listed && expectShown) << "press " << press << ", btn " << k;
      }
      EXPECT_EQ(g.at(item(c.step)).position(), kToolAt) << "press " << press;
      EXPECT_EQ(g.clipCount(clip::PickUp), press);
    }
    // The once rows leave isNot false after their first press; the repeating rows leave it true.
    EXPECT_EQ(tool(g).isNot, !c.once);
  }
}

TEST(DragHandler, aBathroomPressOnASolutionStepSwapsTheSolutionForItsMarkers) {
  LevelGame g = levelAt(1, 2);
  g.t.tap("/Level/Drag");
  g.t.step();
  EXPECT_FALSE(g.shown("/Level/Sol/d2"));
  EXPECT_FALSE(g.shown("/Level/Sol/d2/hl"));
  EXPECT_TRUE(g.shown(btn(1)));
  EXPECT_TRUE(g.shown(btn(2)));
  EXPECT_TRUE(g.shown(item(2)));
  EXPECT_EQ(g.at("/Level/Stars/s0").get<Animator>()->getInteger(star::kName), star::Taken.value);
  EXPECT_EQ(g.t.logLines(), (std::vector<std::string>{"Clean", " 2"}));
  EXPECT_FALSE(g.t.get<TimerClass>("/Timer").isTimer) << "a liquid step starts no countdown";
}

TEST(DragHandler, aBathroomScrubPressStartsTheClockAndTurnsTheHintOffEveryFrame) {
  LevelGame g = levelAt(1, 1);
  g.t.tap("/Level/Drag");
  g.t.step();
  EXPECT_TRUE(tool(g).isTouch);
  EXPECT_TRUE(g.t.get<TimerClass>("/Timer").isTimer);
  EXPECT_EQ(g.at("/Level/Anim/a1").get<Animator>()->getInteger(healthPanel::kName), healthPanel::Show.value);
  EXPECT_TRUE(g.shown("/Level/HelpImage/hint0"));
  EXPECT_EQ(g.at("/Level/Anim/a0").get<Animator>()->getInteger(hint::kName), hint::Off.value);

  // No press follows. The hint is switched on by hand and a single frame turns it off again, so
  // the per-frame update does this and not the press.
  g.at("/Level/Anim/a0").get<Animator>()->setInteger(hint::On.parameter, hint::On.value);
  g.t.step();
  EXPECT_EQ(g.at("/Level/Anim/a0").get<Animator>()->getInteger(hint::kName), hint::Off.value);
}

TEST(DragHandler, theRoomsFirstCountdownIsSetByTheHandlesFirstPressOnly) {
  LevelGame g = levelAt(3, 7);
  auto& timer = g.t.get<TimerClass>("/Timer");
  g.t.tap("/Level/Drag");
  g.t.step();
  EXPECT_FALSE(tool(g).isT);
  // The clock is stopped and given a recognisable value, so a second write of the countdown would
  // show.
  timer.isTimer = false;
  timer.gameTimer = 12;
  g.t.tap("/Level/Drag");
  g.t.step();
  timer.isTimer = false;
  EXPECT_EQ(g.t.logCount("Kitchen : 7"), 2);
  // The second press starts the clock again and a frame may run off it, so the check allows
  // slightly less than 12.
  EXPECT_GT(timer.gameTimer, 11.0f) << "the second press leaves the clock alone";
  EXPECT_TRUE(g.shown("/Level/HelpImage/hint0"));
}

TEST(DragHandler, withNoRoomStoredAPressOnlyPlaysItsClip) {
  // Mode 0 matches no room. The handle is armed, so the clip plays, but no row supplies an item or
  // a log line.
  LevelGame g = levelAt(0, 8);
  g.t.tap("/Level/Drag");
  g.t.step();
  EXPECT_EQ(g.clipCount(clip::PickUp), 1);
  EXPECT_FALSE(g.shown(item(8)));
  EXPECT_TRUE(g.t.logLines().empty());
}

TEST(DragHandler, aDraggedItemStaysWhereItIsLetGoUnlessItsParentChanged) {
  LevelGame g = levelAt(2, 8);
  auto& h = g.t.headless();
  h.press(kToolAt);
  h.move({300, 300});
  g.t.step();
  h.move({400, 320});
  g.t.step();
  EXPECT_EQ(g.at(item(8)).position(), (Vec2{400, 320}));
  h.release({400, 320});
  g.t.step();
  EXPECT_EQ(g.at(item(8)).position(), (Vec2{400, 320}));
  EXPECT_EQ(g.t.logCount("Down"), 0);
  // This pointer is static, shared by all handles, so a finished drag must clear it.
  EXPECT_EQ(DragHandler::itemBeingDragged, nullptr);

  // A parent change during the drag sends the item back where it started.
  SceneObject& picture = g.at(item(8));
  h.press(kToolAt);
  h.move({500, 500});
  g.t.step();
  // The parent is changed while the pointer is still down, because release compares it with the
  // one the item had when the drag began.
  picture.setParent(&g.at("/Level/InCanvas"), true);
  h.release({520, 500});
  g.t.step();
  // The item was last dropped at (400, 320), but the second press first put it back at the tool,
  // so that is where this drag started.
  EXPECT_EQ(picture.position(), kToolAt);
  EXPECT_EQ(g.t.logCount("Down"), 1);
}

TEST(DragHandler, aStepChangeMidDragLeavesADisarmedHandleInert) {
  LevelGame g = levelAt(2, 8);
  auto& h = g.t.headless();
  h.press(kToolAt);
  h.move({300, 300});
  g.t.step();
  // The controller moves to 9 while the handle stays armed for 8. The next move must carry neither
  // item: i8 stays at (300, 300) and i9 at (10, 10).
  g.clean().solutionsIndex = 9;
  g.at(item(9)).setPosition({10, 10});
  h.move({600, 400});
  g.t.step();
  EXPECT_EQ(g.at(item(8)).position(), (Vec2{300, 300}));
  EXPECT_EQ(g.at(item(9)).position(), (Vec2{10, 10}));

  // Armed for the new step, the same drag carries the new step's item.
  tool(g).showSolutionIndex = 9;
  // The item is chosen from the current step on each move, not fixed at the press, so i9 jumps to
  // the pointer in a drag that began with i8.
  h.move({610, 410});
  g.t.step();
  EXPECT_EQ(g.at(item(9)).position(), (Vec2{610, 410}));
}

}  // namespace
}  // namespace tidy
