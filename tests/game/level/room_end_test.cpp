/*
 * Checks how a room ends: the count of finished fixtures, the completion panel or the trip home,
 * the move to the next mode, and the picture and star effects on the way. Delayed methods are
 * handed to start and then driven by stepping, with frames turning seconds into a frame count. The
 * fixtures raise the shared selectAnyOneCounter, and in modes 1 and 2 CleanBathroom shows its
 * ending when that counter is 3. The stored "index" preference carries the mode from one scene to
 * the next.
 */
#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/common/anim_params.h"

#include "game/audio/sound_control.h"
#include "game/common/room.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/components.h"
#include "game/shell/mode_selection.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;

// The guide arrives after the fixture it was sent back for; it then stands
// still so that only the arrivals the test makes happen.
void guideArrives(LevelGame& g, int stage) {
  g.stopGuide();
  // The full bathroom test passes 6, 7 and 8 after the basin, the bathtub and the picture, one
  // stage for each fixture.
  g.guide().arrowStep(storedRoom(g.game()), stage);
}

TEST(CleanBathroom, endsTheChoiceOnlyAtTheThirdFixtureOnceEveryStart) {
  struct Case {
    int mode, counter;
    bool panel, fridge;
  };
  // Counter 4 in mode 1 shows nothing, so the ending needs exactly 3 and not 3 or more. At 3, mode
  // 1 shows the panel with its fanfare, mode 2 shows the fridge button instead, and mode 4 has no
  // ending.
  for (const Case& c : {Case{1, 1, false, false}, Case{1, 2, false, false}, Case{1, 4, false, false},
                        Case{1, 3, true, false}, Case{2, 2, false, false}, Case{2, 3, false, true},
                        Case{4, 3, false, false}}) {
    LevelGame g(c.mode);
    UseCleaningItems& u = g.clean();
    u.selectAnyOneCounter = c.counter;
    u.start(u.CleanBathroom());
    g.t.step(g.frames(1.5) - 1);
    EXPECT_FALSE(g.shown("/Level/bathRoomComplete"));
    g.t.step(1);
    EXPECT_EQ(g.shown("/Level/bathRoomComplete"), c.panel) << c.mode << " " << c.counter;
    EXPECT_EQ(g.shown("/Level/freezBtn"), c.fridge) << c.mode << " " << c.counter;
    EXPECT_EQ(g.clipCount(clip::RoomFanfare), c.panel ? 1 : 0) << c.mode << " " << c.counter;
    EXPECT_EQ(g.t.logCount("...........Clean BathRoom........................3"), c.panel ? 1 : 0);
    EXPECT_EQ(g.t.logCount("Sink ..................... Gas ............... MicroWave Cleaned"), c.fridge ? 1 : 0);
    EXPECT_EQ(g.game().sceneName(), "WashRoom");
    if (c.panel) {  // a second start plays the fanfare again
      u.start(u.CleanBathroom());
      g.t.step(g.frames(1.5));
      EXPECT_EQ(g.clipCount(clip::RoomFanfare), 2);
    }
  }
}

TEST(CleanBathroom, theRoomGoesHomeOneAndAHalfSecondsLaterWhateverTheCounter) {
  LevelGame g(3);
  // A counter of 2 ends nothing in modes 1 and 2; here the scene must still change.
  g.clean().selectAnyOneCounter = 2;
  g.clean().start(g.clean().CleanBathroom());
  g.t.step(g.frames(1.5) - 1);
  EXPECT_EQ(g.game().sceneName(), "WashRoom");
  g.t.step(1);
  EXPECT_EQ(g.game().sceneName(), "Home");
  EXPECT_EQ(g.t.logCount("..................Cleaned Room........................."), 1);
  EXPECT_EQ(g.game().prefs().getInt("index"), 3);
}

// The whole bathroom choice: the basin (however many of its watchers see
// its last decoration), the bathtub and the picture count one each, the
// guide's first two arrivals end nothing and the third shows the panel.
TEST(CleanBathroom, theBathroomIsCompleteAfterItsThreeFixturesAndNotBefore) {
  LevelGame g(1, [](LevelFixture& f) {
    f.component("/Level", "AudioSource")["clip"] = "sounds/music_loop.wav";
    f.add({{"name", "Pour"}});
    f.add({{"name", "Picture"},
           {"pos", {640, 200}},
           {"size", {100, 100}},
           {"components", {{{"type", "Image"}}, {{"type", "DownLiquid"}, {"g", "/Pour"}, {"img", "/Picture"}, {"l", 1}}}}});
  });
  UseCleaningItems& u = g.clean();
  g.t.step(g.frames(1));

  u.solutionsIndex = 23;  // the basin's last decoration is placed
  u.isFit = true;
  g.t.step(g.frames(1));
  // The log line repeats while the counter stays at 1, so a fixture that is seen finished several
  // times is counted once.
  EXPECT_GT(g.t.logCount("clean.selectAnyOneCounter : 1"), 1) << "several watchers saw the finished basin";
  EXPECT_EQ(u.selectAnyOneCounter, 1);
  guideArrives(g, 6);

  u.basinTapOnIndex = 1;  // the bathtub's surfaces are clean
  u.setStep(25);
  // The bathtub takes two presses with a wait after each, and the count of 2 is read after the
  // second wait.
  u.BathTubClick();
  g.t.step(g.frames(1.8));
  u.BathTubClick();
  g.t.step(g.frames(2.5));
  EXPECT_EQ(u.selectAnyOneCounter, 2);
  guideArrives(g, 7);
  // Waits the full 1.5 seconds of CleanBathroom's delay, so the hidden panel is not just one that
  // is still on its way.
  g.t.step(g.frames(1.5));
  EXPECT_FALSE(g.shown("/Level/bathRoomComplete")) << "two fixtures are not the room";

  u.setStep(31);  // the picture's finishing press
  u.isActive = true;
  g.t.tap("/Picture");
  g.t.step(g.frames(0.5) + 1);
  EXPECT_EQ(u.selectAnyOneCounter, 3);
  guideArrives(g, 8);
  g.t.step(g.frames(1.5));
  EXPECT_TRUE(g.shown("/Level/bathRoomComplete"));
  EXPECT_EQ(g.clipCount(clip::RoomFanfare), 1);
  EXPECT_EQ(g.t.logCount("...........Clean BathRoom........................3"), 1);
}

// The next-room action: the bathroom's end opens the mode screen with the
// kitchen open.
TEST(ModePage, storesTheNextRoomAndOpensTheModeScreenWithItUnlocked) {
  LevelGame g(1);
  g.clean().ModePage();
  g.clean().ModePage();  // a second tap before the load takes effect
  // Starting from 1, two calls still store 2 and not 3, so the repeated tap does not skip a room.
  EXPECT_EQ(g.game().prefs().getInt("index"), 2);
  EXPECT_EQ(g.game().pendingScene(), "Mode");
  g.t.step();
  ASSERT_EQ(g.game().sceneName(), "Mode");
  g.t.step();
  auto* modes = g.game().instance<ModeSelection>();
  ASSERT_NE(modes, nullptr);
  EXPECT_TRUE(modes->btn[2]->interactable) << "the kitchen";
  EXPECT_FALSE(modes->btn[3]->interactable) << "the room";
  EXPECT_TRUE(modes->img[1]->activeSelf());
  EXPECT_EQ(g.game().prefs().getInt("index"), 2);
}

TEST(ModePage, storesOneMoreThanTheCurrentIndexWhateverItIs) {
  for (int index : {1, 2, 3}) {
    LevelGame g(index);
    g.clean().ModePage();
    EXPECT_EQ(g.game().prefs().getInt("index"), index + 1);
  }
}

TEST(PictureArrow, itsPressMovesToTheWaterSprayExactlyOneSecondLater) {
  for (bool effects : {true, false}) {
    LevelGame g(1);
    // A stored 4 turns effects on and 5 turns them off; the move to step 29 must not depend on it.
    g.game().prefs().setInt("sound1", effects ? 4 : 5);
    UseCleaningItems& u = g.clean();
    u.setStep(28);
    // Both flags start at the opposite of what is expected at the end, so their final values prove
    // a write.
    u.isActive = false;
    u.isAnim = true;
    g.at("/Level/arrowImage").setActive(true);
    // The chained assignment puts the source into audio1 and also keeps the pointer here. It is
    // given a clip next, so that the empty clip at the end shows it was cleared.
    auto* effectAudio = g.at("/Sound").get<SoundControl1>()->audio1 = g.at("/Sound").get<AudioSource>();
    effectAudio->clip = {"sounds/clock_tick.wav"};

    u.ArrowImageClick();
    EXPECT_FALSE(g.shown("/Level/arrowImage"));
    EXPECT_EQ(g.clipCount(clip::ArrowBoing), effects ? 1 : 0);
    EXPECT_EQ(g.at("/Level/Liquid/q13").get<Animator>()->getInteger(pictureBubbles::Show.parameter), pictureBubbles::Show.value);
    g.t.step(g.frames(1) - 1);
    EXPECT_EQ(u.solutionsIndex, 28);
    g.t.step(1);
    EXPECT_EQ(u.solutionsIndex, 29) << effects;
    EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 29);
    EXPECT_TRUE(u.isActive) << "the spray's target takes a press";
    EXPECT_FALSE(u.isAnim);
    EXPECT_EQ(g.at("/Level/Anim/a29").get<Animator>()->getInteger(hint::kName), hint::On.value);
    EXPECT_TRUE(effectAudio->clip.empty());
  }
}

TEST(InsStars, flyTheSparklesOfTheFixtureAnyOneStandsForOnlyWhileRaised) {
  for (bool raised : {false, true}) {
    // c0 carries number 2, so the sparkles must appear under Views/v2: the number picks the
    // parent, not the item's name.
    LevelGame g(1, [](LevelFixture& f) { f.component("/Level/Choices/c0", "SelectAnyOne")["indexForSelectedOne"] = 2; });
    UseCleaningItems& u = g.clean();
    u.isStarsIns = raised;
    u.start(u.InsStars());
    g.t.step(g.frames(0.1));
    EXPECT_EQ(g.at("/Level/Views/v2").childCount(), raised ? 1u : 0u) << raised;
    // By 0.9 seconds in total forStarImageEmpty has gained one child and v1 is hidden; with the
    // flag down neither happens.
    g.t.step(g.frames(0.8));
    EXPECT_EQ(g.at("/Level/forStarImageEmpty").childCount(), raised ? 1u : 0u) << raised;
    EXPECT_EQ(g.shown("/Level/Views/v1"), !raised);
    EXPECT_FALSE(u.isStarsIns);
  }
}

TEST(LightSpark, leavesACopyOfTheLightAtThePointUnderTheCanvas) {
  LevelGame g(1, [](LevelFixture& f) {
    f.object("/Level/light")["pos"] = {10, 10};
    // The canvas stands away from the origin so that an added parent offset would show: the copy
    // must read (12.5, 40), not (112.5, 40).
    f.object("/Level/canvas")["pos"] = {100, 0};
  });
  g.clean().LightSpark(12.5f, 40);
  ASSERT_EQ(g.at("/Level/canvas").childCount(), 1u);
  SceneObject& copy = *g.at("/Level/canvas").child(0);
  EXPECT_EQ(copy.position(), (Vec2{12.5f, 40}));
  EXPECT_EQ(g.t.logCount("X : 12.5Y : 40"), 1);
  g.t.step(g.frames(5));
  EXPECT_TRUE(copy.alive());
}

}  // namespace
}  // namespace tidy
