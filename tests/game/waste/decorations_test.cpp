#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/level/use_cleaning_items.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"
#include "game/waste/decorations.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;

std::string decoration(int k) { return "/D" + std::to_string(k); }
std::string n(int k) { return std::to_string(k); }

// Decorations D1..D11 in a row along the top, numbered 1..11, their slot
// pictures shown until picked; the level waits at `step`.
LevelGame decorated(int mode, int step) {
  return LevelGame(mode, [step](LevelFixture& f) {
    for (int k = 1; k <= 11; ++k) {
      f.add({{"name", "D" + n(k)},
             {"pos", {100 * k, 100}},
             {"size", {80, 80}},
             {"components", {{{"type", "Image"}}, {{"type", "Decorations"}, {"selectDecorationIndex", k}}}},
             {"children",
              {{{"name", "Picture"}, {"size", {60, 60}}, {"components", {{{"type", "Image"}, {"sprite", "art/level/plant.svg"}}}}}}}});
      f.object("/Level/DecoSel/f" + n(k))["active"] = true;
    }
    f.object("/Level/Drag")["active"] = false;
    f.controller()["solutionsIndex"] = step;
  });
}

TEST(Decorations, aPickTakesTheDecorationIntoTheHandOnItsOwnStep) {
  LevelGame g = decorated(1, 17);
  UseCleaningItems& c = g.clean();
  c.isActive = false;
  c.isAnim = true;
  g.t.get<DragHandler>("/Level/Drag").isTouch = true;
  g.press(decoration(2));
  EXPECT_TRUE(g.shown("/Level/Deco/e2"));
  EXPECT_FALSE(g.shown("/Level/DecoSel/f2"));
  EXPECT_TRUE(g.shown("/Level/DecoHide/h2"));
  EXPECT_EQ(c.solutionsIndex, 19);
  EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 19);
  EXPECT_FALSE(g.t.get<DragHandler>("/Level/Drag").isTouch);
  EXPECT_FALSE(c.isAnim);
  EXPECT_EQ(g.at("/Level/Items/i19").position(), g.at(decoration(2)).position()) << "the item is at the finger";
  EXPECT_TRUE(c.isActive) << "its target takes the next press";
  EXPECT_TRUE(g.shown("/Level/Drag"));
  EXPECT_FALSE(g.t.get<Decorations>(decoration(2)).isSelect);
  EXPECT_FALSE(c.isDecoration);
  EXPECT_EQ(g.clipCount(clip::PickUp), 1);
  EXPECT_EQ(g.t.logCount("selectDecorationIndex : 2"), 1);
}

// One in the hand at a time, and each once: a tap on the same decoration or
// on another before the first is placed changes nothing.
TEST(Decorations, onlyOneIsInTheHandAndEachIsPickedOnce) {
  LevelGame g = decorated(1, 17);
  UseCleaningItems& c = g.clean();
  g.press(decoration(1));
  ASSERT_EQ(c.solutionsIndex, 18);
  c.isActive = false;
  g.press(decoration(3));
  EXPECT_EQ(c.solutionsIndex, 18);
  EXPECT_TRUE(g.shown("/Level/DecoSel/f3"));
  EXPECT_TRUE(g.t.get<Decorations>(decoration(3)).isSelect);
  EXPECT_FALSE(c.isActive);
  EXPECT_EQ(g.clipCount(clip::PickUp), 1);

  c.isDecoration = true;  // the first is placed
  g.press(decoration(1));
  EXPECT_EQ(c.solutionsIndex, 18);
  EXPECT_TRUE(c.isDecoration);
  EXPECT_EQ(g.clipCount(clip::PickUp), 1);
  g.press(decoration(3));
  EXPECT_EQ(c.solutionsIndex, 20);
  EXPECT_EQ(g.clipCount(clip::PickUp), 2);
}

// The bathroom's step 21 is its second group's hint, so its fourth
// decoration is step 22.
TEST(Decorations, aPickMovesTheLevelToItsRoomsStepForThatDecoration) {
  struct Case {
    int mode, k, step;
  };
  for (const Case& c : {Case{1, 4, 22}, Case{1, 5, 23}, Case{2, 1, 29}, Case{3, 1, 20}, Case{3, 11, 30}}) {
    LevelGame g = decorated(c.mode, 5);
    g.press(decoration(c.k));
    EXPECT_EQ(g.clean().solutionsIndex, c.step) << c.mode << " " << c.k;
    EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, c.step);
    EXPECT_EQ(g.at("/Level/Items/i" + n(c.step)).position(), g.at(decoration(c.k)).position());
  }
}

// A decoration with no step in its room still does the rest of the pick,
// with the current step's item picture.
TEST(Decorations, aDecorationWithoutAStepStillPicksButLeavesTheStep) {
  LevelGame g = decorated(2, 28);
  UseCleaningItems& c = g.clean();
  c.isActive = false;
  c.isAnim = true;
  g.press(decoration(7));
  EXPECT_EQ(c.solutionsIndex, 28);
  EXPECT_TRUE(g.shown("/Level/Deco/e7"));
  EXPECT_FALSE(g.shown("/Level/DecoSel/f7"));
  EXPECT_TRUE(g.shown("/Level/DecoHide/h7"));
  EXPECT_TRUE(g.shown("/Level/Drag"));
  EXPECT_EQ(g.at("/Level/Items/i28").position(), g.at(decoration(7)).position());
  EXPECT_EQ(g.clipCount(clip::PickUp), 1);
  EXPECT_FALSE(c.isDecoration);
  EXPECT_TRUE(c.isAnim) << "only the bathroom clears it";

  LevelGame kitchen = decorated(2, 28);
  kitchen.press(decoration(6));
  EXPECT_EQ(kitchen.clean().solutionsIndex, 34);
  EXPECT_TRUE(kitchen.clean().isAnim);
}

}  // namespace
}  // namespace tidy
