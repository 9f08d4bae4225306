#pragma once
// The two ad networks the game's ad manager talks to, as narrow interfaces a
// real SDK binding can fill, and the ads configuration they share. The
// offline networks (offline_ads.h) implement them for desktop runs and tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"

namespace tidy {

// ---- Events ----------------------------------------------------------------

struct AdSlotBase {
  bool connected = true;
};

// A registered handler; it stops being called when this is dropped.
class AdConnection {
 public:
  AdConnection() = default;
  explicit AdConnection(std::weak_ptr<AdSlotBase> slot) : slot_(std::move(slot)) {}
  AdConnection(AdConnection&&) = default;
  AdConnection& operator=(AdConnection&& other) noexcept {
    if (this != &other) {
      disconnect();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  ~AdConnection() { disconnect(); }
  void disconnect() {
    if (auto s = slot_.lock()) s->connected = false;
    slot_.reset();
  }

 private:
  std::weak_ptr<AdSlotBase> slot_;
};

// An SDK event: handlers run in the order they were registered. A handler
// may drop the ad that fired it or disconnect others; a disconnected handler
// is not called again, even later in the same dispatch.
template <class... Args>
class AdEvent {
 public:
  [[nodiscard]] AdConnection connect(std::function<void(Args...)> fn) {
    std::erase_if(slots_, [](const auto& s) { return !s->connected; });
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    slots_.push_back(slot);
    return AdConnection(slot);
  }
  void operator()(Args... args) const {
    auto live = slots_;  // only locals from here on: the event's owner may go
    for (const auto& s : live)
      if (s->connected) s->fn(args...);
  }
  size_t handlerCount() const {
    size_t n = 0;
    for (const auto& s : slots_) n += s->connected ? 1 : 0;
    return n;
  }

 private:
  struct Slot : AdSlotBase {
    std::function<void(Args...)> fn;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
};

// ---- Primary network: interstitials, rewarded video, banners ----------------

enum class AdContentRating { G, PG, T, MA };

// What an ad load asks for. Built once per load; it carries the test devices
// and the audience tags and nothing that identifies a device or a person.
class AdRequest {
 public:
  // The SDK's marker for emulators, added like a device id.
  static constexpr std::string_view kEmulator = "EMULATOR";

  class Builder;

  const std::vector<std::string>& testDevices() const { return testDevices_; }
  bool childDirected() const { return childDirected_; }
  bool hasMaxAdContentRating() const { return hasMaxRating_; }
  AdContentRating maxAdContentRating() const { return maxRating_; }
  // Families-safe: child-directed and rated G.
  bool forChildren() const { return childDirected_ && hasMaxRating_ && maxRating_ == AdContentRating::G; }

 private:
  std::vector<std::string> testDevices_;
  bool childDirected_ = false;
  bool hasMaxRating_ = false;
  AdContentRating maxRating_ = AdContentRating::MA;
};

class AdRequest::Builder {
 public:
  Builder& addTestDevice(std::string id) {
    r_.testDevices_.push_back(std::move(id));
    return *this;
  }
  Builder& tagForChildDirectedTreatment(bool on) {
    r_.childDirected_ = on;
    return *this;
  }
  Builder& setMaxAdContentRating(AdContentRating rating) {
    r_.maxRating_ = rating;
    r_.hasMaxRating_ = true;
    return *this;
  }
  AdRequest build() const { return r_; }

 private:
  AdRequest r_;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// The events of an interstitial or a banner.
struct AdEvents {
  AdEvent<> loaded;
  AdEvent<const std::string&> failedToLoad;  // the network's message
  AdEvent<> opening;
  AdEvent<> closed;
  AdEvent<> leftApplication;
};

struct RewardedVideoEvents : AdEvents {
  AdEvent<> started;
  AdEvent<const AdReward&> rewarded;
};

// One interstitial: load once, show once.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual AdEvents& events() = 0;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

// The application's one rewarded-video object, loaded again after each show.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual RewardedVideoEvents& events() = 0;
  virtual void loadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual AdEvents& events() = 0;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
};

class PrimaryAdNetwork {
 public:
  virtual ~PrimaryAdNetwork() = default;
  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual RewardedVideoAd& rewardedVideo() = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
};

// ---- Secondary network: rewarded video by placement -------------------------

enum class ShowResult { Failed, Skipped, Finished };

class SecondaryAdNetwork {
 public:
  virtual ~SecondaryAdNetwork() = default;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  // The default placement.
  virtual bool isReady() const = 0;
  virtual bool isReady(const std::string& placementId) const = 0;
  // The result comes once the ad is over, or at once when it cannot show.
  virtual void show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
};

// ---- Configuration ---------------------------------------------------------

// assets/config/ads.json, with the keys of ads.json in the data folder laid
// over it. The ids live here rather than in code so a build can change them.
struct AdsConfig {
  bool enabled = false;  // false when the file is missing or damaged: no ads at all
  std::string interstitialUnitId;
  std::string rewardedVideoUnitId;
  std::string bannerUnitId;
  std::string gameId;             // the secondary network's, seven digits
  std::string rewardedPlacement;  // the secondary network's rewarded-video placement
  std::vector<std::string> testDevices;  // 32 upper-case hexadecimal characters each
  // The offline networks.
  double loadDelay = 1;     // seconds of real time until a load completes
  double closeDelay = 1;    // seconds until a card's close button shows; at most 5
  double videoSeconds = 3;  // length of a rewarded video
  bool failLoads = false;   // every load fails (for trying the failure paths)
  // The game: seconds of game time that must pass after a navigation ad before
  // the next, so a child who retries a step is not shown one after every retry.
  double navigationAdInterval = 90;
  // Where "More games" leads, after the parental gate; empty: nowhere.
  std::string moreGamesUrl;
};

inline constexpr double kLongestUnclosableAd = 5;  // seconds, for children's apps

// Reads the configuration. A missing or damaged file gives one warning naming
// it and a disabled configuration, never an exception.
AdsConfig loadAdsConfig(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                        Diagnostics& diagnostics);

// ---- What the game holds ---------------------------------------------------

class AdNetworks {
 public:
  virtual ~AdNetworks() = default;
  virtual PrimaryAdNetwork& primary() = 0;
  virtual SecondaryAdNetwork& secondary() = 0;
  // Once per frame, before the clock moves, with the real frame time: ads
  // load and play on while the game underneath is paused.
  virtual void frame(Ticks /*realFrame*/) {}
  // The game is closing: take down anything shown over it, while the scene
  // is still whole. The ads the manager holds are destroyed after this, and
  // the networks last.
  virtual void shutdown() {}

  const AdsConfig& config() const { return config_; }
  void setConfig(AdsConfig config) { config_ = std::move(config); }

 protected:
  AdsConfig config_;
};

}  // namespace tidy
