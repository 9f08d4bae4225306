/*
 * Both requests pass one gate, which yields the manager only when the home screen has been shown
 * and an ad is due. An ad that was shown is reported back to the manager; a request that shows
 * nothing is not.
 */
#include "game/ads/navigation_ad.h"

#include "game/ads/morvelink_sdk.h"
#include "platform/game.h"

namespace tidy {

namespace {
int requests = 0;

// The manager, if a full-screen ad may show now.
MorvelinkSdk* manager(Game& game) {
  MorvelinkSdk* ads = MorvelinkSdk::instance(game);
  return ads && ads->homeShown() && ads->navigationAdDue() ? ads : nullptr;
}
}  // namespace

int navigationAdRequests() { return requests; }

void showNavigationAd(Game& game) {
  // Counted ahead of the gate; showInterstitialIfLoaded leaves this count alone.
  ++requests;
  MorvelinkSdk* ads = manager(game);
  if (!ads) return;
  if (ads->IsReady()) {
    ads->ShowInterstitial();
    ads->navigationAdShown();
  } else if (ads->isVideoAdsAvailable()) {
    ads->ShowVideoAds();
    ads->navigationAdShown();
  }
}

void showInterstitialIfLoaded(Game& game) {
  MorvelinkSdk* ads = manager(game);
  if (!ads || !ads->IsReady()) return;
  ads->ShowInterstitial();
  ads->navigationAdShown();
}

}  // namespace tidy
