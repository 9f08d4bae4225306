#include "autoplay/player_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "platform/components.h"

namespace tidy {

namespace {

constexpr double kPanelOpening = 0.5;  // seconds a panel is given to open before a press
constexpr double kPanelPatience = 2;   // seconds a pressed panel is given to go away
constexpr double kPanelWithoutWayOn = 3;  // a panel with only ways out is closed with the back key after this
constexpr double kWatching = 1;        // something went far or a bar filled this recently: the game is busy
constexpr double kBetweenActs = 0.25;  // a child's pause between one touch and the next
constexpr double kBetweenTries = 1;    // seconds between tries when nothing shows where to act
constexpr double kRubInVain = 1.5;     // seconds of rubbing dirt whose bar does not fill before giving up on it
constexpr double kHoldInVain = 2;     // seconds of holding a thing that fills no bar before letting go
constexpr double kSettling = 0.6;     // seconds in which the screen answers a touch itself
constexpr double kTryAgain = 2.5;     // seconds before a marker that did nothing is touched again
constexpr double kLookEvery = 0.1;    // seconds of the wall clock between two looks
constexpr double kTwinkling = 0.3;     // a star moved this recently: it twinkles, it is not a picture on a panel
constexpr float kFingerSpeed = 1400;   // canvas units per second
constexpr float kRubRadius = 8;        // the little circles a finger makes while scrubbing
constexpr float kRubTurnsPerSecond = 1.2f;
constexpr int kRubSamples = 8;         // points of a circle looked at for what it stays on
constexpr float kBrushReach = 0.36f;   // of a held brush's smaller side: the part that scrubs
constexpr float kUnderFinger = 4;      // canvas units: a thing this near the finger came with it
constexpr float kStarReach = 110;      // a star this near a thing marks that thing
constexpr float kPastArrowTip = 16;    // how far beyond its tip an arrow points
constexpr float kNearDirt = 8;        // a spot this near dirt is on it
constexpr float kTriedNear = 12;       // a spot this near one tried is the same spot

struct RunName {
  std::string_view name;
  AutoplayRun run;
  int mode;
};
constexpr std::array kRuns{RunName{"all", AutoplayRun::All, 0}, RunName{"bathroom", AutoplayRun::Bathroom, 1},
                           RunName{"kitchen", AutoplayRun::Kitchen, 2}, RunName{"room", AutoplayRun::Room, 3}};

// Buttons by their pictures. In an open panel the ones that carry the game
// on, best first; outside panels the ones that lead into the game, which
// are cues in themselves. The ways out (leave, quit, pause, shop, the sound
// switches) a child finds by chance, and the bot leaves them alone.
constexpr std::array<std::string_view, 6> kPanelOrder{"btn_next", "btn_close", "btn_no", "btn_retry",
                                                      "btn_restart", "btn_play"};
constexpr std::array<std::string_view, 6> kForward{"btn_play", "btn_next", "mode_bathroom", "mode_kitchen",
                                                   "mode_room", "level_card"};
constexpr std::array<std::string_view, 13> kLeaveAlone{
    "btn_exit", "btn_home", "btn_levels", "btn_shop", "btn_more_games", "btn_help", "btn_music_on",
    "btn_music_off", "btn_sound_on", "btn_sound_off", "btn_pause", "btn_yes", "btn_restart"};

// The game's markers, by their pictures.
constexpr std::string_view kRing = "hint_ring", kArrow = "arrow_down", kStar = "star_full", kHand = "hand_point";
// Liquid marks and foam: where a liquid landed, the dirt to scrub.
constexpr std::string_view kLiquid = "liquid_mark", kFoam = "foam";
// The game's idle hint: a small hand that shows a drag the way. The other
// half of it, the thing itself pulsing, is seen as a thing that moves.
constexpr std::string_view kIdleHand = "idle_hand";

template <size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What a picture is to the bot, worked out once per picture name: every
// look asks it of every drawn thing.
enum Sort : std::uint32_t {
  kSorted = 1u << 0,
  kRingPicture = 1u << 1,
  kArrowPicture = 1u << 2,
  kHandPicture = 1u << 3,
  kStarPicture = 1u << 4,
  kLiquidPicture = 1u << 5,  // a liquid mark or foam
  kIdleHandPicture = 1u << 6,
  kForwardPicture = 1u << 7,
  kLeaveAlonePicture = 1u << 8,
  kMarkerPicture = kRingPicture | kArrowPicture | kHandPicture | kStarPicture,
  kPointerPicture = kRingPicture | kArrowPicture | kHandPicture,  // markers that point into a panel
};
constexpr int kPanelRankShift = 16;  // bits above: the picture's place in kPanelOrder

std::uint32_t sortPicture(std::string_view picture) {
  std::uint32_t sort = kSorted;
  if (picture == kRing) sort |= kRingPicture;
  if (picture == kArrow) sort |= kArrowPicture;
  if (picture == kHand) sort |= kHandPicture;
  if (picture == kStar) sort |= kStarPicture;
  if (picture.starts_with(kLiquid) || picture == kFoam) sort |= kLiquidPicture;
  if (picture == kIdleHand) sort |= kIdleHandPicture;
  if (listed(kForward, picture)) sort |= kForwardPicture;
  if (listed(kLeaveAlone, picture)) sort |= kLeaveAlonePicture;
  const size_t rank = std::find(kPanelOrder.begin(), kPanelOrder.end(), picture) - kPanelOrder.begin();
  return sort | static_cast<std::uint32_t>(rank) << kPanelRankShift;
}

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

Vec2 onRubCircle(Vec2 centre, double turns) {
  const double angle = 2 * 3.14159265358979 * turns;
  return centre + Vec2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))} * kRubRadius;
}

// A circle of `radius` round `c` meets the drawn rect.
bool meets(Vec2 c, float radius, const Drawn& d) {
  const Vec2 local = turned(c - d.centre, -d.rotation);
  const float dx = std::max(std::abs(local.x) - d.size.x / 2, 0.0f);
  const float dy = std::max(std::abs(local.y) - d.size.y / 2, 0.0f);
  return dx * dx + dy * dy <= radius * radius;
}

void mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

}  // namespace

std::optional<AutoplayRun> autoplayRun(std::string_view name) {
  for (const RunName& r : kRuns)
    if (r.name == name) return r.run;
  return std::nullopt;
}

int autoplayMode(AutoplayRun run) {
  for (const RunName& r : kRuns)
    if (r.run == run) return r.mode;
  return 0;
}

PlayerBot::PlayerBot(Game& game, AutoplayRun run, Likes likes)
    : game_(game), screen_(game), run_(run), likes_(std::move(likes)) {}

double PlayerBot::now() const { return ticksToSeconds(game_.clock().now()); }

void PlayerBot::think(std::vector<InputEvent>& out) {
  watched_ += game_.clock().unscaledDeltaTime();
  // A child looks ten times a second, not every frame; between looks
  // a scrubbing finger goes on round its circle.
  if (game_.sceneLoads() == sceneLoads_ && lastLook_ >= 0 && watched_ - lastLook_ < kLookEvery) {
    if (gesture_ == Gesture::Hold && held_) moveFinger(onRubCircle(rubAt_, kRubTurnsPerSecond * now()), out);
    lastThink_ = now();
    return;
  }
  lastLook_ = watched_;
  screen_.look();
  ++looks_;
  if (game_.sceneLoads() != sceneLoads_) {
    // A new scene: the finger's thing is gone, and the engine let go of it.
    sceneLoads_ = game_.sceneLoads();
    sceneSince_ = watched_;
    gesture_ = Gesture::None;
    fingerDown_ = false;
    held_ = nullptr;
    triedSpots_.clear();
    panelsSeen_.clear();
    panelsPressed_.clear();
  }
  if (game_.sceneName() == "WashRoom") wasInLevel_ = true;
  cueSet_ = cueSet();
  watchGoal();
  if (!finished()) watchProgress();
  if (finished()) {
    endUncued();
    lift(out);
  } else if (gesture_ == Gesture::Probe) {
    // What the press did: a thing that came under the finger is held.
    held_ = nullptr;
    if (const Drawn* item = touchDraggable_ ? heldItem() : nullptr) held_ = item->object;
    if (held_) {
      gesture_ = Gesture::Hold;
      holdSince_ = now();
      rubAt_ = finger_;
      rubbedInVain_.clear();
      rubbing_.clear();
      lastGrowth_ = now();
      grewOnce_ = false;
      grewOn_.clear();
      lastAction_ = touchWhat_ + ", which came with the finger";
    } else {
      lift(out);
      gesture_ = Gesture::Tap;
      liftedAt_ = watched_;
    }
  } else if (gesture_ == Gesture::Hold) {
    hold(out);
  } else if (gesture_ == Gesture::Tap) {
    if (watched_ - liftedAt_ >= kBetweenActs) gesture_ = Gesture::None;  // after a child's pause
  } else if (watched_ - sceneSince_ >= kPanelOpening) {
    decide(out);  // a new scene gets a look before a touch: its objects have not all run yet
  }
  lastThink_ = now();
  lastLookAt_ = now();
}

// ---- Goal and progress -------------------------------------------------

// A bathroom or kitchen run ends at the room-complete panel: a panel in the
// level with the next-room button. The room's and the whole game's end on
// the home screen after a level: the rooms before lead to the mode screen.
void PlayerBot::watchGoal() {
  if (run_ == AutoplayRun::Room || run_ == AutoplayRun::All) {
    reached_ = reached_ || (wasInLevel_ && game_.sceneName() == "Home");
    return;
  }
  if (reached_ || game_.sceneName() != "WashRoom") return;
  for (const Drawn* panel : panels())
    for (const Drawn& d : screen_.drawn())
      if (d.button && d.picture == "btn_next" && d.object->isDescendantOf(*panel->object)) reached_ = true;
}

// The screen moved on: the scene, what is drawn, the bars, the game's own
// progress line. Loops (a bob, a pulse) do not count.
void PlayerBot::watchProgress() {
  std::uint64_t h = std::hash<std::string>()(game_.sceneName());
  mix(h, game_.modal() ? 1 : 0);
  mix(h, static_cast<std::uint64_t>(game_.progress().step));
  mix(h, std::hash<std::string>()(game_.progress().detail));
  for (const Drawn& d : screen_.drawn()) {
    mix(h, reinterpret_cast<std::uintptr_t>(d.object));
    if (d.bar) mix(h, static_cast<std::uint64_t>(std::lround(d.fill * 100)));
  }
  if (h != lastSignature_) {
    lastSignature_ = h;
    lastProgress_ = now();
    return;
  }
  if (now() - lastProgress_ >= kStuckSeconds) stuck_ = true;
}

std::string PlayerBot::where() const {
  std::string w = "scene " + game_.sceneName();
  const Game::Progress& p = game_.progress();
  if (p.step > 0 || !p.detail.empty()) w += ", step " + std::to_string(p.step) + " (" + p.detail + ")";
  return w;
}

std::string PlayerBot::report() const {
  std::string out;
  if (reached_) {
    const bool home = run_ == AutoplayRun::Room || run_ == AutoplayRun::All;
    const char* goal = home ? "the home screen after the room" : "the room-complete panel";
    out = std::string("reached ") + goal + " at " + seconds(now()) + " s of game time (" + where() + ")";
  } else {
    out = (stuck_ ? "stuck: nothing changed for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s"
                  : std::string("not there yet")) +
          " at " + seconds(now()) + " s in " + where() + "; last did " + lastAction_ + "; saw " + saw_;
  }
  for (const Uncued& u : uncued_)
    out += "\nno cue at step " + std::to_string(u.step) + " for " + seconds(u.seconds) + " s (from " +
           seconds(u.from) + " s)";
  return out;
}

std::string PlayerBot::sight() const {
  std::string out;
  char line[256];
  for (const Drawn& d : screen_.drawn()) {
    std::optional<Cue> c = cueOf(d);
    std::snprintf(line, sizeof line, "%s %s at %.0f,%.0f size %.0fx%.0f alpha %.2f%s%s%s%s\n", d.object->path().c_str(),
                  d.bar ? ("bar " + std::to_string(d.fill)).c_str() : std::string(d.picture).c_str(), d.centre.x, d.centre.y, d.size.x, d.size.y, d.opacity,
                  d.button ? (d.greyed ? " button (greyed)" : " button") : "", d.blocker ? " blocker" : "",
                  screen_.touchable(d) ? " touchable" : "", c ? (" cue " + std::string(c->kind)).c_str() : "");
    out += line;
  }
  return out;
}

// ---- Deciding ----------------------------------------------------------

void PlayerBot::decide(std::vector<InputEvent>& out) {
  if (closePanel(out)) return;
  if (game_.modal()) {
    saw_ = "a full-screen card that cannot be closed yet";
    idleSince_ = -1;
    return;
  }
  // What the markers point at: what the game just showed is what it asks for.
  std::vector<Cue>& found = found_;
  found.clear();
  for (const Cue& c : cues())
    if (c.target && !tried(c.spot)) found.push_back(c);
  // Markers touched least since they went up first, then the newest; of
  // the buttons that lead on, the last drawn (on the mode screen, the room
  // opened last).
  std::stable_sort(found.begin(), found.end(), [&](const Cue& a, const Cue& b) {
    const size_t ta = touches(a.spot), tb = touches(b.spot);
    if (ta != tb) return ta < tb;
    if (a.mark->shownSince != b.mark->shownSince) return a.mark->shownSince > b.mark->shownSince;
    return a.kind == "button" && b.kind == "button" && a.mark > b.mark;
  });
  // Among the choices offered together, the liked ones first.
  auto liking = [&](const Cue& c) {
    const Drawn* frame = screen_.find(c.target);
    for (size_t k = 0; frame && k < likes_.choices.size(); ++k)
      for (const Drawn& d : screen_.drawn())
        if (d.picture == likes_.choices[k] && distance(d.centre, frame->centre) < 4) return k;
    return likes_.choices.size();
  };
  std::stable_sort(found.begin(), found.end(), [&](const Cue& a, const Cue& b) { return liking(a) < liking(b); });
  if (!found.empty()) {
    const Cue& c = found.front();
    const Drawn* t = screen_.find(c.target);
    touch(c.spot, std::string(c.kind),
          "touched " + std::string(t && !t->picture.empty() ? t->picture : c.target->name()) + " the " +
              std::string(c.kind) + " showed",
          out);
    return;
  }

  // Nothing to go by: a child watches while the game is busy, then waits a
  // little, then tries what answers a touch.
  if (screen_.busy(kWatching)) {
    saw_ = "the game busy (something going far, a bar filling, things appearing)";
    if (openUncued_) endUncued();  // something it tried set the game going
    idleSince_ = -1;
    return;
  }
  if (idleSince_ < 0) {
    idleSince_ = now();
    idleStep_ = step();
  }

  saw_ = "nothing that shows where to act";
  if (now() - idleSince_ < kPatience) return;
  // The child's patience ran out: a moment without a cue, kept from now
  // and as long as it lasts.
  if (!openUncued_) {
    uncued_.push_back({idleStep_, idleSince_, 0});
    openUncued_ = true;
  }
  uncued_.back().seconds = now() - idleSince_;
  if (lastTry_ >= 0 && now() - lastTry_ < kBetweenTries) return;
  // What moves by itself (the idle hint's pulse, its hand) is tried first,
  // then buttons, then anything else that answers.
  const Drawn* best = nullptr;
  int bestRank = 99;
  for (const Drawn& d : screen_.drawn()) {
    const std::uint32_t sort = sortOf(d);
    if (d.bar || d.blocker || (d.button && (d.greyed || (sort & kLeaveAlonePicture)))) continue;
    const bool idleHand = sort & kIdleHandPicture;
    Vec2 spot = d.centre;
    if (idleHand) spot = d.centre - d.size * 0.4f;
    if (tried(spot)) continue;
    SceneObject* target = screen_.answers(spot);
    if (!target || (target != d.object && !idleHand && !d.object->isDescendantOf(*target))) continue;
    const bool moves = d.movedAt >= 0 && now() - d.movedAt < kTwinkling;
    const int rank = idleHand ? 0 : moves ? 1 : d.button ? 2 : 3;
    if (rank < bestRank) {
      best = &d;
      bestRank = rank;
    }
  }
  if (!best) {
    saw_ = "nothing that shows where to act, and nothing untried that answers a touch";
    return;
  }
  lastTry_ = now();
  const Vec2 spot = (sortOf(*best) & kIdleHandPicture) ? best->centre - best->size * 0.4f : best->centre;
  touch(spot, bestRank <= 1 ? "idle hint" : "none",
        "tried " + std::string(best->picture.empty() ? best->object->name() : best->picture), out);
}

// A button of an open panel or a full-screen card, the one that carries the
// game on first; the back key for a panel that offers only ways out.
bool PlayerBot::closePanel(std::vector<InputEvent>& out) {
  std::erase_if(panelsPressed_, [&](const auto& p) { return !screen_.find(p.first); });
  std::erase_if(panelsSeen_, [&](const auto& p) { return !screen_.find(p.first) && p.first != game_.modal(); });
  std::vector<const SceneObject*> roots;
  if (SceneObject* m = game_.modal()) roots.push_back(m);
  else
    for (const Drawn* p : panels()) roots.push_back(p->object);
  if (roots.empty()) return false;
  endUncued();
  for (const SceneObject* root : roots) {
    // Timed by the clock on the wall: a full-screen card stops game time.
    const double shownFor = watched_ - panelsSeen_.try_emplace(root, watched_).first->second;
    auto pressed = panelsPressed_.find(root);
    if (shownFor < kPanelOpening || (pressed != panelsPressed_.end() && watched_ - pressed->second < kPanelPatience)) {
      saw_ = "a panel opening or going";
      return true;
    }
    const Drawn* best = nullptr;
    size_t bestRank = kPanelOrder.size();
    for (const Drawn& d : screen_.drawn()) {
      if (!d.button || d.greyed || !d.object->isDescendantOf(*root) || !screen_.touchable(d)) continue;
      const size_t rank = sortOf(d) >> kPanelRankShift;
      if (rank < bestRank) {
        best = &d;
        bestRank = rank;
      }
    }
    if (best) {
      panelsPressed_[root] = watched_;
      touch(best->centre, "panel button", "pressed " + std::string(best->picture) + " on " + root->name(), out);
      return true;
    }
    if (!game_.modal() && shownFor >= kPanelWithoutWayOn) {
      panelsPressed_[root] = watched_;
      out.push_back({InputEvent::Kind::Back, {}});
      acts_.push_back({now(), step(), "panel button", "the back key on " + root->name()});
      lastAction_ = acts_.back().what;
      return true;
    }
  }
  saw_ = "a panel with no way on yet";
  return true;
}

// The finger is down on a thing that came with it: rubbed over the dirt
// whose bars are not full yet, in little circles, until they are full or
// fill no more; let go when there is none, or, for a thing that has filled
// no bar, when new markers show targets to tap instead.
void PlayerBot::hold(std::vector<InputEvent>& out) {
  const Drawn* item = screen_.find(held_);
  if (!item) return letGo("it went from under the finger", out);
  // A brush at work keeps on; anything else is put down for what showed.
  if (!grewOnce_)
    for (const Cue& c : cues())
      if (c.target && c.target != held_ && c.mark->shownSince >= holdSince_ && !tried(c.spot)) {
        lastAction_ = "let go of " + std::string(item->picture) + " for the " + std::string(c.kind) + " that showed";
        return lift(out);
      }

  // The lists below are kept between looks for their memory.
  std::vector<Dirt>& all = holdDirt_;
  all.clear();
  for (const Dirt& d : dirt())
    if (!rubbedInVain_.count(d.picture->object)) all.push_back(d);
  if (all.empty()) return letGo("no dirt left to rub", out);
  // Cued dirt: an arrow or a hand pointing at it, a ring round it, the
  // liquid poured on it.
  std::vector<const SceneObject*>& cued = cued_;
  cued.clear();
  auto cue = [&](const SceneObject* o) {
    if (std::find(cued.begin(), cued.end(), o) == cued.end()) cued.push_back(o);
  };
  auto isCued = [&](const SceneObject* o) { return std::find(cued.begin(), cued.end(), o) != cued.end(); };
  for (const Cue& c : cues()) {
    if (c.target) continue;
    if (const Dirt* d = dirtAt(all, c.spot)) cue(d->picture->object);
    if (c.kind == "ring" || c.kind == "liquid")
      for (const Dirt& d : all)
        if (c.mark->contains(d.picture->centre)) cue(d.picture->object);
  }

  // Where to rub: the spot where the circles stay on the most dirt at once,
  // the nearest such spot to where it rubs now.
  const float reach = kBrushReach * std::min(item->size.x, item->size.y);
  std::vector<Vec2>& spots = spots_;
  spots.assign(1, rubAt_);
  for (size_t a = 0; a < all.size(); ++a) {
    const Vec2 pa = all[a].picture->centre;
    spots.push_back(pa);
    for (size_t b = a + 1; b < all.size(); ++b) {
      const Vec2 pb = all[b].picture->centre;
      for (float f : {0.25f, 0.5f, 0.75f}) spots.push_back(pa + (pb - pa) * f);
      for (size_t c = b + 1; c < all.size(); ++c) spots.push_back((pa + pb + all[c].picture->centre) * (1.0f / 3));
    }
  }
  // Dirt whose bar is filling or that something points at counts first: it
  // is surely this step's. Then dirt that looks like dirt this hold has
  // cleaned: it may be.
  auto sureness = [&](const Dirt& d) {
    if (d.bar->fill > 0 || isCued(d.picture->object)) return 2;
    return grewOn_.count(d.picture->pictureId) ? 1 : 0;
  };
  // Worked out once for every spot: each patch's sureness and turn.
  std::vector<int>& sure = sure_;
  std::vector<float>& cosOf = cosOf_;
  std::vector<float>& sinOf = sinOf_;
  sure.resize(all.size());
  cosOf.resize(all.size());
  sinOf.resize(all.size());
  for (size_t k = 0; k < all.size(); ++k) {
    sure[k] = sureness(all[k]);
    const float a = -all[k].picture->rotation * 3.14159265f / 180.0f;
    cosOf[k] = std::cos(a);
    sinOf[k] = std::sin(a);
  }
  std::array<Vec2, kRubSamples> circle;
  for (int k = 0; k < kRubSamples; ++k) circle[k] = onRubCircle({}, static_cast<double>(k) / kRubSamples);
  auto covers = [&](Vec2 spot, std::vector<size_t>& under) {
    under.clear();
    for (size_t k = 0; k < all.size(); ++k) {
      const Drawn& d = *all[k].picture;
      // How far the circle's middle is from the patch: far off or well
      // inside, every point of the circle says the same; only near the
      // edge is each point looked at.
      const Vec2 v = spot - d.centre;
      const float dx = std::max(std::abs(v.x * cosOf[k] - v.y * sinOf[k]) - d.size.x / 2, 0.0f);
      const float dy = std::max(std::abs(v.x * sinOf[k] + v.y * cosOf[k]) - d.size.y / 2, 0.0f);
      const float middle = std::sqrt(dx * dx + dy * dy);
      constexpr float kSlack = 0.05f;
      if (middle > reach + kRubRadius + kSlack) continue;
      bool stays = middle + kRubRadius + kSlack <= reach;
      if (!stays) {
        stays = true;
        for (int j = 0; j < kRubSamples && stays; ++j) stays = meets(spot + circle[j], reach, d);
      }
      if (stays) under.push_back(k);
    }
  };
  // Then the spot that covers the most of it (every patch under the brush
  // fills at once), the one most on their middle (a brush's edge may not
  // scrub), the nearest.
  auto rank = [&](Vec2 spot, const std::vector<size_t>& under) {
    int surest = 0, count = 0;
    float off = 0;
    for (size_t k : under) surest = std::max(surest, sure[k]);
    for (size_t k : under)
      if (sure[k] == surest) {
        ++count;
        off = std::max(off, distance(spot, all[k].picture->centre));
      }
    return std::tuple(-surest, -count, static_cast<int>(off / kNearDirt), -static_cast<int>(under.size()),
                      distance(spot, rubAt_));
  };
  std::vector<size_t>& bestUnder = bestUnder_;
  std::vector<size_t>& under = under_;
  bestUnder.clear();
  Vec2 bestSpot = rubAt_;
  for (Vec2 spot : spots) {
    covers(spot, under);
    if (under.empty()) continue;
    if (bestUnder.empty() || rank(spot, under) < rank(bestSpot, bestUnder)) {
      std::swap(bestUnder, under);
      bestSpot = spot;
    }
  }
  if (bestUnder.empty()) return letGo("no spot where it stays on dirt", out);
  rubAt_ = bestSpot;

  // The bars tell whether the rubbing does anything.
  const bool there = distance(finger_, rubAt_) <= kRubRadius + 2;
  std::string& what = rubbed_;
  what = "rubbed";
  for (size_t k : bestUnder) {
    const Dirt* d = &all[k];
    what += ' ';
    what += d->picture->picture;
    if (!there) continue;
    auto [it, fresh] = rubbing_.try_emplace(d->picture->object, d->bar->fill, now());
    if (!fresh && d->bar->fill > it->second.first + 1e-4f) {
      it->second = {d->bar->fill, now()};
      lastGrowth_ = now();
      grewOnce_ = true;
      grewOn_.insert(d->picture->pictureId);
    }
    if (now() - it->second.second >= kRubInVain) rubbedInVain_.insert(d->picture->object);
  }
  // A thing that fills no bar at all is not for scrubbing.
  if (!grewOnce_ && now() - lastGrowth_ >= kHoldInVain) {
    lastAction_ = "let go of " + std::string(item->picture) + ": rubbing it filled no bar";
    return lift(out);
  }
  what += " with ";
  what += item->picture;
  if (what != lastAction_) {
    acts_.push_back({now(), step(), cued.empty() ? "bar" : "marker on dirt", what});
    lastAction_ = what;
  }
  saw_ = "dirt with bars not full";
  moveFinger(onRubCircle(rubAt_, kRubTurnsPerSecond * now()), out);
}

void PlayerBot::letGo(const std::string& why, std::vector<InputEvent>& out) {
  lastAction_ = "let go of what it held: " + why;
  lift(out);
}

void PlayerBot::moveFinger(Vec2 goal, std::vector<InputEvent>& out) {
  const double dt = lastThink_ < 0 ? 0 : now() - lastThink_;
  const float step = kFingerSpeed * static_cast<float>(dt);
  const Vec2 to = goal - finger_;
  const float d = to.length();
  const Vec2 next = d <= step ? goal : finger_ + to * (step / d);
  if (next == finger_) return;
  finger_ = next;
  out.push_back({InputEvent::Kind::PointerMove, finger_});
}

// A press; the next look tells whether it took something or was a tap.
void PlayerBot::touch(Vec2 at, const std::string& cue, const std::string& what, std::vector<InputEvent>& out) {
  if (cue != "none" && cue != "idle hint") endUncued();
  finger_ = at;
  touchDraggable_ = screen_.answers(at, true) != nullptr;
  out.push_back({InputEvent::Kind::PointerDown, finger_});
  fingerDown_ = true;
  gesture_ = Gesture::Probe;
  triedSpots_.push_back({at, cueSet_, now()});
  touchCue_ = cue;
  touchWhat_ = what;
  lastAction_ = what;
  acts_.push_back({now(), step(), cue, what});
}

void PlayerBot::lift(std::vector<InputEvent>& out) {
  if (fingerDown_) out.push_back({InputEvent::Kind::PointerUp, finger_});
  fingerDown_ = false;
  gesture_ = Gesture::None;
  held_ = nullptr;
}

// A stretch without a cue ends, at a cue or at the end of the run.
void PlayerBot::endUncued() {
  if (openUncued_) uncued_.back().seconds = now() - idleSince_;
  openUncued_ = false;
  idleSince_ = -1;
  lastTry_ = -1;
}

// ---- What is drawn -----------------------------------------------------

// Every marker on screen and what it points at, found once a look for what
// the finger holds.
const std::vector<PlayerBot::Cue>& PlayerBot::cues() const {
  if (cuesLook_ == looks_ && cuesHeld_ == held_) return cues_;
  cuesLook_ = looks_;
  cuesHeld_ = held_;
  cues_.clear();
  for (const Drawn& d : screen_.drawn())
    if (std::optional<Cue> c = cueOf(d)) cues_.push_back(*c);
  return cues_;
}

std::optional<PlayerBot::Cue> PlayerBot::cueOf(const Drawn& d) const {
  if (held_ && (d.object == held_ || d.object->isDescendantOf(*held_))) return std::nullopt;
  Cue c;
  c.mark = &d;
  const std::uint32_t sort = sortOf(d);
  if (sort & kRingPicture) {
    c.kind = "ring";
    c.spot = d.centre;
  } else if (sort & kArrowPicture) {
    const Vec2 way = turned({0, 1}, d.rotation);
    c.kind = "arrow";
    c.spot = d.centre + way * (d.size.y / 2 + kPastArrowTip);
  } else if (sort & kHandPicture) {
    c.kind = "hand";
    c.spot = d.centre - d.size * 0.5f;  // its fingertip, top left
  } else if ((sort & kStarPicture) && d.movedAt >= 0 && screen_.now() - d.movedAt < kTwinkling) {
    // A twinkling star sits at the corner of what it marks.
    c.kind = "star";
    const Drawn* near = nullptr;
    for (const Drawn& o : screen_.drawn()) {
      // A neighbour touched in vain is not what it marks.
      if (&o == &d || o.bar || o.blocker || (sortOf(o) & kStarPicture) || distance(o.centre, d.centre) > kStarReach ||
          tried(o.centre))
        continue;
      // What it marks answers a touch, itself or by what holds its picture.
      SceneObject* answer = screen_.answers(o.centre);
      if (!answer || (answer != o.object && !o.object->isDescendantOf(*answer))) continue;
      if (!near || distance(o.centre, d.centre) < distance(near->centre, d.centre)) near = &o;
    }
    if (!near) return std::nullopt;
    c.spot = near->centre;
  } else if (sort & kLiquidPicture) {
    c.kind = "liquid";  // poured where dirt is to be scrubbed
    c.spot = d.centre;
  } else if (!d.picture.empty() && !d.button && d.movedAt >= 0 && screen_.now() - d.movedAt < kTwinkling &&
             !(d.travelledAt >= 0 && screen_.now() - d.travelledAt < kWatching)) {
    // A picture that bobs on what holds it, or wiggles where it lies and
    // answers a touch itself: an offer to take.
    const bool bobs = d.placedAt >= 0 && screen_.now() - d.placedAt < kTwinkling;
    SceneObject* holder = screen_.answers(d.centre);
    if (!holder || (holder == d.object ? bobs : !d.object->isDescendantOf(*holder))) return std::nullopt;
    c.kind = bobs ? "bob" : "wiggle";
    c.spot = d.centre;
    c.target = holder;
    return c;
  } else if (d.button && !d.greyed && (sort & kForwardPicture) && !inPanel(*d.object)) {
    c.kind = "button";
    c.spot = d.centre;
  } else {
    return std::nullopt;
  }
  // A marker that takes the touch itself (a target's ring, the arrow on it)
  // is for a tap, even over dirt.
  SceneObject* own = screen_.answers(c.spot);
  if (own && (own == d.object || d.object->isDescendantOf(*own))) {
    c.target = own;
    return c;
  }
  const std::vector<Dirt>& all = dirt();
  if (c.kind == "liquid") {
    if (std::any_of(all.begin(), all.end(), [&](const Dirt& x) { return d.contains(x.picture->centre); })) return c;
    return std::nullopt;
  }
  // A marker points at the smallest thing under it: dirt to scrub, or what
  // answers a touch there.
  c.target = own ? own : screen_.answers(c.spot, true);
  if (c.target && c.target->get<TouchBlocker>()) c.target = nullptr;
  if (const Dirt* under = dirtAt(all, c.spot)) {
    const Vec2 dirtSize = under->picture->size;
    const Vec2 targetSize = c.target ? c.target->size() * c.target->worldScale() : Vec2{};
    if (!c.target || targetSize.x * targetSize.y >= dirtSize.x * dirtSize.y) c.target = nullptr;
    return c;  // dirt: for a brush, not a tap
  }
  if (!c.target) return std::nullopt;
  return c;
}

// Dirt as drawn: a picture with a small bar just under it that is not full.
const std::vector<PlayerBot::Dirt>& PlayerBot::dirt() const {
  // Looked for once a look: every marker asks what lies under it.
  if (dirtLook_ == looks_) return dirt_;
  dirtLook_ = looks_;
  std::vector<Dirt>& out = dirt_;
  out.clear();
  const std::vector<Drawn>& all = screen_.drawn();
  for (size_t b = 0; b < all.size(); ++b) {
    const Drawn& bar = all[b];
    if (!bar.bar || bar.size.x > 200 || bar.fill >= 0.999f) continue;
    const float barTop = bar.centre.y - bar.size.y / 2;
    for (size_t k = b; k-- > 0;) {
      const Drawn& p = all[k];
      if (p.bar || p.button || p.picture.empty()) continue;
      const float bottom = p.centre.y + p.size.y / 2;
      if (std::abs(p.centre.x - bar.centre.x) < 10 && bottom <= barTop + 6 && bottom >= barTop - 24) {
        out.push_back({&p, &bar});
        break;
      }
    }
  }
  return out;
}

const PlayerBot::Dirt* PlayerBot::dirtAt(const std::vector<Dirt>& all, Vec2 p) const {
  const Dirt* best = nullptr;
  for (const Dirt& d : all)
    if (meets(p, kNearDirt, *d.picture))
      if (!best || distance(d.picture->centre, p) < distance(best->picture->centre, p)) best = &d;
  return best;
}

// Backdrops that swallow touches: open panels and overlays. One with a
// ring, an arrow or a hand in it is a place to play (a zoomed view), not a
// panel to close.
const std::vector<const Drawn*>& PlayerBot::panels() const {
  // Found once a look: every button that leads on asks whether it is in one.
  if (panelsLook_ == looks_) return panels_;
  panelsLook_ = looks_;
  std::vector<const Drawn*>& out = panels_;
  out.clear();
  for (const Drawn& d : screen_.drawn()) {
    if (!d.blocker) continue;
    const bool pointsIn = std::any_of(screen_.drawn().begin(), screen_.drawn().end(), [&](const Drawn& m) {
      return (sortOf(m) & kPointerPicture) && m.object->isDescendantOf(*d.object);
    });
    if (!pointsIn) out.push_back(&d);
  }
  return out;
}

bool PlayerBot::inPanel(const SceneObject& o) const {
  for (const Drawn* p : panels())
    if (o.isDescendantOf(*p->object)) return true;
  return false;
}

// The thing that came with the finger on the last press: it appeared or
// moved there as the press landed.
const Drawn* PlayerBot::heldItem() const {
  const double since = lastLookAt_;
  for (const Drawn& d : screen_.drawn()) {
    if (d.bar || d.blocker || d.button || (sortOf(d) & kMarkerPicture) || distance(d.centre, finger_) > kUnderFinger)
      continue;
    if (d.shownSince > since || d.placedAt > since) return &d;
  }
  return nullptr;
}

// A spot touched while the same markers were up did what it could: it is
// tried again once the game shows something new or does something, or, as a
// child taps a marker that is still there, after a while.
bool PlayerBot::tried(Vec2 spot) const {
  return std::any_of(triedSpots_.begin(), triedSpots_.end(), [&](const Tried& t) {
    return t.cueSet == cueSet_ && screen_.lastHappening() <= t.time + kSettling && now() - t.time < kTryAgain &&
           distance(t.spot, spot) < kTriedNear;
  });
}

size_t PlayerBot::touches(Vec2 spot) const {
  return std::count_if(triedSpots_.begin(), triedSpots_.end(),
                       [&](const Tried& t) { return t.cueSet == cueSet_ && distance(t.spot, spot) < kTriedNear; });
}

// Which markers and panels are up.
std::uint64_t PlayerBot::cueSet() const {
  std::uint64_t h = sceneLoads_;
  for (const Drawn& d : screen_.drawn())
    if (d.blocker || (sortOf(d) & (kMarkerPicture | kForwardPicture)))
      mix(h, reinterpret_cast<std::uintptr_t>(d.object));
  return h;
}

}  // namespace tidy

namespace tidy {

std::uint32_t PlayerBot::firstSortOf(const Drawn& d) const {
  if (d.pictureId >= sorts_.size()) sorts_.resize(d.pictureId + 1, 0);
  return sorts_[d.pictureId] = sortPicture(d.picture);
}

}  // namespace tidy
