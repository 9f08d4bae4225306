#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/level/use_cleaning_items.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/check.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;

// A surface armed at `step`, and the step's item picture carrying the brush,
// both at the middle of the canvas.
void brushOn(LevelFixture& f, int surface, int step, int l = 1) {
  std::string path = "/Level/Surfaces/w" + std::to_string(surface);
  f.component(path, "Check")["inCheckIndex"] = step;
  f.component(path, "Health4Glass")["l"] = l;
  f.object(path)["pos"] = {640, 360};
  std::string item = "/Level/Items/i" + std::to_string(step);
  f.object(item)["active"] = true;
  f.object(item)["pos"] = {640, 360};
  f.component(item, "Brush");
  f.component(item, "OverlapArea");
}

Check& check(LevelGame& g, int surface) { return g.t.get<Check>("/Level/Surfaces/w" + std::to_string(surface)); }
Health4Glass& glass(LevelGame& g, int surface) {
  return g.t.get<Health4Glass>("/Level/Surfaces/w" + std::to_string(surface));
}

TEST(Scrubbing, aBarOfOneFillsOnTheHundredthStayAndCountsTheSurfaceOnce) {
  // The first frame armed the surface and the brush entered it; every frame
  // from here is one stay.
  LevelGame g(1, [](LevelFixture& f) { brushOn(f, 0, 1); });
  Health4Glass& h = glass(g, 0);
  ASSERT_TRUE(check(g, 0).isBrushCleaning);
  ASSERT_TRUE(check(g, 0).isC);

  g.t.step(99);
  EXPECT_FALSE(h.isHealth);
  EXPECT_LT(h.bar->value, 1.0f);
  EXPECT_EQ(g.clean().count, 0);

  g.t.step();
  EXPECT_TRUE(h.isHealth);
  EXPECT_EQ(h.bar->value, 1.0f);
  EXPECT_EQ(g.clean().count, 1);
  EXPECT_NEAR(h.spiderWebImage->color.a, 0.8f, 1e-4);
  EXPECT_FALSE(g.at("/Level/Surfaces/w0").get<OverlapArea>()->enabled);
  EXPECT_EQ(g.at("/Level/Surfaces/w0/dirt").childCount(), 1u) << "the sparkle sits on the surface's picture";
  // The stay that finishes the surface still feeds the total bar.
  EXPECT_EQ(g.at("/Total").get<Slider>()->value, 1.0f);
  EXPECT_EQ(g.t.logCount("Total Bar........."), 1);

  g.t.step(50);
  EXPECT_EQ(g.clean().count, 1);
  EXPECT_EQ(g.t.logCount("Count : 1"), 1);
  EXPECT_EQ(h.bar->value, 1.0f);
}

TEST(Scrubbing, theTotalBarHoldsAtItsMaximumAndSaysSoAtEveryIncrementThere) {
  LevelGame g(1, [](LevelFixture& f) {
    brushOn(f, 0, 1);
    f.component("/Total", "Slider")["maximum"] = 0.3;
  });
  g.t.step(100);
  EXPECT_EQ(g.at("/Total").get<Slider>()->value, 0.3f);
  // Increments 30 to 100 each reach the maximum.
  EXPECT_EQ(g.t.logCount("Total Bar........."), 71);
}

TEST(Scrubbing, aBrushOnASurfaceNotArmedYetFillsNothingUntilItsStepComes) {
  LevelGame g(1, [](LevelFixture& f) {
    brushOn(f, 0, 1);
    f.component("/Level/Surfaces/w0", "Check")["inCheckIndex"] = 3;
  });
  g.t.step(20);
  EXPECT_TRUE(check(g, 0).isC);
  EXPECT_EQ(glass(g, 0).bar->value, 0.0f);
  EXPECT_EQ(g.at("/Total").get<Slider>()->value, 0.0f);
  EXPECT_EQ(g.clipCount(clip::Scrub), 0);

  g.clean().solutionsIndex = 3;
  g.t.step();  // armed in this frame's update, brushed in its physics step
  EXPECT_TRUE(check(g, 0).isBrushCleaning);
  EXPECT_EQ(g.t.logCount("............w0"), 1);
  EXPECT_NEAR(glass(g, 0).bar->value, 0.01f, 1e-6);
  // Once from the brushing and once from the brush's own stay.
  EXPECT_EQ(g.clipCount(clip::Scrub), 2);
}

TEST(Scrubbing, aBrushOverTwoArmedSurfacesFillsBothAndFeedsTheTotalTwice) {
  LevelGame g(1, [](LevelFixture& f) {
    brushOn(f, 0, 1);
    brushOn(f, 1, 1);
    f.component("/Total", "Slider")["maximum"] = 10;
  });
  g.t.step(10);
  EXPECT_NEAR(glass(g, 0).bar->value, 0.1f, 1e-5);
  EXPECT_NEAR(glass(g, 1).bar->value, 0.1f, 1e-5);
  EXPECT_NEAR(g.at("/Total").get<Slider>()->value, 0.2f, 1e-5);
}

// What brushing hands on: the faded dirt colour to the step's liquid marks,
// or a second picture faded in; and the marker a finished surface hides.
TEST(Scrubbing, brushingTintsTheRightMarksAndHidesTheRightMarker) {
  struct Case {
    int mode, step, l;
    std::vector<int> tinted;  // liquidAdd entries that take the dirt colour
    bool fadesIn;
    int marker;  // btn entry hidden at the finish, -1 for none
  };
  const Case cases[] = {
      {1, 3, 2, {1}, false, -1},        {1, 7, 2, {1}, false, 29},       {1, 16, 1, {}, true, 17},
      {1, 30, 2, {0}, false, 25},       {1, 13, 1, {}, false, 14},       {2, 9, 3, {2}, false, -1},
      {2, 11, 3, {2}, false, 11},       {2, 11, 8, {7}, false, 19},      {2, 15, 1, {0, 1}, true, -1},
      {2, 15, 2, {}, true, -1},         {2, 19, 1, {0, 1}, false, 29},   {2, 27, 2, {1}, false, 38},
      {3, 12, 5, {4}, false, 11},       {3, 12, 6, {}, false, -1},       {3, 16, 1, {0}, false, 17},
      {3, 16, 2, {}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " step " + std::to_string(c.step) + " l " + std::to_string(c.l));
    LevelGame g(c.mode, [&](LevelFixture& f) {
      auto marks = LevelFixture::Json::array();
      for (int k = 0; k < 8; ++k) {
        f.add({{"name", "m" + std::to_string(k)}, {"components", {{{"type", "Image"}}}}}, "/Level/InCanvas");
        marks.push_back("/Level/InCanvas/m" + std::to_string(k));
      }
      while (marks.size() < 15) marks.push_back(nullptr);
      f.controller()["liquidAdd"] = marks;
      f.add({{"name", "fade"}, {"components", {{{"type", "Image"}, {"color", {1, 1, 1, 0}}}}}}, "/Level/Surfaces/w0");
      f.component("/Level/Surfaces/w0", "Health4Glass")["For_16IndexImage"] = "/Level/Surfaces/w0/fade";
      f.component("/Level/Surfaces/w0", "Health4Glass")["l"] = c.l;
      f.component("/Level/Surfaces/w0", "Slider")["maximum"] = 0.01;  // one brushing finishes it
      f.controller()["solutionsIndex"] = c.step;
    });
    for (int k = 0; k <= 38; ++k) g.at("/Level/Btn/b" + std::to_string(k)).setActive(true);
    Check& surface = check(g, 0);
    surface.isBrushCleaning = true;
    surface.isC = true;
    surface.IncreaseHealthBar(glass(g, 0));

    const Color dirt = glass(g, 0).spiderWebImage->color;
    for (int k = 0; k < 8; ++k) {
      bool expected = std::find(c.tinted.begin(), c.tinted.end(), k) != c.tinted.end();
      EXPECT_EQ(g.t.get<Image>("/Level/InCanvas/m" + std::to_string(k)).color == dirt, expected) << "mark " << k;
    }
    EXPECT_EQ(g.t.get<Image>("/Level/Surfaces/w0/fade").color.a > 0, c.fadesIn);
    for (int k = 0; k <= 38; ++k)
      EXPECT_EQ(g.shown("/Level/Btn/b" + std::to_string(k)), k != c.marker) << "btn " << k;
    EXPECT_EQ(g.clean().count, 1);
  }
}

// Bathroom step 10 hands the dirt colour to liquidAdd[0]; a step whose mark
// was never recorded still finishes its surface.
TEST(Scrubbing, aMissingLiquidMarkIsSkippedAndTheSurfaceStillFinishes) {
  LevelGame g(1, [](LevelFixture& f) {
    brushOn(f, 0, 10);
    f.controller()["solutionsIndex"] = 10;
    f.component("/Level/Surfaces/w0", "Slider")["maximum"] = 0.05;
  });
  g.t.step(5);
  EXPECT_TRUE(glass(g, 0).isHealth);
  EXPECT_EQ(g.clean().count, 1);
}

}  // namespace
}  // namespace tidy
