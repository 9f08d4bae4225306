/*
 * Steps the level controller, UseCleaningItems, frame by frame in scenes built by LevelFixture,
 * and checks what it passes on to the drag handler, the hints and the guide. The watcher tests
 * skip the player's actions: they write solutionsIndex, countForDecoration and a completion flag
 * straight into the controller, then step until a timed watcher notices. Those tests first stop
 * the guide and let at least 30 frames pass, so that start-up has settled before the state is set.
 * The last tests load scenes directly, where the stored room number (1 bathroom, 2 kitchen, 3 the
 * room with curtains) decides which references must be present.
 */
#include <gtest/gtest.h>

#include "game/common/anim_params.h"

#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;
using test::LevelOptions;

TEST(LevelStartUp, firstVisitOpensTheHelpPanelAndHoldsTheGuideUntilItCloses) {
  LevelOptions opt = LevelOptions::visit();
  opt.helpSeen = false;
  LevelGame L(1, opt);
  L.t.step();
  EXPECT_TRUE(L.t.at("/Level/helpPanelInfirst").activeSelf());
  EXPECT_EQ(L.t.get<Animator>("/Level/Help").getInteger(panel::kName), panel::Open.value);
  // The preference already reads 2 while the panel is still open, so the visit is recorded at the
  // opening and does not depend on the player closing the panel.
  EXPECT_EQ(L.t.game().prefs().getInt("help"), 2);
  EXPECT_FALSE(L.guide().walking);
  L.t.run(5);
  // The walking guide writes this log line, so a count of 0 after five seconds shows that it was
  // held back for the whole time.
  EXPECT_EQ(L.t.logCount("CHange.............."), 0) << "the guide walked while the panel was open";

  L.clean().CancelHelpPanel();
  EXPECT_EQ(L.t.get<Animator>("/Level/Help").getInteger(panel::kName), panel::Close.value);
  // Closing takes 30 frames, half a second at 60 frames a second. The panel is still active after
  // 29, and the 30th both hides it and releases the guide. The extra frame further down gives the
  // guide an update in which to log its walking.
  L.t.step(29);
  EXPECT_TRUE(L.t.at("/Level/helpPanelInfirst").activeSelf());
  L.t.step(1);
  EXPECT_FALSE(L.t.at("/Level/helpPanelInfirst").activeSelf());
  EXPECT_TRUE(L.guide().walking);
  EXPECT_EQ(L.t.get<Animator>("/Level/Charater").getInteger(guideWalk::kName), guideWalk::In.value);
  L.t.step();
  EXPECT_GT(L.t.logCount("CHange.............."), 0);
}

TEST(LevelStartUp, aLaterVisitOpensNoPanelAndTheGuideWalksAtOnce) {
  LevelGame L(1, LevelOptions::visit());
  L.t.step();
  EXPECT_FALSE(L.t.at("/Level/helpPanelInfirst").activeSelf());
  EXPECT_TRUE(L.guide().walking);
  EXPECT_EQ(L.t.logCount("CHange.............."), 1);
}

TEST(LevelStartUp, switchButtonsShowTheStoredSwitchesAndKeepTheScenePictureOtherwise) {
  struct Case {
    int music, effects;
    std::string musicPicture, effectsPicture;
  };
  // The value 4 selects the on picture and 5 the off picture; 0 and 7 are neither. Music and
  // effects are given opposite values in the first two cases, so reading the two preference keys
  // the wrong way round would fail.
  for (const Case& c : {Case{4, 5, "art/btn_music_on.svg", "art/btn_sound_off.svg"},
                        Case{5, 4, "art/btn_music_off.svg", "art/btn_sound_on.svg"},
                        Case{0, 7, "", ""}}) {
    LevelGame L(2, LevelOptions::visit());
    L.t.game().prefs().setInt("sound", c.music);
    L.t.game().prefs().setInt("sound1", c.effects);
    // The effect player runs first and would turn an absent switch on.
    L.t.at("/Sound").setActive(false);
    L.t.step();
    EXPECT_EQ(L.t.get<Image>("/Level/BtnMusic").sprite.path, c.musicPicture) << c.music;
    EXPECT_EQ(L.t.get<Image>("/Level/BtnSound").sprite.path, c.effectsPicture) << c.effects;
  }
}

TEST(CompletionWatchers, theKitchenStartsNone) {
  LevelGame L(2, LevelOptions::visit());
  L.stopGuide();
  L.t.step(60);
  // Watchers run as routines on the level object, so a count of zero after a second means that the
  // kitchen has none waiting. The tests below rely on them in modes 1 and 3.
  EXPECT_EQ(L.t.at("/Level").routineCount(), 0u);
}

TEST(CompletionWatchers, basinGroupOneMovesToStep21WithinAFrameAndItsHintFollows) {
  LevelGame L(1, LevelOptions::visit());
  L.stopGuide();
  L.t.step(30);
  // This is the state that three placed decorations leave behind. The watcher needs the flag as
  // well as the count, and on success it resets the count to 0 and lowers the flag.
  L.clean().solutionsIndex = 20;
  L.clean().countForDecoration = 3;
  L.clean().isFitOne = true;
  L.t.step();
  EXPECT_EQ(L.clean().solutionsIndex, 21);
  EXPECT_EQ(L.armedAt("/Level/Drag"), 21);
  EXPECT_EQ(L.clean().countForDecoration, 0);
  EXPECT_EQ(L.param("anim", 20, hint::kName), hint::Off.value);
  // The next hint trails the step change by about 0.3 s: 17 frames after the move it is still off,
  // and by the 19th it is on. The further 30 frames make sure that nothing turns it off again.
  L.t.step(17);
  EXPECT_NE(L.param("anim", 21, hint::kName), hint::On.value);
  L.t.step(2);
  EXPECT_EQ(L.param("anim", 21, hint::kName), hint::On.value);
  L.t.step(30);
  EXPECT_EQ(L.param("anim", 21, hint::kName), hint::On.value);
  EXPECT_EQ(L.param("stars", 21, star::kName), 0) << "the basin decorations have no star";
  EXPECT_FALSE(L.clean().isFitOne);
  EXPECT_FALSE(L.clean().isAnim);
}

TEST(CompletionWatchers, theFinishedBasinCountsOnceAndHandsOverToTheGuide) {
  LevelGame L(1, LevelOptions::visit());
  L.stopGuide();
  L.t.step(30);
  L.clean().solutionsIndex = 23;
  L.clean().isFit = true;
  // Two seconds are far more than the finish needs, which leaves time for a mistaken second count.
  // A counter of exactly 1 therefore shows that one raised flag is counted once.
  L.t.step(120);
  EXPECT_EQ(L.clean().selectAnyOneCounter, 1);
  EXPECT_FALSE(L.clean().isFit);
  EXPECT_FALSE(L.clean().isSt);
  EXPECT_TRUE(L.clean().isStarsIns);
  EXPECT_EQ(L.guide().index, 6);
  EXPECT_EQ(L.guide().Inde, 1);
  EXPECT_TRUE(L.guide().walking);
  EXPECT_TRUE(L.guide().isStop);
  EXPECT_FALSE(L.t.at("/Level/Drag").activeSelf());
  EXPECT_FALSE(L.t.at("/Level/decorationItemsForBasin").activeSelf());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(L.entry("selectingItems", k).activeSelf()) << k;
  EXPECT_TRUE(L.clean().isSelect);
}

TEST(CompletionWatchers, roomDecorationGroupsMoveToStep23OnceAndEndTheRoomAtEight) {
  {
    LevelGame L(3, LevelOptions::visit());
    L.stopGuide();
    L.t.step(30);
    L.clean().solutionsIndex = 22;
    L.clean().countForDecoration = 3;
    L.clean().isFit = true;
    L.t.step(60);
    EXPECT_EQ(L.clean().solutionsIndex, 23);
    EXPECT_EQ(L.armedAt("/Level/Drag"), 23);
    EXPECT_EQ(L.param("anim", 22, hint::kName), hint::Off.value);
    EXPECT_EQ(L.param("anim", 23, hint::kName), hint::On.value);
    EXPECT_EQ(L.clean().countForDecoration, 0);
    EXPECT_FALSE(L.clean().isFit);
  }
  {
    LevelGame L(3, LevelOptions::visit());
    L.stopGuide();
    L.t.step(30);
    L.clean().solutionsIndex = 30;
    L.clean().countForDecoration = 8;
    L.clean().isFit = true;
    // Twelve frames are 0.2 s. By then the finished step's hint is off, but the guide has not been
    // sent yet; that happens within the next 30 frames. The step number stays at 30 because the
    // room ends here.
    L.t.step(12);  // the first watcher to wake sees it
    EXPECT_EQ(L.param("anim", 30, hint::kName), hint::Off.value);
    EXPECT_NE(L.guide().index, 8);
    L.t.step(30);
    EXPECT_EQ(L.guide().index, 8);
    EXPECT_EQ(L.guide().Inde, 1);
    EXPECT_TRUE(L.guide().walking);
    EXPECT_EQ(L.clean().solutionsIndex, 30);
  }
  {
    LevelGame L(3, LevelOptions::visit());  // a count of neither 3 nor 8 only lowers the flag
    L.stopGuide();
    L.t.step(30);
    L.clean().solutionsIndex = 21;
    L.clean().countForDecoration = 2;
    L.clean().isFit = true;
    L.t.step(30);
    EXPECT_FALSE(L.clean().isFit);
    EXPECT_EQ(L.clean().solutionsIndex, 21);
  }
}

TEST(CompletionWatchers, stayBoundedWhileTimeIsFrozenAndStillActOnResuming) {
  struct Case {
    int mode;
    int step;
    bool UseCleaningItems::*flag;
    int count;
    int stepAfter;
  };
  for (const Case& c : {Case{1, 20, &UseCleaningItems::isFitOne, 3, 21}, Case{3, 22, &UseCleaningItems::isFit, 3, 23}}) {
    LevelGame L(c.mode, LevelOptions::visit());
    L.stopGuide();
    L.t.step(60);
    // The baseline is taken after a second of normal running. If the watchers started new routines
    // on each frozen frame, 3600 frames would pile up thousands; the limit allows two more than
    // the baseline.
    const size_t running = L.t.at("/Level").routineCount();
    L.t.game().setTimeScale(0);
    L.t.step(3600);  // a minute on the pause menu
    EXPECT_LE(L.t.at("/Level").routineCount(), running + 2) << "mode " << c.mode;

    L.clean().solutionsIndex = c.step;
    L.clean().countForDecoration = c.count;
    // Member access binds tighter than the pointer-to-member operator, so c.flag is read first and
    // then picks isFitOne or isFit on the controller.
    L.clean().*c.flag = true;
    L.t.step(60);
    EXPECT_EQ(L.clean().solutionsIndex, c.step) << "nothing moves while frozen";
    L.t.game().setTimeScale(1);
    L.t.step(1);
    EXPECT_EQ(L.clean().solutionsIndex, c.stepAfter) << "mode " << c.mode << ": acted on within the first wait";
    L.t.step(30);
    EXPECT_EQ(L.param("anim", c.stepAfter, hint::kName), hint::On.value) << "mode " << c.mode;
    EXPECT_FALSE(L.clean().*c.flag);
  }
}

TEST(RoomShortcut, jumpsToTheCurtainsInAnyModeAndSetsWasteOnAllEntriesOrNone) {
  struct Case {
    int mode;
    int wasteCount;
    int expectWaste;
  };
  // The waste entries are set together or not at all: with 17 in the list each one reads 1, while
  // lists of 16 and 6 leave each at 0. The other effects of the shortcut are the same in all four
  // cases.
  for (const Case& c : {Case{3, 17, 1}, Case{1, 17, 1}, Case{2, 16, 0}, Case{3, 6, 0}}) {
    LevelOptions opt = LevelOptions::visit();
    opt.wasteCount = c.wasteCount;
    LevelGame L(c.mode, opt);
    L.stopGuide();
    L.t.step();
    L.clean().ForTesting();
    EXPECT_EQ(L.clean().solutionsIndex, 17);
    EXPECT_EQ(L.armedAt("/Level/Drag"), 17);
    EXPECT_TRUE(L.clean().isWaste);
    EXPECT_FALSE(L.entry("_curtains", 0).activeSelf());
    EXPECT_TRUE(L.entry("_curtains", 1).activeSelf());
    EXPECT_EQ(L.param("liquidAnim", 8, basket::kName), basket::Open.value);
    EXPECT_EQ(L.param("liquidAnim", 9, basket::kName), basket::Open.value);
    for (int k = 0; k < c.wasteCount; ++k)
      EXPECT_EQ(L.param("waste", k, litter::kName), c.expectWaste) << "mode " << c.mode << ", waste " << k;
  }
}

TEST(ChoiceBlocks, hideAllThenShowOnlyTheFixturesNotChosen) {
  // The third choice is named by its number, as the log then names it.
  LevelGame L(1, LevelOptions::visit(), [](LevelFixture& f) {
    // Objects are found by a path made of names, so after the renaming the controller's reference
    // has to be pointed at the new path.
    f.object("/Level/Choices/c2")["name"] = "2";
    f.controller()["selectingItems"][2] = "/Level/Choices/2";
  });
  L.stopGuide();
  L.t.step();
  // A cleared isSelectAnyOne marks the third fixture as already chosen, so showRemainingChoices()
  // must leave out that block and its first child. Clearing isSelect as well makes it visible that
  // hideChoices() raises it.
  L.entry("selectingItems", 2).get<SelectAnyOne>()->isSelectAnyOne = false;
  L.clean().isSelect = false;
  L.clean().hideChoices();
  EXPECT_TRUE(L.clean().isSelect);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(L.entry("selectingItems", k).activeSelf());
    EXPECT_FALSE(L.entry("selectingItems", k).child(0)->activeSelf());
  }
  L.clean().showRemainingChoices();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(L.entry("selectingItems", k).activeSelf(), k != 2) << k;
    EXPECT_EQ(L.entry("selectingItems", k).child(0)->activeSelf(), k != 2) << k;
  }
  EXPECT_EQ(L.t.logCount(" 2"), 1) << "hidden once, never shown";
}

TEST(SceneCheck, aLevelMissingAnEntryItsRoomIndexesIsRefusedNamingIt) {
  struct Case {
    int mode;
    std::string field;
    int entry;
    int surfaces;
    std::string message;
  };
  for (const Case& c : {Case{2, "btn", 38, 26, "btn[38] is not set"}, Case{2, "anim", 34, 26, "anim[34] is not set"},
                        Case{3, "stars", 7, 26, "stars[7] is not set"},
                        Case{1, "", -1, 20, "brushCleanerItems has 20 entries"}}) {
    // The game is set up by hand because the load is meant to fail and its error is inspected. The
    // room number must be stored before loading, since the check depends on it.
    test::TestGame t;
    t.game().prefs().setInt("index", c.mode);
    LevelOptions opt;
    opt.nullField = c.field;
    opt.nullEntry = c.entry;
    opt.surfaces = c.surfaces;
    auto error = t.game().loadSceneFromJson("WashRoom", LevelFixture(opt).text(), "WashRoom.json");
    ASSERT_TRUE(error.has_value()) << c.message;
    // The expected text may be in any of the reported problems, so the whole list is searched and
    // not just its first entry.
    bool named = false;
    for (const auto& p : error->problems) named = named || p.find(c.message) != std::string::npos;
    EXPECT_TRUE(named) << "no problem says \"" << c.message << "\"; first: " << error->problems.front();
  }
  for (int mode : {1, 2, 3}) {
    test::TestGame t;
    t.game().prefs().setInt("index", mode);
    auto error = t.game().loadSceneFromJson("WashRoom", LevelFixture().text(), "WashRoom.json");
    // GoogleTest evaluates the streamed message only when the expectation fails, so the error is
    // not dereferenced after a successful load.
    EXPECT_FALSE(error.has_value()) << "mode " << mode << ": " << error->problems.front();
  }
}

// The bathroom never indexes the kitchen's markers, so it does not need them.
TEST(SceneCheck, aRoomIsNotCheckedForWhatOnlyAnotherRoomIndexes) {
  // The same empty btn[38] makes the kitchen's load fail in the test above; here the stored room
  // is the bathroom, and the load succeeds.
  test::TestGame t;
  t.game().prefs().setInt("index", 1);
  LevelOptions opt;
  opt.nullField = "btn";
  opt.nullEntry = 38;
  EXPECT_FALSE(t.game().loadSceneFromJson("WashRoom", LevelFixture(opt).text(), "WashRoom.json").has_value());
}

}  // namespace
}  // namespace tidy
