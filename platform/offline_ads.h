#pragma once
// Offline test networks: no connection, test ads only. A load completes after
// the configured delay of real time (or fails, when the configuration says
// so); showing puts a full-screen card over the game:
//
//   /AdCard            solid backdrop; takes every touch and the back key
//   /AdCard/Panel      the card, with the Text "Ad" (and a countdown for a video)
//   /AdCard/Close      the close button, shown after closeDelay (at most 5 s)
//
// While a card is up the game is paused underneath (time scale 0, audio
// paused) and both come back as they were when it closes. The back key
// closes a card once its close button shows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"

namespace tidy {

class Game;
class SceneObject;
class Text;

class OfflineAds final : public AdNetworks {
 public:
  static constexpr std::string_view kCardName = "AdCard";
  static constexpr std::string_view kClosePath = "/AdCard/Close";
  // The reward a finished primary video reports.
  static constexpr std::string_view kRewardType = "Reward";
  static constexpr double kRewardAmount = 1;

  OfflineAds(Game& game, AdsConfig config);
  ~OfflineAds() override;
  void shutdown() override { endCard(false); }

  PrimaryAdNetwork& primary() override;
  SecondaryAdNetwork& secondary() override;
  void frame(Ticks realFrame) override;

  // Headless runs have nobody to press close: a card then closes itself as
  // soon as it may, a video once it has played to its end.
  void setClosesItself(bool on) { closesItself_ = on; }
  bool closesItself() const { return closesItself_; }

  // The card on screen, or null.
  SceneObject* card() const;
  // What the close button and the back key do.
  void closeCard();

 private:
  class Primary;
  class Secondary;
  class Interstitial;
  class Video;
  class Banner;
  struct Ad;
  enum class Kind { Interstitial, Video, Banner };
  struct CardCalls {
    std::function<void()> finished;  // a video played to its end
    std::function<void(bool finished)> closed;
  };
  struct Card {
    SceneObject* root = nullptr;
    SceneObject* close = nullptr;
    Text* countdown = nullptr;  // videos only
    Ticks shownAt = 0;
    Ticks closableAt = 0;
    Ticks endsAt = 0;  // videos only
    bool finished = false;
    CardCalls calls;
    float timeScale = 1;  // what the game had, to give back
    bool masterPaused = false;
  };
  struct Pending {
    Ticks due;
    std::function<void()> done;
  };
  void load(const std::shared_ptr<Ad>& ad, const AdRequest& request, const std::string& unitId, Kind kind);
  bool showCard(bool video, CardCalls calls);
  // Runs `done` once `seconds` of real time have passed.
  void after(double seconds, std::function<void()> done);
  void tickCard();
  void endCard(bool report);

  Game& game_;
  Ticks now_ = 0;  // real time since the networks started
  std::vector<Pending> pending_;
  std::unique_ptr<Primary> primary_;
  std::unique_ptr<Secondary> secondary_;
  std::optional<Card> card_;
  bool closesItself_ = true;
};

}  // namespace tidy
