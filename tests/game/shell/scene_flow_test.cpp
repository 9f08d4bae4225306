/*
 * Follows the app from the splash through the room and level screens, and checks how the camera is
 * fitted to the screen. The stored "index" ties the screens together: the splash clears it, the
 * mode screen opens rooms by it, tapping an open room writes it, and the level page picks its
 * tiles by it. Tests therefore set it before the screen they examine loads, and after the splash's
 * first frame where the splash runs first. A tap needs a step before its result can be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/components.h"
#include "game/shell/camera_size.h"
#include "game/shell/mode_selection.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

TEST(Splash, fadesOutThenInAndRequestsHomeOnceAtTheFirstFrameFromFourSeconds) {
  for (int fps : {30, 60, 144}) {
    test::TestGame t(fps);
    t.game().prefs().setInt("index", 3);
    t.loadAsset("Splash");
    auto& fade = *t.game().instance<FadingGroup>();
    t.run(0.5);
    // Halfway through a one-second fade alpha is about 0.5; the first fade may be off by one
    // frame's worth, 1/30 at 30 fps.
    EXPECT_NEAR(fade.alpha, 0.5f, 1.0f / fps + 1e-4f);
    EXPECT_EQ(t.game().prefs().getInt("index"), 0) << "unlocks last only until the app closes";
    t.run(2.5);  // now exactly 3 s: neither phase runs on this frame
    EXPECT_EQ(fade.alpha, 0.0f);
    t.run(0.5);
    EXPECT_NEAR(fade.alpha, 0.5f, 1e-4f);
    EXPECT_EQ(t.logCount("Change the Scene.."), 0);
    // The runs now add up to 4 s less one frame, so the next step is the first at 4 s and must
    // make the request.
    t.run(0.5 - 1.0 / fps);
    EXPECT_EQ(t.logCount("Change the Scene.."), 0) << fps;
    t.step();
    ASSERT_EQ(t.logTimes("Change the Scene..").size(), 1u) << fps;
    EXPECT_DOUBLE_EQ(t.logTimes("Change the Scene..")[0], 4.0);
    EXPECT_EQ(t.game().sceneName(), "Home");
  }
}

TEST(Splash, whileTheLogoIsFadedOutTheGuideAndBubblesStillShow) {
  test::TestGame t;
  t.loadAsset("Splash");
  t.run(2);
  ASSERT_EQ(t.game().instance<FadingGroup>()->alpha, 0.0f);
  const SceneObject& logo = t.game().instance<FadingGroup>()->object();
  for (const char* shown : {"/Splash/Guide", "/Splash/Bubbles"}) {
    EXPECT_TRUE(t.at(shown).activeInHierarchy()) << shown;
    EXPECT_FALSE(t.at(shown).isDescendantOf(logo)) << shown << " must not fade with the logo";
  }
}

TEST(Splash, aFrameAtExactlyThreeSecondsChangesNothing) {
  test::TestGame t(1);  // one frame per second lands exactly on 3 s
  t.loadAsset("Splash");
  auto& fade = *t.game().instance<FadingGroup>();
  t.step(2);  // first runs at 1 s (alpha 0), then 2 s
  // Neither fade would leave this value here, so a write to alpha on the next frame is noticed.
  fade.setAlpha(0.25f);
  t.step();  // t = 3
  EXPECT_EQ(fade.alpha, 0.25f);
}

struct Unlock {
  int index;
  bool kitchenOpen, roomOpen;
  bool marks[4];
};

TEST(ModeScreen, opensRoomsByTheStoredIndex) {
  // The index is not a plain threshold: 2 opens the kitchen, 3 opens the kitchen and the room, but
  // 4 falls back to the bathroom alone.
  for (Unlock u : {Unlock{0, false, false, {false, false, false, false}},
                   Unlock{1, false, false, {false, false, false, false}},
                   Unlock{2, true, false, {false, true, false, false}},
                   Unlock{3, true, true, {false, true, true, true}},
                   Unlock{4, false, false, {false, false, false, false}}}) {
    test::TestGame t;
    t.game().prefs().setInt("index", u.index);
    t.loadAsset("Mode");
    t.step();
    auto& ms = *t.game().instance<ModeSelection>();
    EXPECT_TRUE(ms.btn[1]->interactable) << "the bathroom is always open";
    EXPECT_EQ(ms.btn[2]->interactable, u.kitchenOpen) << u.index;
    EXPECT_EQ(ms.btn[3]->interactable, u.roomOpen) << u.index;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ms.img[i]->activeSelf(), u.marks[i]) << u.index << " img " << i;
    EXPECT_EQ(t.logLines().front(), "0000000" + std::to_string(u.index));
  }
}

TEST(ModeScreen, aLockedRoomButtonDoesNothingAndTheBathroomButtonOpensTheLevel) {
  test::TestGame t;
  t.loadAsset("Mode");
  t.step();
  t.tap("/Canvas/Kitchen");
  t.step();
  EXPECT_EQ(t.game().sceneName(), "Mode");
  t.tap("/Canvas/Bathroom");
  t.step();
  EXPECT_EQ(t.game().sceneName(), "WashRoom");
  EXPECT_EQ(t.game().prefs().getInt("index"), 1);
  EXPECT_EQ(t.logLines().back(), "ModeIndex : 1");
}

// The splash's lasting players, then the named screen, as a child reaches it.
void openFromSplash(test::TestGame& t, const std::string& scene, int index = 0) {
  t.loadAsset("Splash");
  t.step();
  t.game().prefs().setInt("index", index);  // the splash has just cleared it
  // The load is only requested here. One step carries it out and another gives the new screen a
  // frame before a test taps it.
  t.game().loadScene(scene);
  t.step();
  t.step();
}

// Counts from the start of the recording, and nothing here empties it, so an unchanged total means
// the last tap was silent.
int plays(test::TestGame& t, std::string_view clip) {
  int n = 0;
  for (const auto& p : t.headless().recorder().played) n += p.clip == clip;
  return n;
}

TEST(LockedTap, aTapOnALockedRoomShakesItBackToRestWithASoftKnockAndAnOpenRoomOnlyOpens) {
  test::TestGame t;
  openFromSplash(t, "Mode");
  SceneObject& kitchen = t.at("/Canvas/Kitchen");
  const Vec2 rest = kitchen.anchoredPosition();
  t.tap("/Canvas/Kitchen");
  t.step();
  EXPECT_NE(kitchen.anchoredPosition().x, rest.x) << "it moves at once";
  EXPECT_EQ(plays(t, "sounds/locked.wav"), 1);
  // Half a second outlasts the shake. The comparison after it is exact, so the button has to be
  // put back where it was and not merely come close.
  t.run(0.5);
  EXPECT_EQ(kitchen.anchoredPosition().x, rest.x) << "and comes back to where it stood";
  EXPECT_EQ(t.game().sceneName(), "Mode");

  t.game().prefs().setInt("sound1", 5);
  t.tap("/Canvas/Room");
  t.step();
  EXPECT_EQ(plays(t, "sounds/locked.wav"), 1) << "with effects off the shake is silent";

  t.tap("/Canvas/Bathroom");
  t.step();
  EXPECT_EQ(t.game().sceneName(), "WashRoom");
}

TEST(LevelPage, theFirstLevelOpensTheRoomAndTheLockedOnesAnswerWithAShake) {
  for (int mode : {1, 2, 3}) {
    test::TestGame t;
    openFromSplash(t, "LevelsMode1", mode);
    // The same page serves all three modes; its tiles sit under a root named after the mode, such
    // as /Mode2.
    const std::string tiles = "/Mode" + std::to_string(mode);
    t.tap(tiles + "/Level2");
    t.step();
    EXPECT_EQ(plays(t, "sounds/locked.wav"), 1) << mode;
    EXPECT_EQ(t.game().sceneName(), "LevelsMode1");
    t.tap(tiles + "/Level1");
    t.step();
    // As the mode screen's button does: the level is asked for with the room stored.
    EXPECT_EQ(t.logCount("ModeIndex : " + std::to_string(mode)), 1) << mode;
    EXPECT_EQ(t.game().prefs().getInt("index"), mode);
  }
}

TEST(LevelPage, copiesTheTemplateOfTheCurrentIndexAndNothingOutOfRange) {
  for (int index : {0, 1, 3, 7}) {
    test::TestGame t;
    t.game().prefs().setInt("index", index);
    t.loadAsset("LevelsMode1");
    // Counted before the first step, which is when the copy is added. Indices 0, 1 and 3 must add
    // one root, and 7 none.
    size_t before = t.game().roots().size();
    t.step();
    EXPECT_EQ(t.game().roots().size(), before + (index <= 3 ? 1 : 0)) << index;
    if (index <= 3) {
      EXPECT_EQ(t.game().roots().back()->name(), "Mode" + std::to_string(index));
    }
  }
}

TEST(CameraFit, picksTheSizeFromTheRoundedAspectRatio) {
  struct Case {
    float w, h, size;
  };
  // The key is height over width rounded to two places: 1920 / 1080 gives 1.78 and a size of 13.6,
  // and 1604 / 1000 gives 1.60, the same as 800 by 1280. Ratios with no entry, such as 1.00,
  // return -1.
  for (Case c : {Case{1080, 1920, 13.6f}, Case{1920, 1080, 2.24f}, Case{1280, 720, 2.24f}, Case{768, 1024, 10.16f},
                 Case{1024, 768, 2.38f}, Case{800, 1280, 12.23f}, Case{1440, 720, 1.982189f},
                 Case{2000, 1000, 1.982189f}, Case{1000, 1604, 12.23f},
                 Case{1280, 800, 2.380084f} /* 0.625 exactly: the half goes to the even 0.62 */, Case{600, 1300, -1},
                 Case{1000, 1000, -1}}) {
    EXPECT_EQ(CameraSize::sizeFor(c.w, c.h), c.size) << c.w << "x" << c.h;
  }
}

TEST(CameraFit, setsTheCameraOnceAndLeavesUnknownRatiosAlone) {
  test::TestGame t;
  t.game().setScreenSize({600, 1300});  // rounds to 2.17: no key
  t.loadAsset("Mode");
  t.step();
  auto& cam = *t.game().instance<Camera>();
  EXPECT_EQ(cam.orthographicSize, 5.0f);
  test::TestGame u;
  u.game().setScreenSize({1080, 1920});
  u.loadAsset("Mode");
  u.step();
  // Turning the screen after the first frame must not change the size; a camera fitted again would
  // show 2.24 here.
  u.game().setScreenSize({1920, 1080});
  u.step();
  EXPECT_EQ(u.game().instance<Camera>()->orthographicSize, 13.6f);
}

}  // namespace
}  // namespace tidy
