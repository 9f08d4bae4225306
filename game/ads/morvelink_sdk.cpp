/*
 * Runs the game's ads over two networks, from the first requests to asking for the next ad.
 * onFirstRun connects the rewarded video's events, makes the first requests and starts the
 * secondary network; after that the closed handlers ask for the next ad, so loading follows events
 * and not the frame update. Screens show ads through ShowInterstitial and ShowVideoAds, which do
 * not consult homeShown or navigationAdDue: callers must ask those first. The event handlers
 * capture this manager, and their connections are kept in one vector per kind of ad.
 */
#include "game/ads/morvelink_sdk.h"

#include "platform/game.h"

namespace tidy {

namespace {
// Compared exactly with the scene's name: if the scene is renamed without this, homeShown never
// becomes true.
constexpr const char* kHomeScene = "Home";
}  // namespace

// Scans the behaviours of the game's objects and keeps the highest ranAt_. Zero means onFirstRun
// has not happened, so with managers at 0, 5 and 9 the one at 9 is returned.
MorvelinkSdk* MorvelinkSdk::instance(Game& game) {
  MorvelinkSdk* last = nullptr;
  game.forEachObject([&](SceneObject& o) {
    for (auto& b : o.behaviours())
      if (auto* m = dynamic_cast<MorvelinkSdk*>(b.get()); m && m->ranAt_ && (!last || m->ranAt_ > last->ranAt_))
        last = m;
    return true;
  });
  return last;
}

MorvelinkSdk::~MorvelinkSdk() = default;

void MorvelinkSdk::onCreated() {
  game().log("===== MorvelinkSdk Awake");
  game().dontDestroyOnLoad(object());
  // Copied here because onFirstRun passes it to the secondary network later.
  gameId = config().gameId;
}

void MorvelinkSdk::onFirstRun() {
  game().log("===== MorvelinkSdk Start");
  // Set before the enabled check, so instance() also finds a manager whose ads are switched off.
  ranAt_ = game().nextSerial();
  // Leaving here keeps videoAd and interstitial null, which the readiness checks treat as not
  // available.
  if (!config().enabled) return;  // no ids: the warning about ads.json has been given

  PrimaryAdNetwork& primary = game().ads().primary();
  primary.initialize([] {});
  // A borrowed pointer to the network's own object, never deleted here. The same object is reused
  // for each later load.
  videoAd = &primary.rewardedVideo();
  RewardedVideoEvents& e = videoAd->events();
  videoHandlers_.clear();
  videoHandlers_.push_back(e.loaded.connect([this] { HandleVideoLoaded(); }));
  videoHandlers_.push_back(e.failedToLoad.connect([this](const std::string& m) { HandleVideoFailedToLoad(m); }));
  videoHandlers_.push_back(e.opening.connect([this] { HandleVideoOpened(); }));
  videoHandlers_.push_back(e.started.connect([this] { HandleVideoStarted(); }));
  videoHandlers_.push_back(e.rewarded.connect([this](const AdReward& r) { HandleVideoRewarded(r); }));
  videoHandlers_.push_back(e.closed.connect([this] { HandleVideoClosed(); }));
  videoHandlers_.push_back(e.leftApplication.connect([this] { HandleVideoLeftApplication(); }));
  // Requested only after the handlers are connected, so that even an immediate load result is
  // heard.
  RequestRewardedVideo();
  RequestInterstitial();
  game().ads().secondary().initialize(gameId, true);
}

void MorvelinkSdk::onUpdate() {
  // Stays true once set, so leaving the home screen later does not undo it.
  if (!homeShown_ && game().sceneName() == kHomeScene) homeShown_ = true;
}

// ---- What the screens use --------------------------------------------------

bool MorvelinkSdk::IsReady() const { return interstitial && interstitial->isLoaded(); }

void MorvelinkSdk::ShowInterstitial() {
  if (IsReady()) {
    game().log("show interstitial");
    interstitial->show();
  } else {
    game().log("Interstitial is not ready yet.");
  }
}

// The secondary network is asked, and its availability line logged, only when the primary has no
// video.
bool MorvelinkSdk::isVideoAdsAvailable() { return isPrimaryVideoAvailable() || isSecondaryVideoAvailable(); }

void MorvelinkSdk::ShowVideoAds() {
  if (isPrimaryVideoAvailable()) videoAd->show();
  else if (game().ads().secondary().isReady()) ShowSecondaryRewardedAd();
  else game().log("Reward based video ad is not ready yet");
}

// The current scene is checked too, so the answer is right even before onUpdate has noted the home
// screen.
bool MorvelinkSdk::homeShown() const { return homeShown_ || game().sceneName() == kHomeScene; }

// Due at once when no navigation ad has been shown yet. With an interval of 60, an ad shown at
// tick t makes the next one due from t + secondsToTicks(60), that tick included.
bool MorvelinkSdk::navigationAdDue() const {
  return !lastNavigationAd_ ||
         game().clock().now() - *lastNavigationAd_ >= secondsToTicks(config().navigationAdInterval);
}

// Restarts the interval. ShowInterstitial does not call this, so whoever shows a navigation ad
// must.
void MorvelinkSdk::navigationAdShown() { lastNavigationAd_ = game().clock().now(); }

// ---- Nothing in the game calls these ---------------------------------------

void MorvelinkSdk::ShowInterstitialAds() {
  if (IsReady()) interstitial->show();
  else game().log("Interstitial ad is not ready yet");
}

// Unlike ShowVideoAds, neither falls back to the secondary network nor logs when no video is
// loaded.
void MorvelinkSdk::ShowPrimaryVideo() {
  if (isPrimaryVideoAvailable()) videoAd->show();
}

void MorvelinkSdk::RequestBanner() {
  if (!config().enabled) return;
  // The old connections go while the old banner still exists; the assignment below then replaces
  // that banner.
  bannerHandlers_.clear();
  banner = game().ads().primary().createBanner(config().bannerUnitId, AdSize::SmartBanner, AdPosition::Top);
  AdEvents& e = banner->events();
  bannerHandlers_.push_back(e.loaded.connect([this] { HandleAdLoaded(); }));
  bannerHandlers_.push_back(e.failedToLoad.connect([this](const std::string& m) { HandleAdFailedToLoad(m); }));
  bannerHandlers_.push_back(e.opening.connect([this] { HandleAdOpened(); }));
  bannerHandlers_.push_back(e.closed.connect([this] { HandleAdClosed(); }));
  bannerHandlers_.push_back(e.leftApplication.connect([this] { HandleAdLeftApplication(); }));
  banner->loadAd(CreateAdRequest());
}

void MorvelinkSdk::ShowBannerAds() {
  if (banner) banner->show();
}

void MorvelinkSdk::HideBannerAds() {
  if (banner) banner->hide();
}

// ---- Requests --------------------------------------------------------------

// Test devices only, and tagged for a children's audience: the request
// carries nothing else about the device or the player.
AdRequest MorvelinkSdk::CreateAdRequest() const {
  AdRequest::Builder b;
  b.addTestDevice(std::string(AdRequest::kEmulator));
  // Added to the emulator entry, so an empty list still leaves one test device.
  for (const std::string& id : config().testDevices) b.addTestDevice(id);
  b.tagForChildDirectedTreatment(true).setMaxAdContentRating(AdContentRating::G);
  return b.build();
}

void MorvelinkSdk::RequestRewardedVideo() {
  // videoAd is null until onFirstRun has run with ads enabled.
  if (videoAd) videoAd->loadAd(CreateAdRequest(), config().rewardedVideoUnitId);
}

// Makes a new ad object each time, so its handlers must be connected again, and before loadAd.
// There is no enabled check here: onFirstRun makes it before the first call.
void MorvelinkSdk::RequestInterstitial() {
  interstitialHandlers_.clear();
  interstitial = game().ads().primary().createInterstitial(config().interstitialUnitId);
  AdEvents& e = interstitial->events();
  interstitialHandlers_.push_back(e.loaded.connect([this] { HandleInterstitialLoaded(); }));
  interstitialHandlers_.push_back(
      e.failedToLoad.connect([this](const std::string& m) { HandleInterstitialFailedToLoad(m); }));
  interstitialHandlers_.push_back(e.opening.connect([this] { HandleInterstitialOpened(); }));
  interstitialHandlers_.push_back(e.closed.connect([this] { HandleInterstitialClosed(); }));
  interstitialHandlers_.push_back(e.leftApplication.connect([this] { HandleInterstitialLeftApplication(); }));
  interstitial->loadAd(CreateAdRequest());
  game().log("Request for interstitial");
}

bool MorvelinkSdk::isPrimaryVideoAvailable() const { return videoAd && videoAd->isLoaded(); }

bool MorvelinkSdk::isSecondaryVideoAvailable() {
  game().log("CheckAvailability...");
  return game().ads().secondary().isReady();
}

void MorvelinkSdk::ShowSecondaryRewardedAd() {
  const std::string& placement = config().rewardedPlacement;
  if (!game().ads().secondary().isReady(placement)) return;
  // The callback holds only a weak reference. When the manager is destroyed self_ goes with it,
  // lock() gives null and a late result is dropped. A copied manager gets its own self_, pointing
  // to itself.
  std::weak_ptr<MorvelinkSdk*> self = self_;
  game().ads().secondary().show(placement, [self](ShowResult r) {
    if (auto s = self.lock()) (*s)->HandleVideoResult(r);
  });
}

// ---- Events ----------------------------------------------------------------

void MorvelinkSdk::HandleInterstitialLoaded() { game().log("HandleInterstitialLoaded event received."); }

void MorvelinkSdk::HandleInterstitialFailedToLoad(const std::string& message) {
  game().log("HandleInterstitialFailedToLoad event received with message: ", message);
}

void MorvelinkSdk::HandleInterstitialOpened() { game().log("HandleInterstitialOpened event received"); }

void MorvelinkSdk::HandleInterstitialClosing() { game().log("HandleInterstitialClosing event received"); }

void MorvelinkSdk::HandleInterstitialClosed() {
  game().log("HandleInterstitialClosed event received");
  // With onFirstRun, the only place that asks for an interstitial.
  RequestInterstitial();
}

void MorvelinkSdk::HandleInterstitialLeftApplication() {
  game().log("HandleInterstitialLeftApplication event received");
}

void MorvelinkSdk::HandleVideoLoaded() { game().log("HandleVideoLoaded event received"); }

void MorvelinkSdk::HandleVideoFailedToLoad(const std::string& message) {
  game().log("HandleVideoFailedToLoad event received with message: ", message);
}

void MorvelinkSdk::HandleVideoOpened() { game().log("HandleVideoOpened event received"); }

void MorvelinkSdk::HandleVideoStarted() { game().log("HandleVideoStarted event received"); }

void MorvelinkSdk::HandleVideoRewarded(const AdReward& reward) {
  game().log("HandleVideoRewarded event received for ", reward.amount, " ", reward.type);
}

void MorvelinkSdk::HandleVideoClosed() {
  game().log("HandleVideoClosed event received");
  // Reloads the same object, so the handlers connected in onFirstRun stay in use.
  RequestRewardedVideo();
}

void MorvelinkSdk::HandleVideoLeftApplication() { game().log("HandleVideoLeftApplication event received"); }

void MorvelinkSdk::HandleAdLoaded() { game().log("HandleAdLoaded event received."); }

void MorvelinkSdk::HandleAdFailedToLoad(const std::string& message) {
  // The logged name differs from the method's, which matters when searching the log.
  game().log("HandleFailedToReceiveAd event received with message: ", message);
}

void MorvelinkSdk::HandleAdOpened() { game().log("HandleAdOpened event received"); }

void MorvelinkSdk::HandleAdClosing() { game().log("HandleAdClosing event received"); }

void MorvelinkSdk::HandleAdClosed() { game().log("HandleAdClosed event received"); }

void MorvelinkSdk::HandleAdLeftApplication() { game().log("HandleAdLeftApplication event received"); }

void MorvelinkSdk::HandleVideoResult(ShowResult result) {
  // There is no default case: a ShowResult value added later would pass without a log line.
  switch (result) {
    case ShowResult::Failed:
      game().log("The ad failed to be shown.");
      break;
    case ShowResult::Skipped:
      game().log("The ad was skipped before reaching the end.");
      break;
    case ShowResult::Finished:
      game().log("The ad was successfully shown.");
      break;
  }
}

// A reference to the settings held by the game's ads, so each use reads them afresh; only gameId
// is kept as a copy.
const AdsConfig& MorvelinkSdk::config() const { return game().ads().config(); }

}  // namespace tidy
