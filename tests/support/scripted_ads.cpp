/*
 * Records each request made of two fake ad networks and lets a test decide how it turns out. The
 * ad objects append text to one shared call log, and loading changes no state by itself. A test
 * then drives the matching State, which sets flags and fires the handlers registered on it.
 * Interstitials and banners carry their own State and publish a pointer to it, while the video and
 * the secondary network keep theirs in ScriptedAds, which must therefore outlive every ad it hands
 * out.
 */
#include "tests/support/scripted_ads.h"

#include <algorithm>

namespace tidy::test {

namespace {

// An interstitial or banner: its state lives as long as the object the
// ad manager holds.
template <class Base>
class ScriptedAd : public Base {
 public:
  ScriptedAd(ScriptedAds& net, ScriptedAds::State*& current, std::string kind)
      : net_(net), current_(current), kind_(std::move(kind)) {
    current_ = &state_;
  }
  ~ScriptedAd() override {
    // Clears the pointer only while it still names this ad. When a replacement is created before
    // the old ad is destroyed, the pointer already names the new state and must survive.
    if (current_ == &state_) current_ = nullptr;
  }
  AdEvents& events() override { return state_.events; }
  void loadAd(const AdRequest& request) override {
    net_.calls.push_back(kind_ + ".load");
    net_.requests.push_back(request);
  }
  bool isLoaded() const {
    net_.calls.push_back(kind_ + ".isLoaded");
    return state_.loaded;
  }
  void show() override {
    net_.calls.push_back(kind_ + ".show");
    // A banner, or an ad that has not finished loading, gets its call logged and nothing more.
    if (kind_ == "banner" || !state_.loaded) return;
    // Cleared before the event, so a handler that asks isLoaded sees false; another show needs a
    // new finishLoad.
    state_.loaded = false;
    state_.events.opening();
  }

 protected:
  ScriptedAds& net_;
  ScriptedAds::State*& current_;
  ScriptedAds::State state_;
  std::string kind_;
};

class Interstitial final : public ScriptedAd<InterstitialAd> {
 public:
  using ScriptedAd::ScriptedAd;
  bool isLoaded() const override { return ScriptedAd::isLoaded(); }
};

class Banner final : public ScriptedAd<BannerView> {
 public:
  using ScriptedAd::ScriptedAd;
  void hide() override { net_.calls.push_back("banner.hide"); }
};

class Video final : public RewardedVideoAd {
 public:
  explicit Video(ScriptedAds& net) : net_(net) {}
  RewardedVideoEvents& events() override { return net_.video.events; }
  void loadAd(const AdRequest& request, const std::string& unitId) override {
    net_.calls.push_back("video.load " + unitId);
    net_.requests.push_back(request);
  }
  bool isLoaded() const override {
    net_.calls.push_back("video.isLoaded");
    return net_.video.loaded;
  }
  void show() override {
    net_.calls.push_back("video.show");
    if (!net_.video.loaded) return;
    net_.video.loaded = false;
    net_.video.events.opening();
    net_.video.events.started();
  }

 private:
  ScriptedAds& net_;
};

}  // namespace

class ScriptedAds::Primary final : public PrimaryAdNetwork {
 public:
  explicit Primary(ScriptedAds& net) : net_(net), video_(net) {}
  void initialize(std::function<void()> onComplete) override {
    net_.calls.push_back("primary.initialize");
    // Completion is reported inside the call, before initialize returns.
    if (onComplete) onComplete();
  }
  RewardedVideoAd& rewardedVideo() override { return video_; }
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override {
    net_.calls.push_back("interstitial.create " + unitId);
    return std::make_unique<Interstitial>(net_, net_.interstitial, "interstitial");
  }
  std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize, AdPosition position) override {
    // The size is not logged; a top banner from the test configuration gives "banner.create
    // unit/banner top".
    net_.calls.push_back("banner.create " + unitId + (position == AdPosition::Top ? " top" : " bottom"));
    return std::make_unique<Banner>(net_, net_.banner, "banner");
  }

 private:
  ScriptedAds& net_;
  Video video_;
};

class ScriptedAds::Secondary final : public SecondaryAdNetwork {
 public:
  explicit Secondary(ScriptedAds& net) : net_(net) {}
  void initialize(const std::string& gameId, bool testMode) override {
    net_.calls.push_back("secondary.initialize " + gameId + (testMode ? " test" : " live"));
  }
  bool isReady() const override {
    net_.calls.push_back("secondary.isReady");
    return net_.secondaryDefault;
  }
  bool isReady(const std::string& placementId) const override {
    net_.calls.push_back("secondary.isReady " + placementId);
    // Needs both the flag and the configured placement: with the test configuration,
    // "rewardedVideo" can be ready, any other id never is.
    return net_.secondaryPlacement && placementId == net_.config().rewardedPlacement;
  }
  void show(const std::string& placementId, std::function<void(ShowResult)> onResult) override {
    net_.calls.push_back("secondary.show " + placementId);
    // Kept until endSecondaryShow, without checking readiness; a second show before that replaces
    // the first callback.
    net_.secondaryResult = std::move(onResult);
  }

 private:
  ScriptedAds& net_;
};

AdsConfig ScriptedAds::testConfig() {
  AdsConfig c;
  c.enabled = true;
  c.interstitialUnitId = "unit/interstitial";
  c.rewardedVideoUnitId = "unit/video";
  c.bannerUnitId = "unit/banner";
  c.gameId = "7654321";
  c.rewardedPlacement = "rewardedVideo";
  c.testDevices = {"0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210"};
  return c;
}

ScriptedAds::ScriptedAds() : primary_(std::make_unique<Primary>(*this)), secondary_(std::make_unique<Secondary>(*this)) {
  config_ = testConfig();
}

// Defaulted here because the unique_ptr members need Primary and Secondary to be complete types.
ScriptedAds::~ScriptedAds() = default;

PrimaryAdNetwork& ScriptedAds::primary() { return *primary_; }
SecondaryAdNetwork& ScriptedAds::secondary() { return *secondary_; }

ScriptedAds::State* ScriptedAds::state(Ad which) {
  switch (which) {
    case Ad::Interstitial:
      return interstitial;
    case Ad::Video:
      return &video;
    case Ad::Banner:
      return banner;
  }
  return nullptr;
}

AdEvents* ScriptedAds::events(Ad which) {
  State* s = state(which);
  return s ? &s->events : nullptr;
}

RewardedVideoEvents& ScriptedAds::videoEvents() { return video.events; }

void ScriptedAds::finishLoad(Ad which) {
  if (State* s = state(which)) {
    // Set before the event, so a loaded handler can call show at once and have it open.
    s->loaded = true;
    s->events.loaded();
  }
}

void ScriptedAds::failLoad(Ad which, const std::string& message) {
  // Leaves the loaded flag as it was; with no current ad, nothing happens.
  if (State* s = state(which)) s->events.failedToLoad(message);
}

void ScriptedAds::close(Ad which) {
  if (State* s = state(which)) s->events.closed();
}

void ScriptedAds::setSecondaryReady(bool defaultPlacement, bool rewardedPlacement) {
  secondaryDefault = defaultPlacement;
  secondaryPlacement = rewardedPlacement;
}

void ScriptedAds::endSecondaryShow(ShowResult result) {
  // Moved out and cleared before the call, so a callback that starts another show keeps its new
  // callback.
  auto report = std::move(secondaryResult);
  secondaryResult = nullptr;
  if (report) report(result);
}

int ScriptedAds::count(std::string_view call) const {
  // Matches whole entries: "video.load" does not count "video.load unit/video".
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace tidy::test
