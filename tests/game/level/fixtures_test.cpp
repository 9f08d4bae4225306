/*
 * Plays the kitchen's and bathroom's fixtures (basin tap, bathtub tap, microwave, fridge) by
 * calling the controller's button methods directly and stepping to the frames where their delayed
 * effects are due. Both taps share basinTapOnIndex: at 1 a press opens the water, at 2 it closes
 * it, and the value changes only some time after the opening press. Closing then moves to the next
 * step or finishes the fixture, which raises selectAnyOneCounter and sends the guide on. Time is
 * counted in frames, so many checks come in pairs, one frame before an effect and on the frame
 * itself.
 */
#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/common/anim_params.h"

#include <algorithm>

#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/components.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;

// Both the scene and the exact comparison in water() use this constant, so the two cannot drift
// apart.
constexpr float kWaterVolume = 0.7f;

// The level with the running water on the controller, the two water
// streams as particle effects, a stage child for the guide's walk and the
// chosen views of the three fixtures. Surface w5 is armed (its step came
// earlier), so a tap's closing hides it 2 s later.
LevelGame fixtures(int mode, int step) {
  return LevelGame(mode, [step](LevelFixture& f) {
    auto& water = f.component("/Level", "AudioSource");
    water["clip"] = "sounds/music_loop.wav";  // apart from clip 7, which the openings also play
    water["volume"] = kWaterVolume;
    water["loop"] = true;
    f.component("/Level/particle", "ParticleEffect");
    f.component("/Level/bathParticleTap", "ParticleEffect");
    auto& armed = f.component("/Level/Surfaces/w5", "Check");
    armed["isBrushCleaning"] = true;
    armed["isBooleanActive"] = false;
    // The two tap buttons start out visible, so that a press can be seen to hide them and a later
    // frame to bring them back.
    f.shownOnLoad.push_back("/Level/basinTapActive");
    f.shownOnLoad.push_back("/Level/bathTubClick");
    f.controller()["solutionsIndex"] = step;
  });
}

int liquid(LevelGame& g, int k, const char* name) { return g.param("/Level/Liquid/q" + std::to_string(k), name); }

// How often the running water started and stopped so far, and whether
// every start was heard at the scene's volume.
struct Water {
  int started = 0, stopped = 0;
  // This starts true and so stays true when nothing was played; it means something only together
  // with a check of the started count.
  bool allAudible = true;
};
Water water(LevelGame& g) {
  const auto id = g.at("/Level").get<AudioSource>()->id();
  Water w;
  // The recorder holds the sounds of the whole scene since loading, so they are filtered by the
  // controller's own audio source. The totals keep growing through a test: after one opening and
  // one closing, started and stopped are both 1.
  for (const auto& p : g.headless().recorder().played)
    if (p.source == id) {
      ++w.started;
      w.allAudible = w.allAudible && p.audible && p.volume == kWaterVolume;
    }
  w.stopped = static_cast<int>(std::count(g.headless().recorder().stopped.begin(), g.headless().recorder().stopped.end(), id));
  return w;
}

bool streaming(LevelGame& g, const char* path) {
  // A stream counts as running when its object is visible in the scene and its particle effect is
  // also playing; either one alone is not enough.
  return g.shown(path) && g.at(path).get<ParticleEffect>()->isPlaying();
}

TEST(BasinTap, theFirstPressOpensTheWaterAndTheTapComesBackReadyToClose) {
  LevelGame g = fixtures(1, 16);
  UseCleaningItems& c = g.clean();
  c.BasinTapOn();
  EXPECT_EQ(liquid(g, 5, basinTap::On.parameter), basinTap::On.value);
  EXPECT_FALSE(g.shown("/Level/basinTapActive"));

  g.t.step(g.frames(0.5));
  EXPECT_EQ(g.clipCount(clip::WaterRun), 0);
  EXPECT_EQ(water(g).started, 0);
  g.t.step(1);  // 0.51 s after the press
  EXPECT_EQ(g.clipCount(clip::WaterRun), 1);
  EXPECT_EQ(water(g).started, 1);
  EXPECT_EQ(liquid(g, 6, basinWater::Fill.parameter), basinWater::Fill.value);
  EXPECT_TRUE(streaming(g, "/Level/particle"));

  // At 60 frames a second, 30 + 1 frames have passed and 150 - 30 - 2 = 118 more make 149, one
  // short of 2.5 s. The tap is still hidden there and comes back on frame 150.
  g.t.step(g.frames(2.5) - g.frames(0.5) - 2);
  EXPECT_FALSE(g.shown("/Level/basinTapActive"));
  EXPECT_EQ(c.basinTapOnIndex, 1);
  g.t.step(1);  // 2.5 s after the press
  EXPECT_TRUE(g.shown("/Level/basinTapActive"));
  EXPECT_EQ(c.basinTapOnIndex, 2);
  EXPECT_FALSE(c.isStopWater);
  EXPECT_EQ(c.solutionsIndex, 16);
}

// The second press closes the water; 2.51 s later the bathroom basin goes
// on to its decorations, while the kitchen sink is finished.
TEST(BasinTap, theSecondPressClosesTheWaterAndMovesTheLevelOn) {
  for (int mode : {1, 2}) {
    LevelGame g = fixtures(mode, mode == 1 ? 16 : 15);
    UseCleaningItems& c = g.clean();
    // These two are switched on by hand so that the bathroom's closing has something to hide. The
    // guide's phase is set to 2 for a similar reason: the kitchen branch checks that it is left
    // unchanged.
    g.at("/Level/basinZoomBg").setActive(true);
    g.at("/Level/basinDirtyImage").setActive(true);
    g.at("/Guide").get<travel2>()->Inde = 2;
    c.BasinTapOn();
    g.t.step(g.frames(2.5));
    ASSERT_EQ(c.basinTapOnIndex, 2) << mode;
    // Clip counts run from the start of the level, so the finish is measured against the number
    // before the closing press.
    const int doneBefore = g.clipCount(clip::TaskDone);

    c.BasinTapOn();
    // On and Off are two values of one animator parameter, so the parameter is looked up through
    // On even where Off is expected. Fill and Empty below work the same way.
    EXPECT_EQ(liquid(g, 5, basinTap::On.parameter), basinTap::Off.value) << mode;
    EXPECT_EQ(g.clipCount(clip::TapSqueak), 1);
    EXPECT_EQ(water(g).stopped, 1);
    EXPECT_FALSE(g.shown("/Level/basinTapActive"));
    g.t.step(g.frames(0.5));
    EXPECT_EQ(liquid(g, 6, basinWater::Fill.parameter), basinWater::Fill.value);
    g.t.step(1);  // 0.51 s
    EXPECT_EQ(liquid(g, 6, basinWater::Fill.parameter), basinWater::Empty.value);
    EXPECT_EQ(liquid(g, 7, basinWater::Bubbles.parameter), basinWater::Bubbles.value);
    EXPECT_FALSE(g.shown("/Level/particle"));
    EXPECT_EQ(water(g).started, 1) << "closing does not start the water again";
    EXPECT_TRUE(g.shown("/Level/Surfaces/w5"));
    EXPECT_FALSE(g.shown("/Level/basinTapActive")) << "the closing's own BasinTapOff does nothing";

    if (mode == 1) {
      // With 31 frames gone since the press, 120 - 1 more make 150, where the step is still 16.
      // Frame 151 moves it to 17, and the hint for that step follows 0.2 s later.
      g.t.step(g.frames(2.0) - 1);
      EXPECT_EQ(c.solutionsIndex, 16);
      g.t.step(1);  // 2.51 s
      EXPECT_EQ(c.solutionsIndex, 17);
      EXPECT_FALSE(g.shown("/Level/Surfaces/w5")) << "the cleaned surfaces go 2 s after the press";
      EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 17);
      EXPECT_FALSE(g.shown("/Level/basinZoomBg"));
      EXPECT_FALSE(g.shown("/Level/basinDirtyImage"));
      EXPECT_NE(g.param("/Level/Anim/a17", hint::kName), hint::On.value);
      g.t.step(g.frames(0.2));
      EXPECT_EQ(g.param("/Level/Anim/a17", hint::kName), hint::On.value);
      EXPECT_EQ(g.t.logCount(">>>>>>>>>>>>>>"), 1) << "only the closing logs";
      EXPECT_EQ(c.selectAnyOneCounter, 0) << "the basin's decorations follow";
      EXPECT_EQ(g.clipCount(clip::TaskDone), doneBefore);
    } else {
      // The kitchen's finish is staggered: the choice goes and the sound plays at 2.51 s, the view
      // is hidden 0.8 s after that, and the counter rises after another 0.2 s, when the guide also
      // sets off.
      g.t.step(g.frames(2.0));  // 2.51 s
      EXPECT_FALSE(g.shown("/Level/Choices/c1"));
      EXPECT_EQ(g.clipCount(clip::TaskDone), doneBefore + 1);
      EXPECT_EQ(g.at("/Level/Views/v1").childCount(), 1u) << "the first sparkle, on the chosen view";
      g.t.step(g.frames(0.8));
      EXPECT_FALSE(g.shown("/Level/Views/v1"));
      EXPECT_EQ(g.at("/Level/forStarImageEmpty").childCount(), 1u) << "the second, to the star area";
      EXPECT_EQ(c.selectAnyOneCounter, 0);
      g.t.step(g.frames(0.2));
      EXPECT_EQ(c.selectAnyOneCounter, 1);
      travel2& guide = *g.at("/Guide").get<travel2>();
      EXPECT_EQ(guide.index, 6);
      EXPECT_EQ(guide.Inde, 2) << "the sink's reset leaves the phase alone";
      EXPECT_TRUE(guide.walking);
      EXPECT_EQ(c.solutionsIndex, 15);
    }
  }
}

TEST(BasinTap, theZoomButtonOpensStep15WithItsHintAMomentLater) {
  LevelGame g = fixtures(1, 14);
  UseCleaningItems& c = g.clean();
  g.at("/Level/basinTapClick").setActive(true);
  // The flag is cleared first, so that finding it true afterwards proves that opening the zoom
  // raised it.
  c.isActive = false;
  c.BasinTapClick();
  EXPECT_FALSE(g.shown("/Level/basinTapClick"));
  EXPECT_TRUE(g.shown("/Level/basinZoomBg"));
  EXPECT_EQ(c.solutionsIndex, 15);
  EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 15);
  EXPECT_TRUE(c.isActive);
  g.t.step(g.frames(0.2));
  EXPECT_EQ(g.param("/Level/Anim/a15", hint::kName), hint::On.value);
  EXPECT_FALSE(c.isAnim);
}

TEST(BathtubTap, opensFillsBecomesClosableAfter1point8SecondsAndFinishesTheBathtub) {
  LevelGame g = fixtures(1, 25);
  UseCleaningItems& c = g.clean();
  // Unlike the basin, which waits about half a second, the bathtub starts its sound and stream
  // within the press itself. The water surface follows 0.3 s later.
  c.BathTubClick();
  EXPECT_EQ(g.clipCount(clip::WaterRun), 1);
  EXPECT_EQ(water(g).started, 1);
  EXPECT_FALSE(g.shown("/Level/bathTubClick"));
  EXPECT_TRUE(streaming(g, "/Level/bathParticleTap"));
  g.t.step(g.frames(0.3));
  EXPECT_TRUE(g.shown("/Level/bathWater"));
  EXPECT_EQ(liquid(g, 9, tubWater::Fill.parameter), tubWater::Fill.value);

  // The 18 frames already passed and 90 - 1 more make 107, so the tap cannot be closed yet; frame
  // 108 is the 1.8 s mark.
  g.t.step(g.frames(1.5) - 1);
  EXPECT_EQ(c.basinTapOnIndex, 1) << "not closable yet";
  EXPECT_FALSE(g.shown("/Level/bathTubClick"));
  g.t.step(1);  // 1.8 s
  EXPECT_EQ(c.basinTapOnIndex, 2);
  EXPECT_TRUE(g.shown("/Level/bathTubClick"));

  c.BathTubClick();
  EXPECT_FALSE(g.shown("/Level/bathTubClick"));
  EXPECT_EQ(liquid(g, 9, tubWater::Fill.parameter), tubWater::Drain.value);
  EXPECT_EQ(liquid(g, 10, tubWater::Bubbles.parameter), tubWater::Bubbles.value);
  EXPECT_EQ(water(g).started, 1);
  // The stream and its sound end half a second after the closing press, whereas the basin's sound
  // stops at the press. The finish is due at 2.5 s: 30 + 119 frames are one short of it, and the
  // next frame counts the bathtub.
  g.t.step(g.frames(0.5));
  EXPECT_FALSE(g.shown("/Level/bathParticleTap"));
  EXPECT_EQ(water(g).stopped, 1);
  EXPECT_EQ(g.clipCount(clip::TapSqueak), 1);

  g.t.step(g.frames(2.0) - 1);
  EXPECT_EQ(c.selectAnyOneCounter, 0);
  EXPECT_TRUE(g.shown("/Level/Views/v3"));
  g.t.step(1);  // 2.5 s after the closing press
  EXPECT_EQ(c.selectAnyOneCounter, 1);
  EXPECT_FALSE(g.shown("/Level/Views/v3"));
  EXPECT_FALSE(g.shown("/Level/Surfaces/w5"));
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(g.shown("/Level/Choices/c" + std::to_string(k))) << k;
  EXPECT_TRUE(c.isSelect);
  travel2& guide = *g.at("/Guide").get<travel2>();
  EXPECT_EQ(guide.index, 7);
  EXPECT_EQ(guide.Inde, 1);
  EXPECT_TRUE(guide.walking);
}

// Whichever tap is opened second, its running water is heard as the first was.
TEST(BathroomTaps, theTapOpenedSecondPlaysTheWaterAsAudiblyAsTheFirst) {
  for (bool bathtubFirst : {true, false}) {
    LevelGame g = fixtures(1, 16);
    UseCleaningItems& c = g.clean();
    auto bathtub = [&] {
      // Opening a tap leaves the shared index at 2, so each lambda puts it back to 1 first;
      // otherwise the opening press of the second fixture could be taken for a closing one.
      c.basinTapOnIndex = 1;  // from the bathtub's surface check
      c.BathTubClick();
      g.t.step(g.frames(1.8));
      c.BathTubClick();
      // Three seconds cover the 2.5 s that the closing needs, so the first fixture is finished
      // before the second is opened.
      g.t.step(g.frames(3));
    };
    auto basin = [&] {
      c.basinTapOnIndex = 1;  // from choosing the basin
      c.BasinTapOn();
      g.t.step(g.frames(2.5));
      c.BasinTapOn();
      g.t.step(g.frames(3));
    };
    if (bathtubFirst) {
      bathtub();
      basin();
    } else {
      basin();
      bathtub();
    }
    Water w = water(g);
    EXPECT_EQ(w.started, 2) << bathtubFirst;
    EXPECT_EQ(w.stopped, 2);
    EXPECT_TRUE(w.allAudible) << bathtubFirst;
    // The source must also end at its original volume, since a level left lowered would carry over
    // to the next opening.
    EXPECT_EQ(g.at("/Level").get<AudioSource>()->volume, kWaterVolume);
  }
}

TEST(Microwave, theDoorOpensOnTheInsideStepAndItsClosingFinishesTheMicrowave) {
  LevelGame g = fixtures(2, 22);
  UseCleaningItems& c = g.clean();
  g.at("/Level/microWaveBtn").setActive(true);
  g.at("/Level/microWaveClosed").setActive(true);
  c.isActive = false;
  c.MicroWaveClick();
  EXPECT_FALSE(g.shown("/Level/microWaveBtn"));
  EXPECT_FALSE(g.shown("/Level/microWaveClosed"));
  EXPECT_TRUE(g.shown("/Level/microWaveOpen"));
  EXPECT_TRUE(c.isActive) << "the inside step takes a liquid press at once";
  EXPECT_EQ(c.solutionsIndex, 23);
  EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 23);
  // The microwave's liquid has a drag handler of its own, which must be moved to the new step
  // along with the main one.
  EXPECT_EQ(g.t.get<DragHandler>("/Level/MicroLiquid").showSolutionIndex, 23);
  EXPECT_EQ(g.param("/Level/Anim/a23", hint::kName), hint::On.value);
  EXPECT_EQ(g.param("/Level/Stars/s23", star::kName), star::Show.value);

  // The test jumps over the scrubbing steps to the state in which the door can be closed.
  c.setStep(25);
  g.at("/Level/microBtn").setActive(true);
  c.MicroClickLast();
  EXPECT_FALSE(g.shown("/Level/microBtn"));
  EXPECT_FALSE(g.shown("/Level/microWaveOpen"));
  EXPECT_TRUE(g.shown("/Level/microWaveClosed"));
  EXPECT_FALSE(g.shown("/Level/Choices/c3"));
  EXPECT_EQ(g.clipCount(clip::TaskDone), 1);
  EXPECT_EQ(g.at("/Level/Views/v3").childCount(), 1u);
  g.t.step(g.frames(0.8));
  EXPECT_FALSE(g.shown("/Level/Views/v3"));
  EXPECT_EQ(g.at("/Level/forStarImageEmpty").childCount(), 1u);
  // After 48 frames for the first 0.8 s, 11 more make 59, where nothing is counted yet. The 60th
  // frame, one second after the press, raises the counter and the guide has its next index.
  g.t.step(g.frames(0.2) - 1);
  EXPECT_EQ(c.selectAnyOneCounter, 0);
  g.t.step(1);
  EXPECT_EQ(c.selectAnyOneCounter, 1);
  EXPECT_EQ(g.at("/Guide").get<travel2>()->index, 8);
  EXPECT_TRUE(g.at("/Guide").get<travel2>()->walking);
}

TEST(Fridge, theDoorOpensOnStep26AndItsClosingSendsTheGuideToEndTheRoom) {
  LevelGame g = fixtures(2, 25);
  UseCleaningItems& c = g.clean();
  g.at("/Level/freezBtn").setActive(true);
  c.FreezClick();
  EXPECT_EQ(g.clipCount(clip::FridgeOpen), 1);
  EXPECT_FALSE(g.shown("/Level/freezBtn"));
  EXPECT_TRUE(g.shown("/Level/freezOpenImage"));
  EXPECT_EQ(c.solutionsIndex, 26);
  EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 26);
  EXPECT_EQ(g.param("/Level/Anim/a26", hint::kName), hint::On.value);
  EXPECT_EQ(g.param("/Level/Stars/s26", star::kName), star::Show.value);

  // Both objects are shown by hand so that hiding them can be observed, and the phase is set to 2
  // to show that closing the fridge does not reset it.
  g.at("/Level/freezClosedBtn").setActive(true);
  g.at("/Level/decorationItemsForBasin").setActive(true);
  travel2& guide = *g.at("/Guide").get<travel2>();
  guide.Inde = 2;
  c.FridgeClosedDoor();
  EXPECT_EQ(g.clipCount(clip::TaskDone), 1);
  EXPECT_FALSE(g.shown("/Level/freezClosedBtn"));
  EXPECT_FALSE(g.shown("/Level/freezOpenImage"));
  EXPECT_FALSE(g.shown("/Level/decorationItemsForBasin"));
  EXPECT_EQ(guide.index, 9);
  EXPECT_EQ(g.param("/Level/Anim/a2", guideBody::kName), guideBody::Ready.value);
  // The guide gets its index and its ready pose at once but starts walking 0.1 s later, so walking
  // must still be false straight after the press.
  EXPECT_FALSE(guide.walking);
  g.t.step(g.frames(0.1));
  EXPECT_TRUE(guide.walking);
  EXPECT_EQ(g.param("/Level/Charater", guideWalk::kName), guideWalk::In.value);
  EXPECT_EQ(guide.Inde, 2);
}

}  // namespace
}  // namespace tidy
