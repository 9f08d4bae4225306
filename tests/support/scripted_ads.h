#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"

namespace tidy::test {

// Ad networks that do what the test says: loads finish or fail and ads close
// on command, never by themselves. Every call made on them is written down
// in `calls` ("interstitial.load", "video.isLoaded", "secondary.isReady
// rewardedVideo", ...) and every request in `requests`.
class ScriptedAds final : public AdNetworks {
 public:
  enum class Ad { Interstitial, Video, Banner };

  // A sound configuration with ids of its own (see testConfig).
  ScriptedAds();
  ~ScriptedAds() override;
  static AdsConfig testConfig();

  PrimaryAdNetwork& primary() override;
  SecondaryAdNetwork& secondary() override;

  // The current interstitial and banner (the last made and not yet dropped)
  // and the video; null when there is none.
  AdEvents* events(Ad which);
  RewardedVideoEvents& videoEvents();

  void finishLoad(Ad which);
  void failLoad(Ad which, const std::string& message);
  void close(Ad which);
  void setSecondaryReady(bool defaultPlacement, bool rewardedPlacement);
  // Ends the secondary network's show with this result.
  void endSecondaryShow(ShowResult result);

  int count(std::string_view call) const;

  std::vector<std::string> calls;
  std::vector<AdRequest> requests;

  // Engine side.
  struct State {
    RewardedVideoEvents events;
    bool loaded = false;
  };
  State* interstitial = nullptr;
  State* banner = nullptr;
  State video;
  bool secondaryDefault = false;
  bool secondaryPlacement = false;
  std::function<void(ShowResult)> secondaryResult;

 private:
  class Primary;
  class Secondary;
  State* state(Ad which);
  std::unique_ptr<Primary> primary_;
  std::unique_ptr<Secondary> secondary_;
};

}  // namespace tidy::test
