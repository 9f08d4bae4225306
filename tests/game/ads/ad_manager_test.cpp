/*
 * Drives the ad manager component over scripted ad networks that record the calls made to them as
 * text, and checks the calls, the log lines and the choice of ad that result. Most tests build a
 * Manager, which installs the networks, loads a scene and steps one frame, so the first requests
 * are already made when the test body begins. A test then plays the network's part by finishing,
 * failing or closing an ad, notes the length of the call list, acts, and compares what was added
 * after that mark. The navigation functions are given only the game, and run over the same
 * fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "game/ads/morvelink_sdk.h"
#include "game/ads/navigation_ad.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

using test::ScriptedAds;
using Ad = ScriptedAds::Ad;
using ::testing::ElementsAre;

// The ad manager alone in a scene, over scripted networks, after its first run.
struct Manager {
  // The networks get their configuration and are handed to the game before the scene loads,
  // because the manager talks to them as soon as it starts. With the two the other way round the
  // start-up requests would miss the scripted networks.
  explicit Manager(const std::string& scene = "Home", AdsConfig config = ScriptedAds::testConfig()) {
    auto scripted = std::make_unique<ScriptedAds>();
    // The game takes ownership two lines further on. This borrowed pointer stays good only while t
    // keeps the game and its networks alive.
    ads = scripted.get();
    ads->setConfig(std::move(config));
    t.game().setAds(std::move(scripted));
    t.load(R"({"objects": [{"name": "Ads", "components": [{"type": "MorvelinkSdk"}]}]})", scene);
    // By the end of this frame the manager has woken, started and made its first requests, which
    // the tests expect to find in ads->calls.
    t.step();
  }
  // Looks the component up by path on each call. The path still resolves after another scene has
  // been loaded, which the first test relies on.
  MorvelinkSdk& sdk() { return t.get<MorvelinkSdk>("/Ads"); }
  // Calls made from here on.
  std::vector<std::string> callsSince(size_t mark) const {
    // The result is a copy, so later calls do not change it. The mark must be an earlier
    // calls.size(), since a larger one would start beyond the end.
    return {ads->calls.begin() + static_cast<long>(mark), ads->calls.end()};
  }

  test::TestGame t;
  ScriptedAds* ads = nullptr;
};

TEST(AdManager, startsBothNetworksInOrderAndAsksForOneInterstitialAndOneVideo) {
  Manager m;
  // ElementsAre matches the whole list in order, so an extra request at start-up, such as one for
  // a banner, fails here just as a missing one does.
  EXPECT_THAT(m.ads->calls, ElementsAre("primary.initialize", "video.load unit/video", "interstitial.create unit/interstitial",
                                        "interstitial.load", "secondary.initialize 7654321 test"));
  EXPECT_THAT(m.t.logLines(), ElementsAre("===== MorvelinkSdk Awake", "===== MorvelinkSdk Start", "Request for interstitial"));
  EXPECT_EQ(MorvelinkSdk::instance(m.t.game()), &m.sdk());
  EXPECT_EQ(m.sdk().gameId, "7654321");

  // One handler on every event of the video, and none left on a dropped interstitial.
  RewardedVideoEvents& v = m.ads->videoEvents();
  // The closed handler is the one that asks for the next video, so a count of 2 there would ask
  // twice and a count of 0 would leave the game without another video.
  for (size_t n : {v.loaded.handlerCount(), v.failedToLoad.handlerCount(), v.opening.handlerCount(),
                   v.started.handlerCount(), v.rewarded.handlerCount(), v.closed.handlerCount(),
                   v.leftApplication.handlerCount()})
    EXPECT_EQ(n, 1u);

  // The manager outlives scene loads.
  m.t.load(R"({"objects": [{"name": "Other"}]})", "Mode");
  // The new scene holds only Other, so finding the same address again shows that the object was
  // kept, not made anew.
  EXPECT_EQ(MorvelinkSdk::instance(m.t.game()), &m.sdk());
}

TEST(AdManager, everyRequestCarriesTheTestDevicesAndIsTaggedForChildren) {
  Manager m;
  m.sdk().RequestBanner();
  ASSERT_EQ(m.ads->requests.size(), 3u);  // video, interstitial, banner
  // The load is the last call, so the banner was created before it. The count on the next line
  // pins its unit and its place at the top.
  EXPECT_EQ(m.ads->calls.back(), "banner.load");
  EXPECT_EQ(m.ads->count("banner.create unit/banner top"), 1);
  for (const AdRequest& r : m.ads->requests) {
    // Order counts here: the emulator's id comes first, then the two devices.
    EXPECT_THAT(r.testDevices(), ElementsAre(std::string(AdRequest::kEmulator), "0123456789ABCDEF0123456789ABCDEF",
                                             "FEDCBA9876543210FEDCBA9876543210"));
    EXPECT_TRUE(r.forChildren());
  }
}

TEST(NavigationAd, prefersTheInterstitialThenThePrimaryVideoThenTheSecondaryNetwork) {
  struct Case {
    const char* name;
    // What is ready before the call. The last two are the secondary network's answers without a
    // placement and for the video's own placement.
    bool interstitial, video, secondaryDefault, secondaryPlacement;
    const char* shows;  // the one show call made, or null
    bool asksForVideo;
    bool asksSecondary;
  };
  for (Case c : {
           Case{"interstitial", true, true, true, true, "interstitial.show", false, false},
           Case{"primary video", false, true, true, true, "video.show", true, false},
           Case{"secondary video", false, false, true, true, "secondary.show rewardedVideo", true, true},
           // The default placement answers for availability but the video's own is not ready.
           Case{"secondary default only", false, false, true, false, nullptr, true, true},
           Case{"nothing", false, false, false, false, nullptr, true, true},
       }) {
    SCOPED_TRACE(c.name);
    // A new manager for each row, so that neither a loaded ad nor the time of the last one shown
    // carries over to the next row.
    Manager m;
    if (c.interstitial) m.ads->finishLoad(Ad::Interstitial);
    if (c.video) m.ads->finishLoad(Ad::Video);
    m.ads->setSecondaryReady(c.secondaryDefault, c.secondaryPlacement);
    // Both marks are taken after the set-up, which leaves the start-up calls and log lines out of
    // the counts below.
    size_t mark = m.ads->calls.size();
    size_t logMark = m.t.logLines().size();

    showNavigationAd(m.t.game());

    auto calls = m.callsSince(mark);
    int shows = 0;
    // Counts show calls of whichever network, so two ads from one navigation fail even if the
    // expected one is among them.
    for (const auto& call : calls) shows += call.find("show") != std::string::npos ? 1 : 0;
    EXPECT_EQ(shows, c.shows ? 1 : 0);
    if (c.shows) {
      EXPECT_EQ(std::count(calls.begin(), calls.end(), c.shows), 1);
    }
    // The search must stop at the first ad it can show: with the interstitial loaded, the video is
    // not even asked for its state. Comparing with 0 allows the question to be put more than once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "video.isLoaded") > 0, c.asksForVideo);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "secondary.isReady") > 0, c.asksSecondary);
    std::vector<std::string> logged(m.t.logLines().begin() + static_cast<long>(logMark), m.t.logLines().end());
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "CheckAvailability..."), c.asksSecondary ? 1 : 0);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "show interstitial"), c.interstitial ? 1 : 0);
  }
}

TEST(NavigationAd, theInterstitialOnlySitesShowNoVideoInItsPlace) {
  Manager m;
  m.ads->finishLoad(Ad::Video);
  m.ads->setSecondaryReady(true, true);
  size_t mark = m.ads->calls.size();
  showInterstitialIfLoaded(m.t.game());
  // A video and the secondary network are both ready here, yet the single question about the
  // interstitial must be the only call. That proves the other two are not consulted, rather than
  // merely not shown.
  EXPECT_THAT(m.callsSince(mark), ElementsAre("interstitial.isLoaded"));
  EXPECT_EQ(m.t.logCount("CheckAvailability..."), 0);

  m.ads->finishLoad(Ad::Interstitial);
  showInterstitialIfLoaded(m.t.game());
  EXPECT_EQ(m.ads->count("interstitial.show"), 1);
  EXPECT_EQ(m.t.logCount("show interstitial"), 1);
}

TEST(NavigationAd, comesAtMostOncePerIntervalSoARetryIsNotFollowedByAnotherAd) {
  AdsConfig config = ScriptedAds::testConfig();
  config.navigationAdInterval = 90;
  Manager m("Home", config);
  auto shows = [&] { return m.ads->count("interstitial.show"); };
  m.ads->finishLoad(Ad::Interstitial);
  showNavigationAd(m.t.game());
  ASSERT_EQ(shows(), 1);
  // Closing comes before the next finishLoad because it is the close that makes the manager ask
  // for a new interstitial.
  m.ads->close(Ad::Interstitial);
  m.ads->finishLoad(Ad::Interstitial);
  // Both kinds are ready again before the wait. Otherwise the zero counts below could come from
  // having nothing to show instead of from the interval.
  m.ads->finishLoad(Ad::Video);

  // The ad above was shown at 0 seconds. At 89 both functions are refused and at 90 the ad is
  // allowed, so the limit is inclusive. The refusals must not restart the interval, or the call at
  // 90 would fail too.
  m.t.run(89);
  showNavigationAd(m.t.game());
  showInterstitialIfLoaded(m.t.game());
  EXPECT_EQ(shows(), 1) << "within the interval neither kind of site shows one";
  EXPECT_EQ(m.ads->count("video.show"), 0) << "and no video in its place";
  m.t.run(1);
  showInterstitialIfLoaded(m.t.game());
  EXPECT_EQ(shows(), 2);
}

TEST(AdManager, closingAnAdAsksForTheNextOneAtOnce) {
  Manager m;
  m.ads->finishLoad(Ad::Interstitial);
  showNavigationAd(m.t.game());
  size_t mark = m.ads->calls.size();
  m.ads->close(Ad::Interstitial);
  // An interstitial is created anew for each showing, so a close gives two calls. The video
  // further down is one lasting object and is only loaded again.
  EXPECT_THAT(m.callsSince(mark), ElementsAre("interstitial.create unit/interstitial", "interstitial.load"));
  // Reading the last two lines needs at least two in the log. Start-up alone has written three.
  EXPECT_THAT(std::vector<std::string>(m.t.logLines().end() - 2, m.t.logLines().end()),
              ElementsAre("HandleInterstitialClosed event received", "Request for interstitial"));
  EXPECT_FALSE(m.sdk().IsReady());
  m.ads->finishLoad(Ad::Interstitial);
  EXPECT_TRUE(m.sdk().IsReady());

  m.ads->finishLoad(Ad::Video);
  m.sdk().ShowVideoAds();
  mark = m.ads->calls.size();
  m.ads->close(Ad::Video);
  EXPECT_THAT(m.callsSince(mark), ElementsAre("video.load unit/video"));
  EXPECT_EQ(m.t.logLines().back(), "HandleVideoClosed event received");
}

TEST(AdManager, aFailedLoadIsNotRetriedAndThatAdStaysAway) {
  Manager m;
  m.ads->failLoad(Ad::Interstitial, "No fill");
  m.ads->failLoad(Ad::Video, "Network error");
  EXPECT_EQ(m.t.logCount("HandleInterstitialFailedToLoad event received with message: No fill"), 1);
  EXPECT_EQ(m.t.logCount("HandleVideoFailedToLoad event received with message: Network error"), 1);
  size_t mark = m.ads->calls.size();
  // Gives a delayed retry 30 seconds in which to show itself before the calls are examined.
  m.t.run(30);
  showNavigationAd(m.t.game());
  for (const auto& call : m.callsSince(mark)) {
    // The leading dot matters: ".load" does not occur in "video.isLoaded", so questions about an
    // ad's state are allowed while new loads are caught.
    EXPECT_EQ(call.find(".load"), std::string::npos) << call;
    EXPECT_EQ(call.find(".create"), std::string::npos) << call;
    EXPECT_EQ(call.find(".show"), std::string::npos) << call;
  }
}

TEST(AdManager, logsEveryEventWithItsOwnText) {
  Manager m;
  // Start-up creates no banner, so one has to be requested before its events can be fetched below.
  m.sdk().RequestBanner();
  AdEvents& in = *m.ads->events(Ad::Interstitial);
  RewardedVideoEvents& v = m.ads->videoEvents();
  AdEvents& b = *m.ads->events(Ad::Banner);
  struct Case {
    std::function<void()> fire;
    const char* logs;
  };
  // The closed events of the interstitial and the video are not in this table. They also ask for
  // the next ad, and the interstitial's writes a second log line where the loop expects exactly
  // one. Reward amounts are logged without padding: 2.5 gives "2.5" and 10 gives "10".
  const Case cases[] = {
      {[&] { in.loaded(); }, "HandleInterstitialLoaded event received."},
      {[&] { in.failedToLoad("No fill"); }, "HandleInterstitialFailedToLoad event received with message: No fill"},
      {[&] { in.opening(); }, "HandleInterstitialOpened event received"},
      {[&] { in.leftApplication(); }, "HandleInterstitialLeftApplication event received"},
      {[&] { v.loaded(); }, "HandleVideoLoaded event received"},
      {[&] { v.failedToLoad("Timeout"); }, "HandleVideoFailedToLoad event received with message: Timeout"},
      {[&] { v.opening(); }, "HandleVideoOpened event received"},
      {[&] { v.started(); }, "HandleVideoStarted event received"},
      {[&] { v.rewarded({"coins", 2.5}); }, "HandleVideoRewarded event received for 2.5 coins"},
      {[&] { v.rewarded({"Reward", 10}); }, "HandleVideoRewarded event received for 10 Reward"},
      {[&] { v.leftApplication(); }, "HandleVideoLeftApplication event received"},
      {[&] { b.loaded(); }, "HandleAdLoaded event received."},
      {[&] { b.failedToLoad("Bad size"); }, "HandleFailedToReceiveAd event received with message: Bad size"},
      {[&] { b.opening(); }, "HandleAdOpened event received"},
      {[&] { b.closed(); }, "HandleAdClosed event received"},
      {[&] { b.leftApplication(); }, "HandleAdLeftApplication event received"},
  };
  for (const Case& c : cases) {
    size_t before = m.t.logLines().size();
    c.fire();
    // Stops the test if nothing was logged, since back() would then be the line of the event
    // before.
    ASSERT_EQ(m.t.logLines().size(), before + 1) << c.logs;
    EXPECT_EQ(m.t.logLines().back(), c.logs);
  }

  // The secondary network's show results.
  struct Result {
    ShowResult result;
    const char* logs;
  };
  for (Result r : {Result{ShowResult::Failed, "The ad failed to be shown."},
                   Result{ShowResult::Skipped, "The ad was skipped before reaching the end."},
                   Result{ShowResult::Finished, "The ad was successfully shown."}}) {
    // The primary video has not finished a load in this test, so ShowVideoAds goes on to the
    // secondary network. A show must be under way before endSecondaryShow can report its result.
    m.ads->setSecondaryReady(true, true);
    m.sdk().ShowVideoAds();
    m.ads->endSecondaryShow(r.result);
    EXPECT_EQ(m.t.logLines().back(), r.logs);
  }
}

TEST(AdManager, withNothingLoadedTheShowOperationsOnlyLog) {
  Manager m;
  m.sdk().ShowInterstitial();
  EXPECT_EQ(m.t.logLines().back(), "Interstitial is not ready yet.");
  m.sdk().ShowInterstitialAds();
  // The two interstitial operations differ in their wording, so the last line also tells which of
  // them ran.
  EXPECT_EQ(m.t.logLines().back(), "Interstitial ad is not ready yet");
  m.sdk().ShowVideoAds();
  EXPECT_EQ(m.t.logLines().back(), "Reward based video ad is not ready yet");
  m.sdk().ShowPrimaryVideo();
  EXPECT_EQ(m.ads->count("interstitial.show") + m.ads->count("video.show") + m.ads->count("secondary.show rewardedVideo"), 0);
}

TEST(NavigationAd, showsNothingBeforeTheManagerHasRunAndTheScreenStillMoves) {
  // No manager at all: the mode screen's home button still goes home.
  test::TestGame t;
  // The shipped mode screen is loaded without an ad manager, so its home button meets a game where
  // instance() has nothing to return.
  t.loadAsset("Mode");
  t.step();
  t.tap("/Canvas/Home");
  t.step();
  EXPECT_EQ(t.game().sceneName(), "Home");

  // A manager that has not run yet (its object is inactive) is not asked.
  test::TestGame u;
  auto scripted = std::make_unique<ScriptedAds>();
  ScriptedAds* ads = scripted.get();
  u.game().setAds(std::move(scripted));
  u.load(R"({"objects": [{"name": "Ads", "active": false, "components": [{"type": "MorvelinkSdk"}]}]})", "Home");
  u.step();
  EXPECT_EQ(MorvelinkSdk::instance(u.game()), nullptr);
  showNavigationAd(u.game());
  showInterstitialIfLoaded(u.game());
  // An empty list means more than no ad shown: the networks were neither started nor asked what
  // they have ready.
  EXPECT_TRUE(ads->calls.empty());
}

TEST(NavigationAd, showsNoFullScreenAdBeforeTheHomeScreen) {
  Manager m("Splash");
  m.ads->finishLoad(Ad::Interstitial);
  m.ads->finishLoad(Ad::Video);
  showNavigationAd(m.t.game());
  showInterstitialIfLoaded(m.t.game());
  EXPECT_EQ(m.ads->count("interstitial.show") + m.ads->count("video.show"), 0);

  // The two ads that finished during the splash are still ready. Passing through Home is enough to
  // release them, with no new load.
  m.t.load(R"({"objects": []})", "Home");
  m.t.step();
  m.t.load(R"({"objects": []})", "Mode");  // once shown, it counts for the rest of the run
  showNavigationAd(m.t.game());
  EXPECT_EQ(m.ads->count("interstitial.show"), 1);
}

TEST(AdManager, withTheAdsConfigurationMissingItStartsNothingAndShowsNothing) {
  Manager m("Home", AdsConfig{});
  // The fixture has already stepped a frame, so the manager has started and still made no call
  // with a default AdsConfig.
  EXPECT_TRUE(m.ads->calls.empty());
  showNavigationAd(m.t.game());
  showInterstitialIfLoaded(m.t.game());
  m.sdk().RequestBanner();
  m.sdk().ShowBannerAds();
  // The calls above may leave other entries in the list. What is ruled out is a show, and on the
  // next line a start of the primary network.
  for (const auto& call : m.ads->calls) EXPECT_EQ(call.find(".show"), std::string::npos) << call;
  EXPECT_EQ(m.ads->count("primary.initialize"), 0);
}

}  // namespace
}  // namespace tidy
