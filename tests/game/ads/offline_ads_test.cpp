/*
 * Runs the offline ad networks inside a real test game and checks loading, the full-screen card,
 * the pause it puts on the game, rewards and closing. The Offline fixture sets the networks over
 * one button that fills the screen, with a Probe counting what gets through to the game. Tests
 * load an ad, show it, advance the clock and tap the close button. Time is counted at 60 frames a
 * second, so a one-second delay ends on the 60th step. The last tests use the game's own scenes in
 * place of the fixture's.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/components.h"
#include "platform/game.h"
#include "platform/offline_ads.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

using ::testing::HasSubstr;

// Sits under the whole screen: counts the presses and back keys that reach the game.
class Probe : public Behaviour {
 public:
  int presses = 0;
  int backs = 0;
  // Registers Press by name, which is how the "call" entry of the button in the scene text finds
  // it.
  static void describe(ClassBuilder<Probe>& c) { c.op("Press", &Probe::Press); }
  void Press() { ++presses; }
  void onUpdate() override { backs += game().backPressed() ? 1 : 0; }
};

// The centre of the 1280 by 720 button, so a tap here reaches the Probe unless something above it
// takes the touch.
constexpr Vec2 kMiddle{640, 360};

// Keeps the shipped ids but sets short whole-second times. The frame counts in the tests, such as
// 59 steps and then one more, depend on these values.
AdsConfig testConfig() {
  Diagnostics d;
  AdsConfig c = loadAdsConfig(test::assetsDir(), {}, d);
  c.loadDelay = 1;
  c.closeDelay = 1;
  c.videoSeconds = 3;
  return c;
}

// A load without the child tag is refused, so tests that want an ad filled have to use this
// request.
AdRequest childRequest() {
  return AdRequest::Builder().tagForChildDirectedTreatment(true).setMaxAdContentRating(AdContentRating::G).build();
}

// The offline networks over a scene of one full-screen button.
struct Offline {
  // Probe is registered while the game is built because the scene text below names it. The
  // networks take the game as an argument, so t has to exist before them.
  explicit Offline(AdsConfig config = testConfig()) : t(60, [](Registry& r) { r.add<Probe>("Probe"); }) {
    auto networks = std::make_unique<OfflineAds>(t.game(), std::move(config));
    ads = networks.get();
    // Cards now wait for the test to close them. The one test of self-closing cards switches this
    // back on.
    ads->setClosesItself(false);
    t.game().setAds(std::move(networks));
    t.load(R"({"objects": [{"name": "Under", "pos": [640, 360], "size": [1280, 720],
               "components": [{"type": "Probe"}, {"type": "Button", "onPress": [{"target": "/Under", "call": "Press"}]}]}]})");
    t.step();
  }
  const AdsConfig& config() const { return ads->config(); }
  Probe& probe() { return t.get<Probe>("/Under"); }
  SceneObject* find(std::string_view path) { return t.game().findPath(path); }
  // False when no card is up as well as when the card's button is not active yet.
  bool closeShows() {
    SceneObject* close = find(OfflineAds::kClosePath);
    return close && close->activeInHierarchy();
  }
  // The caller owns the ad and can show it once. EXPECT is used because gtest's ASSERT macros need
  // a function that returns void.
  std::unique_ptr<InterstitialAd> loadedInterstitial() {
    auto ad = ads->primary().createInterstitial(config().interstitialUnitId);
    ad->loadAd(childRequest());
    t.run(config().loadDelay);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }
  // Returns a reference because the network keeps this one video object and loads it again after
  // each showing.
  RewardedVideoAd& loadedVideo() {
    RewardedVideoAd& v = ads->primary().rewardedVideo();
    v.loadAd(childRequest(), config().rewardedVideoUnitId);
    t.run(config().loadDelay);
    EXPECT_TRUE(v.isLoaded());
    return v;
  }

  test::TestGame t;
  OfflineAds* ads = nullptr;
};

TEST(OfflineAds, aLoadCompletesAfterItsDelayOfRealTimeEvenWhileTheGameIsPaused) {
  Offline o;
  // Game time stands still at scale 0, so a load timed by it would never complete.
  o.t.game().setTimeScale(0);
  auto ad = o.ads->primary().createInterstitial(o.config().interstitialUnitId);
  int loaded = 0;
  AdConnection c = ad->events().loaded.connect([&] { ++loaded; });
  ad->loadAd(childRequest());
  // With a delay of 1 second the load is still open after 59 frames and completes on the 60th.
  o.t.step(59);
  EXPECT_FALSE(ad->isLoaded());
  o.t.step();
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(loaded, 1);
}

TEST(OfflineAds, refusesLoadsItShouldNotFill) {
  struct Case {
    const char* name;
    bool failLoads;
    bool forChildren;
    bool wrongUnit;
    bool usedBefore;
    const char* message;
  };
  for (Case c : {Case{"failing by configuration", true, true, false, false, "no fill"},
                 Case{"not tagged for children", false, false, false, false, "child-directed"},
                 Case{"another kind's unit", false, true, true, false, "not configured"},
                 Case{"an interstitial already shown", false, true, false, true, "only once"}}) {
    SCOPED_TRACE(c.name);
    AdsConfig config = testConfig();
    config.failLoads = c.failLoads;
    Offline o(config);
    std::string unit = c.wrongUnit ? o.config().rewardedVideoUnitId : o.config().interstitialUnitId;
    auto ad = o.ads->primary().createInterstitial(unit);
    // Uses the interstitial up first: one second to load, then shown and closed. The listener is
    // connected only afterwards, so the failure it hears belongs to the second load.
    if (c.usedBefore) {
      ad->loadAd(childRequest());
      o.t.run(1);
      ad->show();
      o.ads->closeCard();
    }
    std::vector<std::string> failures;
    AdConnection conn = ad->events().failedToLoad.connect([&](const std::string& m) { failures.push_back(m); });
    ad->loadAd(c.forChildren ? childRequest() : AdRequest::Builder().build());
    o.t.run(1);
    EXPECT_FALSE(ad->isLoaded());
    // Exactly one report for each refused load. Each row has a single reason to be refused, so the
    // message can be matched to it.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr(c.message));
  }
}

TEST(OfflineAds, aCardPausesTheGameTakesEveryTouchAndClosesByItsButton) {
  Offline o;
  auto ad = o.loadedInterstitial();
  int opened = 0, closed = 0;
  AdConnection a = ad->events().opening.connect([&] { ++opened; });
  AdConnection b = ad->events().closed.connect([&] { ++closed; });
  // A scale other than 1 tells restoring the old value apart from simply resetting it when the
  // card closes.
  o.t.game().setTimeScale(0.75f);
  ad->show();

  SceneObject* card = o.ads->card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card, o.find("/AdCard"));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(o.t.game().timeScale(), 0);
  EXPECT_TRUE(o.t.game().masterPaused());

  // Touches and the back key stay with the card; it closes only by its button.
  o.t.headless().tapAt(kMiddle);
  o.t.headless().back();
  o.t.step();
  EXPECT_EQ(o.probe().presses, 0);
  EXPECT_EQ(o.probe().backs, 0);
  EXPECT_FALSE(o.closeShows());
  EXPECT_EQ(o.ads->card(), card);
  o.t.run(1);
  ASSERT_TRUE(o.closeShows());

  o.t.tap(OfflineAds::kClosePath);
  o.t.step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(o.ads->card(), nullptr);
  EXPECT_EQ(o.find("/AdCard"), nullptr);
  EXPECT_FLOAT_EQ(o.t.game().timeScale(), 0.75f);
  EXPECT_FALSE(o.t.game().masterPaused());
  // The same tap that was swallowed under the card now arrives, so the count of 1 comes from this
  // press alone.
  o.t.headless().tapAt(kMiddle);
  o.t.step();
  EXPECT_EQ(o.probe().presses, 1);
}

TEST(OfflineAds, aCardStaysOverASceneLoadedUnderItAndTheBackKeyClosesItOnceItMay) {
  Offline o;
  auto ad = o.loadedInterstitial();
  ad->show();
  // The screens ask for their ad right after requesting the next scene.
  o.t.load(R"({"objects": [{"name": "Under", "pos": [640, 360], "size": [1280, 720],
               "components": [{"type": "Probe"}, {"type": "Button", "onPress": [{"target": "/Under", "call": "Press"}]}]}]})",
           "Next");
  o.t.step();
  // The card has to be the last root even after a scene load, which keeps it above the new
  // full-screen button. The tap below confirms that.
  EXPECT_EQ(o.t.game().roots().back().get(), o.ads->card());
  o.t.headless().tapAt(kMiddle);
  o.t.step();
  EXPECT_EQ(o.probe().presses, 0);

  // The game catches up with whatever it set while the card was up.
  o.t.game().setTimeScale(1);
  // The scale of 1 set under the card lasts only until this frame, when the pause is put back. It
  // is remembered, though, and holds once the card has gone.
  o.t.step();
  EXPECT_EQ(o.t.game().timeScale(), 0);

  o.t.run(1);
  o.t.headless().back();
  o.t.step();
  EXPECT_EQ(o.ads->card(), nullptr);
  // The back press that closed the card is used up by it. If it also reached the game, one press
  // would close the ad and leave the screen.
  EXPECT_EQ(o.probe().backs, 0);
  EXPECT_EQ(o.t.game().timeScale(), 1);
}

TEST(OfflineAds, everyCardCanBeClosedWithinFiveSeconds) {
  for (double closeDelay : {testConfig().closeDelay, kLongestUnclosableAd}) {
    for (const char* kind : {"interstitial", "video", "secondary"}) {
      SCOPED_TRACE(std::string(kind) + " with closeDelay " + std::to_string(closeDelay));
      AdsConfig config = testConfig();
      config.closeDelay = closeDelay;
      // Far longer than the closing limit, so a card that waited for its video to end would fail.
      config.videoSeconds = 30;
      Offline o(config);
      // Declared outside the branch so that the ad lives on while its card is up.
      std::unique_ptr<InterstitialAd> interstitial;
      if (kind == std::string("interstitial")) {
        interstitial = o.loadedInterstitial();
        interstitial->show();
      } else if (kind == std::string("video")) {
        o.loadedVideo().show();
      } else {
        o.ads->secondary().initialize(o.config().gameId, true);
        o.t.run(o.config().loadDelay);
        // Shown without a result callback, so closing this card must also work when nobody
        // listens.
        o.ads->secondary().show(o.config().rewardedPlacement, {});
      }
      ASSERT_NE(o.ads->card(), nullptr);
      o.t.run(kLongestUnclosableAd);
      ASSERT_TRUE(o.closeShows());
      o.t.tap(OfflineAds::kClosePath);
      o.t.step();
      EXPECT_EQ(o.ads->card(), nullptr);
    }
  }
}

TEST(OfflineAds, aRewardedVideoCountsDownAndRewardsOnlyWhenWatchedToTheEnd) {
  Offline o;
  RewardedVideoAd& video = o.loadedVideo();
  std::vector<std::string> events;
  RewardedVideoEvents& e = video.events();
  std::vector<AdConnection> conns;
  conns.push_back(e.opening.connect([&] { events.push_back("opening"); }));
  conns.push_back(e.started.connect([&] { events.push_back("started"); }));
  conns.push_back(e.rewarded.connect([&](const AdReward& r) {
    events.push_back("rewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
  }));
  conns.push_back(e.closed.connect([&] { events.push_back("closed"); }));
  auto countdown = [&] { return o.t.get<Text>("/AdCard/Panel/Countdown").text; };

  video.show();
  EXPECT_EQ(countdown(), "3");
  // Three seconds in all: "3" at the start, "2" after one second, and the closing text once the
  // other two have passed.
  o.t.run(1);
  EXPECT_EQ(countdown(), "2");
  o.t.run(2);
  EXPECT_EQ(countdown(), "Thanks for watching!");
  o.t.tap(OfflineAds::kClosePath);
  o.t.step();
  // The reward has to be reported before the close, so a listener to closed already knows whether
  // one was earned.
  EXPECT_THAT(events, ::testing::ElementsAre("opening", "started", "rewarded Reward 1", "closed"));

  // Closed early: no reward.
  events.clear();
  video.loadAd(childRequest(), o.config().rewardedVideoUnitId);
  o.t.run(1);
  video.show();
  o.t.run(1);
  o.t.tap(OfflineAds::kClosePath);
  o.t.step();
  EXPECT_THAT(events, ::testing::ElementsAre("opening", "started", "closed"));

  // The secondary network reports the same as its show result.
  SecondaryAdNetwork& secondary = o.ads->secondary();
  std::vector<ShowResult> results;
  auto record = [&](ShowResult r) { results.push_back(r); };
  // Reported through the callback as Failed, which is the first entry in the list checked at the
  // end.
  secondary.show("rewardedVideo", record);  // not started yet
  secondary.initialize(o.config().gameId, true);
  EXPECT_FALSE(secondary.isReady());
  o.t.run(1);
  EXPECT_TRUE(secondary.isReady());
  EXPECT_TRUE(secondary.isReady("rewardedVideo"));
  EXPECT_FALSE(secondary.isReady("otherPlacement"));
  secondary.show("rewardedVideo", record);
  EXPECT_FALSE(secondary.isReady());
  // Three seconds is the full length of the video and gives Finished. The later show is closed
  // after one second and gives Skipped.
  o.t.run(3);
  o.t.tap(OfflineAds::kClosePath);
  o.t.step();
  o.t.run(1);  // ready again after a load delay
  secondary.show("rewardedVideo", record);
  o.t.run(1);
  o.t.tap(OfflineAds::kClosePath);
  o.t.step();
  EXPECT_THAT(results, ::testing::ElementsAre(ShowResult::Failed, ShowResult::Finished, ShowResult::Skipped));
}

TEST(OfflineAds, withNobodyToPressCloseACardClosesItselfOnceItMay) {
  Offline o;
  o.ads->setClosesItself(true);
  auto ad = o.loadedInterstitial();
  ad->show();
  // With closeDelay at 1 second the card is still up after 59 frames and goes on the 60th.
  o.t.step(59);
  EXPECT_NE(o.ads->card(), nullptr);
  o.t.step();
  EXPECT_EQ(o.ads->card(), nullptr);
  EXPECT_EQ(o.t.game().timeScale(), 1);

  RewardedVideoAd& video = o.loadedVideo();
  int rewards = 0;
  AdConnection c = video.events().rewarded.connect([&](const AdReward&) { ++rewards; });
  video.show();
  o.t.run(2);
  EXPECT_NE(o.ads->card(), nullptr);  // closable, but the video plays on to its end
  o.t.run(1);
  EXPECT_EQ(o.ads->card(), nullptr);
  EXPECT_EQ(rewards, 1);
}

TEST(OfflineAds, theSecondaryNetworkServesTestAdsOnly) {
  Offline o;
  // The second argument is false, where the other tests pass true for test ads. Five seconds is
  // five times the load delay, so lateness cannot explain the network not being ready.
  o.ads->secondary().initialize(o.config().gameId, false);
  o.t.run(5);
  EXPECT_FALSE(o.ads->secondary().isReady());
}

// The whole path: the splash's ad manager over the offline networks, and a
// navigation point on the home screen.
TEST(AdsInTheGame, theHomeScreenShowsAnInterstitialThatPausesItUntilClosed) {
  test::TestGame t;
  auto networks = std::make_unique<OfflineAds>(t.game(), testConfig());
  OfflineAds* ads = networks.get();
  ads->setClosesItself(false);
  t.game().setAds(std::move(networks));
  t.game().prefs().setInt("in", 2);
  t.loadAsset("Splash");
  // Long enough for the splash to hand over to Home and for the loads begun there, which take one
  // second, to finish.
  t.run(4.1);
  ASSERT_EQ(t.game().sceneName(), "Home");
  EXPECT_EQ(ads->card(), nullptr) << "no full-screen ad before the home screen";
  EXPECT_EQ(t.logCount("HandleInterstitialLoaded event received."), 1);
  EXPECT_EQ(t.logCount("HandleVideoLoaded event received"), 1);

  t.tap("/Canvas/Exit");
  t.step();
  t.tap("/Canvas/ExitPanel/Box/No");
  t.step();
  ASSERT_NE(ads->card(), nullptr);
  EXPECT_EQ(t.logCount("show interstitial"), 1);
  EXPECT_EQ(t.logCount("HandleInterstitialOpened event received"), 1);
  // The panel must still be there after 30 frames under the card, and gone after the same 30
  // frames once it is closed. The pause is what makes the difference.
  t.step(30);
  EXPECT_TRUE(t.at("/Canvas/ExitPanel").activeSelf()) << "the home screen ran on under the card";

  t.run(1);
  t.tap(OfflineAds::kClosePath);
  t.step();
  EXPECT_EQ(ads->card(), nullptr);
  EXPECT_EQ(t.logCount("HandleInterstitialClosed event received"), 1);
  // One request at start-up and one from the close. The second Loaded line then follows within the
  // second run below.
  EXPECT_EQ(t.logCount("Request for interstitial"), 2);
  t.step(30);
  EXPECT_FALSE(t.at("/Canvas/ExitPanel").activeSelf());
  t.run(1);
  EXPECT_EQ(t.logCount("HandleInterstitialLoaded event received."), 2);
}

// A tap that closes the card must not land on a button of the screen beneath,
// which a child's second tap would then press.
TEST(OfflineAds, theCardsCloseButtonLiesOnNoButtonOfAnyScreenBeneath) {
  // Takes position as the centre and ignores rotation. An object at 640, 360 with size 1280 by 720
  // and scale 1 spans 0, 0 to 1280, 720.
  auto rect = [](const SceneObject& o) {
    Vec2 half = o.size() * (0.5f * o.worldScale());
    return std::pair{o.position() - half, o.position() + half};
  };
  auto overlap = [&](const SceneObject& a, const SceneObject& b) {
    auto [a0, a1] = rect(a);
    auto [b0, b1] = rect(b);
    // Strict comparisons, so rectangles that only share an edge do not overlap.
    return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
  };
  for (const char* scene : {"Home", "Mode", "LevelsMode1", "WashRoom"}) {
    SCOPED_TRACE(scene);
    Offline o;
    o.t.game().prefs().setInt("index", 1);
    o.t.loadAsset(scene);
    o.t.step();
    auto ad = o.loadedInterstitial();
    ad->show();
    o.t.run(o.config().closeDelay);
    ASSERT_TRUE(o.closeShows());
    const SceneObject& close = *o.find(OfflineAds::kClosePath);
    // Needs std::function because the lambda calls itself by name, which a plain auto variable
    // does not allow. It does not look at whether an object is active, so buttons on hidden panels
    // are checked as well.
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& x) {
      if (x.get<Button>() && &x != &close) {
        EXPECT_FALSE(overlap(close, x)) << x.path();
      }
      for (auto& c : x.children()) walk(*c);
    };
    // Skips the card's own tree, leaving just the roots of the screen beneath.
    for (auto& root : o.t.game().roots())
      if (root.get() != o.ads->card()) walk(*root);
  }
}

}  // namespace
}  // namespace tidy
