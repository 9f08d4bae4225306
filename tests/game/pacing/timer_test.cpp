/*
 * Exercises the level countdown: how it is shown, when it fails, what a failure undoes on the
 * current step and what a retry gives back. Apart from the format check, the tests load a level,
 * stop its guide, run frames to get it going and write solutionsIndex, gameTimer and isTimer
 * directly instead of playing up to a step. Simulated frames then move time on, and results are
 * read from the timer, its panels and the level's entries. The step has to be set before the
 * failure, because it decides what is undone and restored.
 */
#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/common/anim_params.h"

#include <set>

#include "game/ads/navigation_ad.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/check.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {
namespace {

using test::clipPath;
using test::LevelGame;
using test::LevelOptions;

// Runs a countdown of two seconds out on the current step.
void failNow(LevelGame& L) {
  // The countdown fails on reaching 1, not 0, so from 2 it has one second to run. The call returns
  // about 0.1 s after the failure, which matters to tests that time what follows.
  L.timer().gameTimer = 2;
  L.timer().isTimer = true;
  L.t.run(1.1);
  ASSERT_FALSE(L.timer().isTimer) << "the countdown did not run out";
}

// Fractions are dropped, not rounded: 75.4 is one minute with 15.4 s left over, shown as 1:15.
// Seconds get no padding, so 65 gives 1:5.
TEST(Countdown, showsMinutesAndSecondsWithoutLeadingZeros) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (Case c : {Case{75.4f, "1:15"}, Case{65, "1:5"}, Case{9.9f, "0:9"}, Case{120, "2:0"}, Case{60.5f, "1:0"},
                 Case{1.5f, "0:1"}, Case{0.5f, "0:0"}})
    EXPECT_EQ(TimerClass::format(c.seconds), c.text) << c.seconds;
}

TEST(Countdown, failsWhenItReachesOneSecondSoTheLastTextBeforeIsZeroOne) {
  struct Case {
    float budget;
    int framesToFail;  // at 4 frames per second
    const char* failText;
  };
  // 15 s lands exactly on 1 after 14 s; 15.1 s passes 1.1 and fails a frame later.
  for (Case c : {Case{15, 56, "0:1"}, Case{15.1f, 57, "0:0"}}) {
    LevelOptions opt = LevelOptions::visit();
    opt.fps = 4;
    LevelGame L(1, opt);
    L.stopGuide();
    L.t.step();
    L.clean().solutionsIndex = 3;
    L.timer().gameTimer = c.budget;
    L.timer().isTimer = true;
    // Stops one frame of 0.25 s short of the failure: the 15 s budget stands at 1.25 and the 15.1
    // s one at about 1.1, and both read 0:1.
    L.t.step(c.framesToFail - 1);
    EXPECT_EQ(L.timer().counterForTimerfail, 0) << c.budget;
    EXPECT_EQ(L.t.get<Text>("/Timer/text").text, "0:1") << c.budget;
    L.t.step();
    EXPECT_EQ(L.timer().counterForTimerfail, 1) << c.budget;
    // The failing frame shows the value it reached, 1.0 or about 0.85, and not the 0 that
    // gameTimer holds afterwards.
    EXPECT_EQ(L.t.get<Text>("/Timer/text").text, c.failText) << c.budget;
    EXPECT_FLOAT_EQ(L.timer().gameTimer, 0);
    EXPECT_FALSE(L.timer().isTimer);
  }
}

TEST(Countdown, theFirstTwoFailuresOfferARetryAndTheThirdAFreshStart) {
  LevelGame L(1, LevelOptions::visit());
  L.stopGuide();
  L.t.step();
  L.clean().solutionsIndex = 3;
  L.t.at("/Level/Items/i3").setActive(true);
  L.t.at("/Level/HelpImage").child(0)->setActive(true);
  // Reading the clips also empties the list, so later checks can expect exactly one clip per
  // failure. This call discards what was played before the first one.
  L.clips();
  auto& retry = L.t.at("/Timer/retry");
  auto& again = L.t.at("/Timer/again");

  failNow(L);
  EXPECT_TRUE(retry.activeSelf());
  EXPECT_EQ(L.t.get<Animator>("/Timer/retry").getInteger(panel::kName), panel::Open.value);
  EXPECT_FALSE(again.activeSelf());
  EXPECT_EQ(L.clips(), std::vector<std::string>{clipPath(clip::FailRetry)});
  EXPECT_FALSE(L.t.at("/Level/Items/i3").activeSelf());
  EXPECT_FALSE(L.t.at("/Level/HelpImage").child(0)->activeSelf());
  EXPECT_EQ(L.param("anim", 1, healthPanel::kName), healthPanel::Hide.value);
  EXPECT_EQ(L.t.logCount("counterForTimerfail : 1"), 1);

  L.timer().Retry();
  L.t.run(1);
  EXPECT_FALSE(retry.activeSelf());
  failNow(L);
  EXPECT_TRUE(retry.activeSelf());
  EXPECT_EQ(L.clips(), std::vector<std::string>{clipPath(clip::FailRetry)});

  L.timer().Retry();
  L.t.run(1);
  failNow(L);
  EXPECT_FALSE(retry.activeSelf());
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(L.t.get<Animator>("/Timer/again").getInteger(panel::kName), panel::Open.value);
  EXPECT_EQ(L.clips(), std::vector<std::string>{clipPath(clip::FailAgain)});

  // A completed step starts the count again.
  again.setActive(false);
  // The counter chooses the panel: failures 1 and 2 open retry, failure 3 opens again. Back at 0,
  // the next failure counts as the first.
  L.timer().counterForTimerfail = 0;
  failNow(L);
  EXPECT_TRUE(retry.activeSelf());
  EXPECT_FALSE(again.activeSelf());

  // With the effects off the panels open silently.
  L.timer().Retry();
  L.t.run(1);
  L.t.game().prefs().setInt("sound1", 5);
  L.clips();
  failNow(L);
  EXPECT_TRUE(retry.activeSelf());
  EXPECT_TRUE(L.clips().empty());
}

TEST(Countdown, aFailureUndoesTheScrubbingOfTheStepsArmedSurfacesOnly) {
  LevelGame L(1, LevelOptions::visit());
  L.stopGuide();
  auto surface = [&](int k) -> SceneObject& { return L.entry("brushCleanerItems", k); };
  // inCheckIndex ties a surface to a step. Surfaces 0 and 1 go to step 16 and surface 2 to step
  // 14, before the first frame can arm anything.
  for (int k : {0, 1}) surface(k).get<Check>()->inCheckIndex = 16;
  surface(2).get<Check>()->inCheckIndex = 14;
  L.t.step();
  // A surface is armed by a frame that runs while solutionsIndex equals its inCheckIndex, so each
  // change of step needs a frame of its own. Surface 2 ends up armed but off the current step, and
  // the failure must leave it alone.
  L.clean().solutionsIndex = 14;
  L.t.step();  // arms surface 2
  L.clean().solutionsIndex = 16;
  L.t.step();  // arms 0 and 1
  for (int k : {0, 1, 2}) {
    auto* h = surface(k).get<Health4Glass>();
    h->bar->setValue(0.5f);
    // Surface 1 is made to look finished, with its scrub area off, while surface 0 is half
    // scrubbed with the area on. The failure has to bring both to the same state.
    h->isHealth = k == 1;
    surface(k).child(0)->get<Image>()->color = {0, 0, 0, 1};
    surface(k).get<OverlapArea>()->enabled = k != 1;
  }
  L.clean().count = 1;

  failNow(L);
  for (int k : {0, 1}) {
    auto* h = surface(k).get<Health4Glass>();
    EXPECT_FLOAT_EQ(h->bar->value, 0) << k;
    EXPECT_FALSE(h->isHealth) << k;
    EXPECT_EQ(surface(k).child(0)->get<Image>()->color, L.timer().c1) << k;
    EXPECT_TRUE(surface(k).get<OverlapArea>()->enabled) << k;
  }
  EXPECT_EQ(L.clean().count, 0);
  EXPECT_FLOAT_EQ(surface(2).get<Health4Glass>()->bar->value, 0.5f) << "another step's surface";
  EXPECT_EQ(surface(17).child(0)->get<Image>()->color, L.timer().c2) << "the basin's fixed surface";
}

TEST(Countdown, aRetryRestoresTheStepsCountdownAndCuesHalfASecondAfterThePress) {
  struct Case {
    int mode;
    int step;
    float countdown;
    int hint;  // anim entry given "SpiderWeb" 1, -1 for none
    int star;  // stars entry given "Star" 1, -1 for none
    std::set<int> markers;
    std::set<int> marks;
    const char* shown;  // another object shown again, or null
  };
  // Reading a row: mode 2 step 17 gets 30 s back, no anim hint, a star on entry 17, buttons 25 and
  // 26, liquidAdd entries 0 and 1 recoloured, and gas2 shown again.
  const Case cases[] = {
      {1, 1, 60, 0, 0, {}, {}, nullptr},
      {1, 5, 15, -1, -1, {}, {0}, "/Level/Sol/d5"},
      {1, 7, 30, 0, 0, {28, 29}, {0, 1}, nullptr},
      {1, 9, 15, 9, 9, {8}, {0}, nullptr},
      {1, 25, 15, 25, 25, {19, 20}, {}, nullptr},
      {2, 11, 120, 11, 11, {9, 10, 11, 12, 13, 14, 18, 19}, {0, 1, 2, 3, 4, 5, 6, 7}, nullptr},
      {2, 12, 120, 12, 12, {9, 10, 11, 12, 13, 14, 18, 19}, {0, 1, 2, 3, 4, 5, 6, 7}, nullptr},
      {2, 17, 30, -1, 17, {25, 26}, {0, 1}, "/Level/Gas/gas2"},
      {2, 20, 15, -1, 20, {29}, {}, "/Level/Gas/gas3"},
      {3, 12, 75, 12, 12, {7, 8, 9, 10, 11}, {0, 1, 2, 3, 4}, nullptr},
      {3, 16, 15, 16, 16, {17}, {0}, nullptr},
      {1, 2, 0, -1, -1, {}, {}, nullptr},  // no row: the countdown stays at 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " step " + std::to_string(c.step));
    LevelGame L(c.mode, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    L.clean().solutionsIndex = c.step;
    // The marks start in a colour other than c1, so those the retry resets can be told from those
    // it leaves.
    for (int k = 0; k < 15; ++k) L.entry("liquidAdd", k).get<Image>()->color = {0, 0, 0, 1};
    failNow(L);
    L.t.run(1);  // the failure's own clean-up is over
    L.clean().isAnim = true;

    const int adsBefore = navigationAdRequests();
    L.timer().Retry();
    EXPECT_EQ(navigationAdRequests(), adsBefore + 1);
    EXPECT_EQ(L.t.get<Animator>("/Timer/retry").getInteger(panel::kName), panel::Close.value);
    // Half a second is 30 frames of 1/60 s. After 29 the panel is still up and the countdown still
    // 0; frame 30 removes the panel and restores the step.
    L.t.step(29);
    EXPECT_TRUE(L.t.at("/Timer/retry").activeSelf());
    EXPECT_FLOAT_EQ(L.timer().gameTimer, 0);
    L.t.step(1);
    EXPECT_FALSE(L.t.at("/Timer/retry").activeSelf());
    EXPECT_FLOAT_EQ(L.timer().gameTimer, c.countdown);
    EXPECT_FALSE(L.clean().isAnim);
    for (int k = 0; k < 35; ++k)
      EXPECT_EQ(L.param("anim", k, hint::kName), k == c.hint ? 1 : 0) << "anim " << k;
    for (int k = 0; k < 32; ++k) EXPECT_EQ(L.param("stars", k, star::kName), k == c.star ? 1 : 0) << "stars " << k;
    for (int k = 0; k < 39; ++k) EXPECT_EQ(L.entry("btn", k).activeSelf(), c.markers.count(k) == 1) << "btn " << k;
    for (int k = 0; k < 15; ++k)
      EXPECT_EQ(L.entry("liquidAdd", k).get<Image>()->color == L.timer().c1, c.marks.count(k) == 1) << "mark " << k;
    if (c.shown) {
      EXPECT_TRUE(L.t.at(c.shown).activeSelf());
      EXPECT_TRUE(L.t.at(c.shown).childCount() == 0 || L.t.at(c.shown).child(0)->activeSelf());
    }
    EXPECT_FALSE(L.timer().isTimer) << "the countdown waits for the next tool press";
  }
}

// The kitchen's steps 12, 20 and 25 are entered while the previous step's
// clean-up is still to clear the countdown.
TEST(Countdown, theKitchensLateBudgetedStepsGetTheirTimeOnTheFirstAttempt) {
  struct Case {
    int from;
    int step;
    bool budgetWritten;  // the hand-over writes 15 s beside its FinshTotalHealth
    float budget;
    double pressAfter;   // seconds from the hand-over to the tool press
  };
  for (const Case& c : {Case{11, 12, false, 120, 1.5}, Case{11, 12, false, 120, 0.5}, Case{19, 20, true, 15, 1.5},
                        Case{19, 20, true, 15, 0.5}, Case{24, 25, true, 15, 1.5}, Case{24, 25, true, 15, 0.5}}) {
    SCOPED_TRACE("step " + std::to_string(c.step) + ", press after " + std::to_string(c.pressAfter) + " s");
    LevelGame L(2, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    L.clean().solutionsIndex = c.from;
    L.timer().gameTimer = 40;
    L.clean().HealthBar4Kitchen();
    L.t.run(2);
    // The hand-over, as the surface check makes it.
    L.clean().FinshTotalHealth();
    L.clean().setStep(c.step);
    // This write comes after FinshTotalHealth and the step change, so the 15 s is exposed to the
    // clean-up's later clearing. Step 12 gets no write here and must still come to 120 s.
    if (c.budgetWritten) L.timer().gameTimer = 15;

    L.t.run(c.pressAfter);
    L.clean().HealthBar4Kitchen();
    ASSERT_TRUE(L.timer().isTimer);
    // Ten seconds stays short of the natural end, since a 15 s budget fails after 14. What remains
    // should be 110 or 5 s, give or take a few frames.
    L.t.run(10);
    EXPECT_EQ(L.timer().counterForTimerfail, 0);
    EXPECT_FALSE(L.t.at("/Timer/retry").activeSelf());
    EXPECT_NEAR(L.timer().gameTimer, c.budget - 10, 0.05);
  }
}

// The failure clears the countdown a second after it; a retry pressed
// quicker than that has its restored countdown cleared too.
TEST(Countdown, aQuickRetryStillGivesTheNextAttemptItsCountdown) {
  LevelGame L(1, LevelOptions::visit());
  L.stopGuide();
  L.t.step();
  L.clean().solutionsIndex = 3;
  failNow(L);
  // Pressed about 0.1 s after the failure, the retry restores the countdown at about 0.6 s and the
  // clearing follows at 1 s. The 1.5 s wait passes both. Step 3 has 30 s, so 5 s of use must leave
  // 25.
  L.timer().Retry();
  L.t.run(1.5);
  L.clean().DragImage();
  L.t.run(5);
  EXPECT_EQ(L.timer().counterForTimerfail, 1);
  EXPECT_NEAR(L.timer().gameTimer, 25, 0.05);
}

TEST(Countdown, panelButtonsLeaveTheLevelWithTheModeUnchanged) {
  struct Case {
    void (TimerClass::*press)();
    float timeScaleAfter;
    int navigationAds;  // the play-again reload shows an interstitial only
  };
  for (Case c : {Case{&TimerClass::Home, 1, 1}, Case{&TimerClass::Mode, 0, 1}, Case{&TimerClass::RetryForFail, 0, 0}}) {
    LevelGame L(2, LevelOptions::visit());
    L.stopGuide();
    L.t.step();
    // Frozen time shows which button puts the speed back: Home sets it to 1, while Mode and
    // RetryForFail leave it at 0.
    L.t.game().setTimeScale(0);
    const int adsBefore = navigationAdRequests();
    (L.timer().*c.press)();
    EXPECT_TRUE(L.t.game().loadPending());
    EXPECT_FLOAT_EQ(L.t.game().timeScale(), c.timeScaleAfter);
    EXPECT_EQ(L.t.game().prefs().getInt("index"), 2);
    EXPECT_EQ(navigationAdRequests(), adsBefore + c.navigationAds);
  }
}

}  // namespace
}  // namespace tidy
