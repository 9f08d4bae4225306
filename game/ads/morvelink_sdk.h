#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/behaviour.h"
#include "platform/registry.h"

namespace tidy {

// The game's ad manager, on a persistent object of the splash scene (it has
// no guard against a second copy, so it sits in a scene that loads once).
// It starts both networks, keeps one interstitial and one rewarded video
// loaded from the primary network, and asks again only when one closes: a
// failed load is not retried. Rewards are logged; the player gets nothing.
// The ids and test devices come from the ads configuration; with none (a
// missing or damaged ads.json) it starts nothing and shows nothing.
class MorvelinkSdk : public Behaviour {
 public:
  // The ad manager that ran last in this game, or null before any has run.
  static MorvelinkSdk* instance(Game& game);

  RewardedVideoAd* videoAd = nullptr;            // the application's, from the primary network
  std::unique_ptr<InterstitialAd> interstitial;  // replaced at every request
  std::unique_ptr<BannerView> banner;            // made only by RequestBanner
  std::string gameId;                            // the secondary network's, from the configuration
  static inline bool showAdsFlag = false;        // not used

  MorvelinkSdk() = default;
  // A copy takes nothing: ads and handlers stay with the original.
  MorvelinkSdk(const MorvelinkSdk& other) : Behaviour(other) {}
  ~MorvelinkSdk() override;

  static void describe(ClassBuilder<MorvelinkSdk>& c) {
    c.ignored("l", "a counter that nothing reads")
        .op("ShowInterstitial", &MorvelinkSdk::ShowInterstitial)
        .op("ShowVideoAds", &MorvelinkSdk::ShowVideoAds)
        .op("ShowInterstitialAds", &MorvelinkSdk::ShowInterstitialAds)
        .op("ShowPrimaryVideo", &MorvelinkSdk::ShowPrimaryVideo)
        .op("RequestBanner", &MorvelinkSdk::RequestBanner)
        .op("ShowBannerAds", &MorvelinkSdk::ShowBannerAds)
        .op("HideBannerAds", &MorvelinkSdk::HideBannerAds)
        .op("RequestNativeAds", &MorvelinkSdk::RequestNativeAds);
  }

  // Created: the object survives scene loads.
  void onCreated() override;
  // First run: both networks start and the first ads are requested.
  void onFirstRun() override;
  // Every frame: notes when the home screen is up (no full-screen ad before).
  void onUpdate() override;

  // What the screens use.
  bool IsReady() const;
  void ShowInterstitial();
  bool isVideoAdsAvailable();
  void ShowVideoAds();
  // Children's apps show no full-screen ad before the home screen has shown.
  bool homeShown() const;

  // Nothing in the game calls these.
  bool isInterstitalAvailable() const { return IsReady(); }
  void ShowInterstitialAds();
  void ShowPrimaryVideo();
  void RequestBanner();
  void ShowBannerAds();
  void HideBannerAds();
  void RequestNativeAds() {}

 private:
  AdRequest CreateAdRequest() const;
  void RequestRewardedVideo();
  void RequestInterstitial();
  bool isPrimaryVideoAvailable() const;
  bool isSecondaryVideoAvailable();
  void ShowSecondaryRewardedAd();

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosing();  // registered with no event
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleVideoLoaded();
  void HandleVideoFailedToLoad(const std::string& message);
  void HandleVideoOpened();
  void HandleVideoStarted();
  void HandleVideoRewarded(const AdReward& reward);
  void HandleVideoClosed();
  void HandleVideoLeftApplication();
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosing();  // registered with no event
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleVideoResult(ShowResult result);

  const AdsConfig& config() const;

  std::vector<AdConnection> videoHandlers_;
  std::vector<AdConnection> interstitialHandlers_;
  std::vector<AdConnection> bannerHandlers_;
  // Results of the secondary network may come after this manager is gone.
  std::shared_ptr<MorvelinkSdk*> self_ = std::make_shared<MorvelinkSdk*>(this);
  std::uint64_t ranAt_ = 0;  // orders managers by their first run
  bool homeShown_ = false;
};

}  // namespace tidy
