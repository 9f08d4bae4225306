/*
 * Plays both ad networks inside the game itself: a load is a timer, and an ad is a full-screen
 * card built from scene objects. A load is checked against the request and the configured unit,
 * then answered by an event after a delay. Showing a loaded ad calls showCard, which takes over
 * input, time and sound until endCard gives them back and reports the result. Timers and the card
 * both run on now_, which frame() advances, so nothing loads or counts down between frames. The
 * two networks share one card, and a second show is refused while it is up.
 */
#include "platform/offline_ads.h"

#include <cmath>

#include "platform/components.h"
#include "platform/game.h"
#include "platform/registry.h"

namespace tidy {

// ---- The ads --------------------------------------------------------------

// One ad's state, shared with the loads in flight so that an ad dropped by
// its owner mid-load is simply never heard of again.
struct OfflineAds::Ad {
  RewardedVideoEvents events;  // interstitials and banners use the common part
  bool loading = false;
  bool loaded = false;
  bool used = false;  // an interstitial shows once
  bool visible = false;
};

// Shows once: a successful show sets used, and load answers later requests with a failure. The
// flags change only after showCard accepts, so a show refused because another card is up leaves
// the ad loaded.
class OfflineAds::Interstitial final : public InterstitialAd {
 public:
  Interstitial(OfflineAds& net, std::string unitId) : net_(net), unitId_(std::move(unitId)) {}
  AdEvents& events() override { return ad_->events; }
  void loadAd(const AdRequest& request) override { net_.load(ad_, request, unitId_, Kind::Interstitial); }
  bool isLoaded() const override { return ad_->loaded; }
  void show() override {
    if (!ad_->loaded) return;
    auto ad = ad_;
    bool shown = net_.showCard(false, {{}, [ad](bool) { ad->events.closed(); }});
    if (!shown) return;
    ad->loaded = false;
    ad->used = true;
    ad->events.opening();
  }

 private:
  OfflineAds& net_;
  std::string unitId_;
  std::shared_ptr<Ad> ad_ = std::make_shared<Ad>();
};

// Events come in the order opening, started, rewarded, closed; rewarded is left out when the card
// goes before the countdown ends. Nothing marks a video as used, so the same object can load
// again.
class OfflineAds::Video final : public RewardedVideoAd {
 public:
  explicit Video(OfflineAds& net) : net_(net) {}
  RewardedVideoEvents& events() override { return ad_->events; }
  void loadAd(const AdRequest& request, const std::string& unitId) override {
    net_.load(ad_, request, unitId, Kind::Video);
  }
  bool isLoaded() const override { return ad_->loaded; }
  void show() override {
    if (!ad_->loaded) return;
    auto ad = ad_;
    CardCalls calls{[ad] { ad->events.rewarded(AdReward{std::string(kRewardType), kRewardAmount}); },
                    [ad](bool) { ad->events.closed(); }};
    if (!net_.showCard(true, std::move(calls))) return;
    ad->loaded = false;
    ad->events.opening();
    ad->events.started();
  }

 private:
  OfflineAds& net_;
  std::shared_ptr<Ad> ad_ = std::make_shared<Ad>();
};

// The game never asks for a banner; this one keeps its state and its events
// but draws nothing.
class OfflineAds::Banner final : public BannerView {
 public:
  Banner(OfflineAds& net, std::string unitId) : net_(net), unitId_(std::move(unitId)) {}
  AdEvents& events() override { return ad_->events; }
  void loadAd(const AdRequest& request) override { net_.load(ad_, request, unitId_, Kind::Banner); }
  void show() override { ad_->visible = true; }
  void hide() override { ad_->visible = false; }

 private:
  OfflineAds& net_;
  std::string unitId_;
  std::shared_ptr<Ad> ad_ = std::make_shared<Ad>();
};

class OfflineAds::Primary final : public PrimaryAdNetwork {
 public:
  explicit Primary(OfflineAds& net) : net_(net), video_(net) {}
  void initialize(std::function<void()> onComplete) override {
    // Queued with no delay, so onComplete runs from the next frame() and not inside initialize.
    if (onComplete) net_.after(0, std::move(onComplete));
  }
  RewardedVideoAd& rewardedVideo() override { return video_; }
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override {
    return std::make_unique<Interstitial>(net_, unitId);
  }
  std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize, AdPosition) override {
    return std::make_unique<Banner>(net_, unitId);
  }

 private:
  OfflineAds& net_;
  Video video_;
};

// Rewarded video by placement: the default placement and the configured one
// become ready together, a load delay after start-up and after each show.
class OfflineAds::Secondary final : public SecondaryAdNetwork {
 public:
  explicit Secondary(OfflineAds& net) : net_(net) {}
  void initialize(const std::string& gameId, bool testMode) override {
    // Test ads only, so a start outside test mode serves nothing.
    if (started_ || gameId.empty() || !testMode) return;
    started_ = true;
    fill();
  }
  bool isReady() const override { return *ready_; }
  bool isReady(const std::string& placementId) const override {
    // Readiness is one flag for the whole network; a placement adds only the test that its name is
    // the configured one.
    return *ready_ && placementId == net_.config().rewardedPlacement;
  }
  void show(const std::string& placementId, std::function<void(ShowResult)> onResult) override {
    auto report = [onResult](ShowResult r) {
      if (onResult) onResult(r);
    };
    if (!isReady(placementId)) return report(ShowResult::Failed);
    // The result is reported before the refill starts, so a handler that asks at once finds
    // nothing ready; the next ad takes another loadDelay.
    CardCalls calls{{}, [this, report](bool finished) {
                      report(finished ? ShowResult::Finished : ShowResult::Skipped);
                      fill();
                    }};
    if (!net_.showCard(true, std::move(calls))) return report(ShowResult::Failed);
    *ready_ = false;
  }

 private:
  void fill() {
    if (net_.config().failLoads) return;
    // The timer holds a weak pointer, so it does nothing if this object is gone when it fires.
    std::weak_ptr<bool> ready = ready_;
    net_.after(net_.config().loadDelay, [ready] {
      if (auto r = ready.lock()) *r = true;
    });
  }
  OfflineAds& net_;
  bool started_ = false;
  std::shared_ptr<bool> ready_ = std::make_shared<bool>(false);
};

// ---- The card -------------------------------------------------------------

namespace {

// Its close button calls back into the network.
class AdCardControl : public Behaviour {
 public:
  std::function<void()> onClose;
  static void describe(ClassBuilder<AdCardControl>& c) { c.op("Close", &AdCardControl::Close); }
  void Close() {
    if (onClose) onClose();
  }
};

// The card's widgets come from a registry of their own, so any game (even
// one built with no classes, as benchmarks are) can show a card.
const Registry& cardClasses() {
  static const Registry classes = [] {
    Registry r;
    registerEngineClasses(r);
    r.add<AdCardControl>("AdCardControl");
    return r;
  }();
  return classes;
}

template <class T>
T& addTo(SceneObject& o) {
  auto b = std::make_unique<T>();
  T& t = *b;
  o.addBehaviour(std::move(b), *cardClasses().find(typeid(T)));
  return t;
}

std::unique_ptr<SceneObject> node(Game& game, std::string name, Vec2 pos, Vec2 size) {
  auto o = std::make_unique<SceneObject>(game, std::move(name));
  o->setLocalPosition(pos);
  o->setSize(size);
  return o;
}

Text& addText(SceneObject& parent, Game& game, std::string name, Vec2 pos, std::string text, float fontSize) {
  SceneObject& o = parent.addChild(node(game, std::move(name), pos, {640, fontSize * 1.4f}));
  Text& t = addTo<Text>(o);
  t.text = std::move(text);
  t.fontSize = fontSize;
  return t;
}

// Canvas layout. The backdrop overshoots the canvas so its rounded corners
// fall outside. The close button sits near the top, left of centre, where no
// screen has a button: in a corner it would lie on the button beneath (the
// home screen's exit), and a child's double tap would press that one too.
constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Vec2 kBackdrop{kCanvasWidth + 60, kCanvasHeight + 60};
constexpr Vec2 kPanel{900, 560};
// An offset from the canvas centre: (-180, -296) lands on canvas point (460, 64), so the 96-unit
// button spans 16 to 112 from the top.
constexpr Vec2 kCloseAt{-180, -kCanvasHeight / 2 + 64};
constexpr Vec2 kCloseSize{96, 96};
constexpr Color kBackdropColour{0.17f, 0.23f, 0.4f, 1};

std::string countdownText(Ticks left) {
  if (left <= 0) return "Thanks for watching!";
  // Rounds up, so 2.1 seconds left reads 3, and 1 stays until the time is out.
  return std::to_string(static_cast<long long>(std::ceil(ticksToSeconds(left))));
}

void joinLoop(Game& game, SceneObject& o) {
  // Two passes, so all behaviours of an object have joined the loop before the first onCreated
  // runs; parents come before children.
  for (auto& b : o.behaviours()) game.behaviourAdded(*b);
  for (auto& b : o.behaviours()) b->onCreated();
  for (auto& c : o.children()) joinLoop(game, *c);
}

}  // namespace

// ---- The networks ---------------------------------------------------------

OfflineAds::OfflineAds(Game& game, AdsConfig config)
    : game_(game), primary_(std::make_unique<Primary>(*this)), secondary_(std::make_unique<Secondary>(*this)) {
  // The networks built above only store a reference to this object and read the config later, so
  // it can be filled last.
  config_ = std::move(config);
}

OfflineAds::~OfflineAds() = default;

PrimaryAdNetwork& OfflineAds::primary() { return *primary_; }
SecondaryAdNetwork& OfflineAds::secondary() { return *secondary_; }

SceneObject* OfflineAds::card() const { return card_ ? card_->root : nullptr; }

void OfflineAds::after(double seconds, std::function<void()> done) {
  // Due times count real time, so waits keep running while a card holds the game's time scale at
  // 0.
  pending_.push_back({now_ + secondsToTicks(seconds), std::move(done)});
}

void OfflineAds::load(const std::shared_ptr<Ad>& ad, const AdRequest& request, const std::string& unitId, Kind kind) {
  if (ad->loading || ad->loaded) return;
  const std::string& expected = kind == Kind::Interstitial ? config_.interstitialUnitId
                                : kind == Kind::Video      ? config_.rewardedVideoUnitId
                                                           : config_.bannerUnitId;
  // The verdict is reached now but delivered after the delay, so a refusal arrives as a success
  // does, by an event in a later frame. The first failing test gives the reason. An empty unit id
  // is refused even when the configured one is empty too, so a kind with no unit configured never
  // loads.
  std::string refusal;
  if (!request.forChildren()) refusal = "request is not marked child-directed with maximum rating G";
  else if (unitId.empty() || unitId != expected) refusal = "ad unit \"" + unitId + "\" is not configured for this kind of ad";
  else if (ad->used) refusal = "an interstitial loads only once";
  else if (config_.failLoads) refusal = "no fill (offline network set to fail every load)";
  ad->loading = true;
  after(config_.loadDelay, [ad, refusal] {
    // Cleared before the event, so a failedToLoad handler can ask again at once.
    ad->loading = false;
    if (!refusal.empty()) return ad->events.failedToLoad(refusal);
    ad->loaded = true;
    ad->events.loaded();
  });
}

void OfflineAds::frame(Ticks realFrame) {
  now_ += realFrame;
  // Due entries are moved out before any runs, because a callback may call after() and grow
  // pending_. They run in the order queued, not by due time.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > now_) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (auto& p : due) p.done();  // may queue more for later frames
  tickCard();
}

bool OfflineAds::showCard(bool video, CardCalls calls) {
  if (card_) return false;
  Game& g = game_;
  auto root = node(g, std::string(kCardName), kCentre, kBackdrop);
  addTo<Image>(*root).color = kBackdropColour;
  AdCardControl& control = addTo<AdCardControl>(*root);
  control.onClose = [this] { closeCard(); };

  SceneObject& panel = root->addChild(node(g, "Panel", {}, kPanel));
  addTo<Image>(panel).sprite.path = "art/panel.svg";
  addText(panel, g, "Title", {0, -90}, "Ad", 120);
  addText(panel, g, "Note", {0, 20}, video ? "Test video" : "Test ad", 40);
  Text* countdown = video ? &addText(panel, g, "Countdown", {0, 120}, "", 64) : nullptr;

  SceneObject& close = root->addChild(node(g, "Close", kCloseAt, kCloseSize));
  addTo<Image>(close).sprite.path = "art/btn_close.svg";
  Button& button = addTo<Button>(close);
  button.onPress.push_back({&control, cardClasses().find(typeid(AdCardControl))->operation("Close"), {}});

  // The configured delay is capped, so a large value cannot hold the player longer than the limit.
  // With a delay of 0 the button shows from the start; otherwise tickCard reveals it.
  Ticks closable = now_ + secondsToTicks(std::min(config_.closeDelay, kLongestUnclosableAd));
  close.setActive(closable <= now_);

  Card c;
  c.root = &g.adoptRoot(std::move(root));
  c.close = &close;
  c.countdown = countdown;
  c.shownAt = now_;
  c.closableAt = closable;
  c.endsAt = video ? now_ + secondsToTicks(config_.videoSeconds) : 0;
  c.calls = std::move(calls);
  // Read before the card sets its own values below; endCard puts these back.
  c.timeScale = g.timeScale();
  c.masterPaused = g.masterPaused();
  if (countdown) countdown->text = countdownText(c.endsAt - now_);
  card_ = std::move(c);

  g.dontDestroyOnLoad(*card_->root);
  joinLoop(g, *card_->root);
  // The back key does what the close button does, and only once that button is showing.
  g.setModal(card_->root, [this] {
    if (card_ && card_->close->activeSelf()) closeCard();
  });
  g.setTimeScale(0);
  g.setMasterPause(true);
  return true;
}

void OfflineAds::tickCard() {
  if (!card_) return;
  Card& c = *card_;
  // Still goes through closeCard, so that time, sound and input come back and closed is reported.
  if (!c.root->alive()) return closeCard();  // someone else took it down
  // Whatever the game set while the card was up is what it gets back.
  if (game_.timeScale() != 0) {
    c.timeScale = game_.timeScale();
    game_.setTimeScale(0);
  }
  if (!game_.masterPaused()) {
    c.masterPaused = false;
    game_.setMasterPause(true);
  }
  if (now_ >= c.closableAt) c.close->setActive(true);
  if (c.countdown) {
    c.countdown->text = countdownText(c.endsAt - now_);
    // The button may appear before the video ends: if it is due at 2 seconds and the video lasts
    // 5, closing at 3 leaves finished false, which the secondary network reports as Skipped.
    // Setting the flag before the call keeps the reward to one per card.
    if (!c.finished && now_ >= c.endsAt) {
      c.finished = true;
      if (c.calls.finished) c.calls.finished();
    }
  }
  // card_ is tested again because the finished call may have ended the card, and c would then
  // refer to nothing.
  if (card_ && closesItself_ && now_ >= c.closableAt && (!c.countdown || c.finished)) closeCard();
}

void OfflineAds::closeCard() { endCard(true); }

void OfflineAds::endCard(bool report) {
  if (!card_) return;
  // The card is moved out and card_ cleared first, so a closed handler can show another card and a
  // nested call finds nothing to end.
  Card c = std::move(*card_);
  card_.reset();
  if (c.root->alive()) {
    // destroy waits for the end of the frame, so the root is switched off now to vanish at once.
    // The wait also lets a press of the close button finish, since its control lives on this root.
    c.root->setActive(false);
    game_.destroy(*c.root);
  }
  if (game_.modal() == c.root) game_.setModal(nullptr);
  game_.setTimeScale(c.timeScale);
  game_.setMasterPause(c.masterPaused);
  // Called last, with the game's state already restored, so a time scale or pause the handler sets
  // is not overwritten here.
  if (report && c.calls.closed) c.calls.closed(c.finished);
}

}  // namespace tidy
