#include "autoplay/player_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/travel2.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "game/shell/pause.h"
#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/cleaning/scrubbing.h"
#include "game/waste/decorations.h"
#include "game/waste/dustbin.h"
#include "game/waste/waste.h"

namespace tidy {

namespace {

constexpr double kPatience = 4;       // seconds with only an unhinted tool before taking it anyway
constexpr double kWatchLimit = 10;    // seconds a child watches the guide or the clock before acting anyway
constexpr double kPanelOpening = 0.4;  // seconds a panel is given to open before a press
constexpr double kPanelPatience = 2;   // seconds a pressed panel is given to go away
constexpr float kFingerSpeed = 1400;  // canvas units per second
constexpr float kRubRadius = 14;      // the little circles a finger makes while scrubbing
constexpr float kRubTurnsPerSecond = 1.2f;
constexpr int kRubSamples = 8;        // points of a circle looked at for what it stays on
constexpr float kHintReach = 90;      // a hint this far beyond a tool's edge is about that tool
constexpr float kArrived = 6;

struct RunName {
  std::string_view name;
  AutoplayRun run;
  int mode;
};
constexpr std::array kRuns{RunName{"all", AutoplayRun::All, 0}, RunName{"bathroom", AutoplayRun::Bathroom, 1},
                           RunName{"kitchen", AutoplayRun::Kitchen, 2}, RunName{"room", AutoplayRun::Room, 3}};

// What a button does, by the operation it calls. In an open panel the
// buttons that carry the game on come first, in this order; elsewhere the
// ones that lead into the game. Buttons that leave, quit, pause or flip a
// switch a child would find by chance, and the bot leaves them alone.
constexpr std::array<std::string_view, 9> kPanelOrder{"CancelHelpPanel", "HelpPageClose", "ShopPanelExit", "No",
                                                      "ModePage", "Retry", "RetryForFail", "OnPause", "Close"};
constexpr std::array<std::string_view, 4> kForward{"Play", "ModeSelecting", "ModePage", "ButtonClick"};
constexpr std::array<std::string_view, 17> kLeaveAlone{
    "Exit", "ExitPanel", "QuitHomePage", "Home", "Mode", "LevelPage", "Restart", "MoreGames", "OnPause",
    "PauseWindow", "ShopPanel", "HelpPanel", "Musicc", "Soundd", "Sound_Check", "TurnSound", "ForTesting"};

template <size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string_view operationOf(const Button& b) {
  for (const Binding& binding : b.onPress)
    if (binding.operation) return binding.operation->name;
  return {};
}

bool shown(const SceneObject* o) { return o && o->alive() && o->activeInHierarchy(); }

// Something of it is drawn: a picture on it or on a shown child.
bool visible(const SceneObject& o) {
  if (!shown(&o) || o.alpha() <= 0) return false;
  if (const Image* img = o.get<Image>(); img && !img->sprite.empty() && img->color.a > 0) return true;
  for (const auto& c : o.children())
    if (visible(*c)) return true;
  return false;
}

// One of its handles answers at this step: a caddy holds one per step.
bool armedAt(const SceneObject& o, int step) {
  return std::any_of(o.behaviours().begin(), o.behaviours().end(), [&](const auto& b) {
    const auto* h = dynamic_cast<const DragHandler*>(b.get());
    return h && h->showSolutionIndex == step;
  });
}

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

// The point of a rubbing circle round `centre`, `turns` of the way round.
Vec2 onRubCircle(Vec2 centre, double turns) {
  const double angle = 2 * 3.14159265358979 * turns;
  return centre + Vec2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))} * kRubRadius;
}

void mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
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

PlayerBot::PlayerBot(Game& game, AutoplayRun run, Likes likes) : game_(game), run_(run), likes_(std::move(likes)) {}

void PlayerBot::think(std::vector<InputEvent>& out) {
  watched_ += game_.clock().unscaledDeltaTime();
  const bool newScreen = look();
  observe();
  if (!reached_ && !stuck_ && goalReached()) reached_ = true;
  if (!reached_ && !stuck_) watchProgress();
  if (finished()) {
    lift(out);
    lastThink_ = now();
    return;
  }
  if (gesture_ == Gesture::Tap) {
    out.push_back({InputEvent::Kind::PointerUp, finger_});
    fingerDown_ = false;
    gesture_ = Gesture::None;
  } else if (gesture_ == Gesture::Hold) {
    hold(out);
  } else if (!newScreen) {
    decide(out);
  }
  lastThink_ = now();
}

std::string PlayerBot::report() const {
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", now());
  std::string where = "scene " + game_.sceneName();
  if (level_) {
    where += ", mode " + std::to_string(mode()) + ", step " + std::to_string(level_->solutionsIndex) + " (count " +
             std::to_string(level_->count) + ", liquid presses " + std::to_string(level_->countForLiquid) + ")";
  }
  if (reached_) {
    const bool home = run_ == AutoplayRun::Room || run_ == AutoplayRun::All;
    const char* goal = home ? "the home screen after the room" : "the room-complete panel";
    return std::string("reached ") + goal + " at " + when + " s of game time (" + where + ")";
  }
  std::string state = stuck_ ? "stuck: nothing changed for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s"
                             : "not there yet";
  return state + " at " + when + " s in " + where + "; last did " + lastAction_ + "; saw " + saw_;
}

// ---- Looking -----------------------------------------------------------------

// One look at the screen per frame: what is shown, and on a new scene its
// level and guide. A new screen (a scene load, a card) gets a look before a
// touch, since its objects have not run yet.
bool PlayerBot::look() {
  std::vector<const SceneObject*> roots;
  for (const auto& r : game_.roots()) roots.push_back(r.get());
  const bool newScene = game_.sceneLoads() != sceneLoads_;
  const bool newScreen = newScene || roots != roots_;
  roots_ = std::move(roots);
  if (newScene) {
    sceneLoads_ = game_.sceneLoads();
    level_ = game_.instance<UseCleaningItems>();
    guide_ = game_.instance<travel2>();
  }
  shown_.clear();
  const std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    shown_.push_back(&o);
    for (const auto& c : o.children()) collect(*c);
  };
  for (const auto& r : game_.roots()) collect(*r);
  return newScreen;
}

void PlayerBot::observe() {
  if (!level_) return;
  for (SceneObject* o : shown_)
    if (o->get<DownLiquid>() && visible(*o)) targetsSeen_.insert(o);
  if (mode() == 3) wasInRoomLevel_ = true;
  if (steps_.empty() || steps_.back().step != level_->solutionsIndex) {
    steps_.push_back({now(), level_->solutionsIndex});
    fruitless_.clear();
    targetsSeen_.clear();
  }
}

// A bathroom or kitchen run ends at its room-complete panel; the room's
// and the whole game's at the home screen the room's end leads to.
bool PlayerBot::goalReached() const {
  switch (run_) {
    case AutoplayRun::Bathroom:
      return level_ && mode() == 1 && shown(level_->bathRoomComplete);
    case AutoplayRun::Kitchen:
      return level_ && mode() == 2 && shown(level_->bathRoomComplete);
    case AutoplayRun::All:
    case AutoplayRun::Room:
      return wasInRoomLevel_ && game_.sceneName() == "Home";
  }
  return false;
}

void PlayerBot::watchProgress() {
  const std::uint64_t s = signature();
  if (s != lastSignature_) {
    lastSignature_ = s;
    lastProgress_ = now();
    tried_.clear();  // a new situation: every button may do something new
    return;
  }
  if (now() - lastProgress_ >= kStuckSeconds) stuck_ = true;
}

// What counts as the game moving on: the scene, the step and its counters,
// the bars, the guide's phase, the panels and what is shown.
std::uint64_t PlayerBot::signature() const {
  std::uint64_t h = std::hash<std::string>()(game_.sceneName());
  mix(h, game_.modal() ? 1 : 0);
  if (level_) {
    const UseCleaningItems& c = *level_;
    for (int v : {c.solutionsIndex, c.count, c.countForLiquid, c.countForDecoration, c.selectAnyOneCounter,
                  c.isActive ? 1 : 0, c.isSelect ? 1 : 0, c.isWaste ? 1 : 0})
      mix(h, static_cast<std::uint64_t>(v));
    for (SceneObject* s : c.brushCleanerItems)
      if (auto* glass = s ? s->get<Health4Glass>() : nullptr; glass && glass->bar)
        mix(h, static_cast<std::uint64_t>(std::lround(glass->bar->value * 100)));
    if (guide_)
      for (int v : {guide_->Inde, guide_->index, guide_->walking ? 1 : 0}) mix(h, static_cast<std::uint64_t>(v));
  }
  mix(h, shown_.size());
  return h;
}

// ---- Deciding ----------------------------------------------------------------

void PlayerBot::decide(std::vector<InputEvent>& out) {
  std::erase_if(panelsPressed_, [](const auto& p) { return !shown(p.first); });
  const SceneObject* panel = nullptr;
  if (SceneObject* b = panelButton(&panel)) {
    panelsPressed_[panel] = watched_;
    tap(*b, out, "pressed " + b->path());
    return;
  }
  if (game_.modal()) {
    saw_ = "a full-screen card that cannot be closed yet";
    return;
  }
  if (level_) {
    if (SceneObject* bin = dustbinToFill()) {
      tap(*bin, out, "threw the piece into " + bin->path());
      return;
    }
    if (SceneObject* target = readyTarget()) {
      tap(*target, out, "tapped the liquid target " + target->path());
      return;
    }
    if (SceneObject* tool = armedTool(true)) {
      press(*tool, out);
      return;
    }
    if (SceneObject* tool = armedTool(false)) {
      if (watching() || idleSince_ < 0) idleSince_ = now();
      if (now() - idleSince_ >= kPatience) {
        press(*tool, out);
        return;
      }
      saw_ = "the tool " + tool->path() + " armed without a hint; waiting for one";
      return;
    }
    idleSince_ = -1;
    if (SceneObject* d = decorationToPick()) {
      tap(*d, out, "picked the decoration " + d->path());
      return;
    }
    if (SceneObject* w = wasteToPick()) {
      tap(*w, out, "picked up " + w->path());
      return;
    }
    if (SceneObject* c = choiceToTake()) {
      tap(*c, out, "chose " + c->path());
      return;
    }
  }
  if (SceneObject* b = untriedButton()) {
    tried_.insert(b->path());
    tap(*b, out, "tried " + b->path());
    return;
  }
  saw_ = "no open panel, no armed tool, no dirty surface, no liquid target, nothing to pick and no untried button";
  if (level_ && busy()) saw_ = "the guide walking in or the clock going round";
}

// The finger is down on a tool: the item follows it over the dirty surfaces
// in little circles until they are clean, or to the liquid target it is for.
void PlayerBot::hold(std::vector<InputEvent>& out) {
  SceneObject* item = heldItem();
  if (!level_ || !item || level_->solutionsIndex != holdStep_) return lift(out);
  const double dt = lastThink_ < 0 ? 0 : now() - lastThink_;
  Vec2 goal = finger_;
  bool release = false;
  if (item->get<Brush>()) {
    const OverlapArea* area = item->get<OverlapArea>();
    std::vector<SceneObject*> dirty = dirtySurfaces();
    if (!area || dirty.empty()) return lift(out);
    const std::vector<SceneObject*> covered = rubSpot(*area, dirty);
    if (covered.empty()) return lift(out);
    goal = onRubCircle(rubAt_, kRubTurnsPerSecond * now());
    saw_ = "scrubbing";
    for (const SceneObject* c : covered) saw_ += " " + c->path();
    saw_ += " with " + item->path();
  } else {
    // A bottle or spray is carried to the first target that will take it.
    SceneObject* target = nullptr;
    for (SceneObject* o : shown_)
      if (auto* d = o->get<DownLiquid>(); !target && d && d->isActive && visible(*o)) target = o;
    if (!target) {
      fruitless_.insert(heldTool_);  // it pours on nothing here: put it down and look elsewhere
      return lift(out);
    }
    goal = target->position();
    release = distance(finger_, goal) <= kArrived;
    saw_ = "carrying " + item->path() + " to " + target->path();
  }
  const float reach = kFingerSpeed * static_cast<float>(dt);
  const Vec2 to = goal - finger_;
  const float d = to.length();
  Vec2 next = d <= reach ? goal : finger_ + to * (reach / d);
  if (!(next == finger_)) {
    finger_ = next;
    out.push_back({InputEvent::Kind::PointerMove, finger_});
  }
  if (release) lift(out);
}

// Anything tapped may open something a tool put down before can now serve.
void PlayerBot::tap(SceneObject& target, std::vector<InputEvent>& out, const std::string& what) {
  fruitless_.clear();
  finger_ = target.position();
  out.push_back({InputEvent::Kind::PointerDown, finger_});
  fingerDown_ = true;
  gesture_ = Gesture::Tap;
  lastAction_ = what;
}

void PlayerBot::press(SceneObject& tool, std::vector<InputEvent>& out) {
  finger_ = tool.position();
  out.push_back({InputEvent::Kind::PointerDown, finger_});
  fingerDown_ = true;
  gesture_ = Gesture::Hold;
  holdStep_ = level_->solutionsIndex;
  heldTool_ = tool.path();
  rubAt_ = finger_;
  idleSince_ = -1;
  lastAction_ = "took the tool " + tool.path() + " at step " + std::to_string(holdStep_);
}

void PlayerBot::lift(std::vector<InputEvent>& out) {
  if (fingerDown_) out.push_back({InputEvent::Kind::PointerUp, finger_});
  fingerDown_ = false;
  gesture_ = Gesture::None;
}

// ---- What is on screen ---------------------------------------------------

// A button of an open panel (or of a full-screen card), the one that carries
// the game on first.
SceneObject* PlayerBot::panelButton(const SceneObject** panel) {
  std::vector<SceneObject*> roots;
  if (SceneObject* m = game_.modal()) roots.push_back(m);
  else
    for (SceneObject* o : shown_)
      if (o->get<TouchBlocker>()) roots.push_back(o);
  std::erase_if(panelsSeen_, [](const auto& p) { return !shown(p.first); });
  for (SceneObject* root : roots) panelsSeen_.try_emplace(root, watched_);
  std::erase_if(roots, [&](SceneObject* root) {
    if (watched_ - panelsSeen_[root] < kPanelOpening) return true;
    auto it = panelsPressed_.find(root);
    return it != panelsPressed_.end() && watched_ - it->second < kPanelPatience;
  });
  SceneObject* best = nullptr;
  size_t bestRank = kPanelOrder.size() + 1;
  for (SceneObject* root : roots)
    for (SceneObject* o : shown_) {
      const Button* b = o->get<Button>();
      if (!b || !b->interactable || !o->isDescendantOf(*root) || !shown(o) || !reachable(*o)) continue;
      const std::string_view op = operationOf(*b);
      const size_t rank = std::find(kPanelOrder.begin(), kPanelOrder.end(), op) - kPanelOrder.begin();
      if (rank == kPanelOrder.size() && listed(kLeaveAlone, op)) continue;
      if (rank < bestRank) {
        best = o;
        bestRank = rank;
        *panel = root;
      }
    }
  return best;
}

// The tool of the step: a handle armed for it that can be seen and touched.
// A scrubbing tool is left alone once nothing is dirty any more.
SceneObject* PlayerBot::armedTool(bool hintedOnly) const {
  const int step = level_->solutionsIndex;
  if (step >= 0 && static_cast<size_t>(step) < level_->i.size()) {
    const SceneObject* item = level_->i[step];
    if (item && item->get<Brush>() && dirtySurfaces().empty()) return nullptr;
    // A bottle or spray whose every target seen in this step has taken its
    // press and gone from sight has done its step; taking it again would
    // only hide its picture.
    if (item && !item->get<Brush>() && !targetsSeen_.empty() &&
        std::none_of(targetsSeen_.begin(), targetsSeen_.end(), [](const SceneObject* o) {
          return o->alive() && (o->get<DownLiquid>()->isActive || visible(*o));
        }))
      return nullptr;
  }
  for (SceneObject* o : shown_)
    if (armedAt(*o, step) && !fruitless_.count(o->path()) && visible(*o) && reachable(*o) &&
        (!hintedOnly || hinted(*o)))
      return o;
  return nullptr;
}

// A hint is on near the tool: a pulsing ring ("SpiderWeb" 1) or the
// highlight of its solution picture.
bool PlayerBot::hinted(const SceneObject& tool) const {
  const float reach = std::max(tool.size().x, tool.size().y) * tool.worldScale() / 2 + kHintReach;
  auto near = [&](const SceneObject& o) { return distance(o.position(), tool.position()) <= reach; };
  for (const Animator* a : level_->anim)
    if (a && shown(&a->object()) && a->getInteger("SpiderWeb") == 1 && near(a->object())) return true;
  for (const SceneObject* d : level_->displaySolutions)
    if (shown(d) && d->child(0) && shown(d->child(0)) && near(*d)) return true;
  return false;
}

SceneObject* PlayerBot::heldItem() const {
  const int step = level_->solutionsIndex;
  if (step < 0 || static_cast<size_t>(step) >= level_->i.size()) return nullptr;
  SceneObject* item = level_->i[step];
  return shown(item) ? item : nullptr;
}

// Armed surfaces that are not clean yet.
std::vector<SceneObject*> PlayerBot::dirtySurfaces() const {
  std::vector<SceneObject*> dirty;
  for (SceneObject* s : level_->brushCleanerItems) {
    if (!shown(s)) continue;
    const Check* check = s->get<Check>();
    const Health4Glass* glass = s->get<Health4Glass>();
    const OverlapArea* area = s->get<OverlapArea>();
    if (check && glass && area && check->isBrushCleaning && !glass->isHealth && area->enabled) dirty.push_back(s);
  }
  return dirty;
}

// Where to rub: the spot where the item, going round its little circles,
// stays on the most dirty surfaces at once, the nearest such spot to where
// it rubs now. Moves rubAt_ there and returns the surfaces it covers.
std::vector<SceneObject*> PlayerBot::rubSpot(const OverlapArea& item, const std::vector<SceneObject*>& dirty) {
  std::vector<Vec2> spots{rubAt_};
  for (size_t a = 0; a < dirty.size(); ++a) {
    const Vec2 pa = dirty[a]->position();
    spots.push_back(pa);
    for (size_t b = a + 1; b < dirty.size(); ++b) {
      const Vec2 pb = dirty[b]->position();
      for (float f : {0.25f, 0.5f, 0.75f}) spots.push_back(pa + (pb - pa) * f);
      for (size_t c = b + 1; c < dirty.size(); ++c) spots.push_back((pa + pb + dirty[c]->position()) * (1.0f / 3));
    }
  }
  auto covers = [&](Vec2 spot) {
    std::vector<SceneObject*> under;
    for (SceneObject* s : dirty) {
      const OverlapArea* area = s->get<OverlapArea>();
      bool all = true;
      for (int k = 0; k < kRubSamples && all; ++k)
        all = item.overlapsAt(onRubCircle(spot, static_cast<double>(k) / kRubSamples), *area);
      if (all) under.push_back(s);
    }
    return under;
  };
  std::vector<SceneObject*> best;
  Vec2 bestSpot = rubAt_;
  for (Vec2 spot : spots) {
    std::vector<SceneObject*> under = covers(spot);
    if (under.size() > best.size() ||
        (!under.empty() && under.size() == best.size() && distance(spot, rubAt_) < distance(bestSpot, rubAt_))) {
      best = std::move(under);
      bestSpot = spot;
    }
  }
  rubAt_ = bestSpot;
  return best;
}

// A liquid target that takes a press now, the lowest-numbered first.
SceneObject* PlayerBot::readyTarget() const {
  if (!level_->isActive) return nullptr;
  SceneObject* best = nullptr;
  int bestL = 0;
  for (SceneObject* o : shown_) {
    const DownLiquid* d = o->get<DownLiquid>();
    if (!d || !d->isActive || !visible(*o) || !reachable(*o)) continue;
    if (!best || d->l < bestL) {
      best = o;
      bestL = d->l;
    }
  }
  return best;
}

SceneObject* PlayerBot::wasteToPick() const {
  if (!level_->isWaste) return nullptr;
  for (SceneObject* o : shown_)
    if (const Waste* w = o->get<Waste>(); w && w->isWaste && visible(*o) && reachable(*o)) return o;
  return nullptr;
}

SceneObject* PlayerBot::dustbinToFill() const {
  for (SceneObject* o : shown_)
    if (const Dustbin* d = o->get<Dustbin>(); d && d->isDustBin && reachable(*o)) return o;
  return nullptr;
}

SceneObject* PlayerBot::decorationToPick() const {
  if (!level_->isDecoration) return nullptr;
  for (SceneObject* o : shown_)
    if (const Decorations* d = o->get<Decorations>(); d && d->isSelect && visible(*o) && reachable(*o)) return o;
  return nullptr;
}

// An offered fixture, the best liked first.
SceneObject* PlayerBot::choiceToTake() const {
  if (!level_->isSelect) return nullptr;
  SceneObject* best = nullptr;
  size_t bestRank = 0;
  for (SceneObject* item : level_->selectingItems) {
    if (!shown(item) || !reachable(*item)) continue;
    const SelectAnyOne* c = item->get<SelectAnyOne>();
    if (!c || !c->isSelectAnyOne) continue;
    const auto liked = std::find(likes_.choices.begin(), likes_.choices.end(), item->name());
    const size_t rank = liked - likes_.choices.begin();
    if (!best || rank < bestRank) {
      best = item;
      bestRank = rank;
    }
  }
  return best;
}

// A button outside the panels not pressed since the game last moved on, the
// ones that carry it forward first.
SceneObject* PlayerBot::untriedButton() const {
  std::vector<const SceneObject*> panels;
  for (const SceneObject* o : shown_)
    if (o->get<TouchBlocker>()) panels.push_back(o);
  auto inPanel = [&](const SceneObject& o) {
    return std::any_of(panels.begin(), panels.end(), [&](const SceneObject* p) { return o.isDescendantOf(*p); });
  };
  SceneObject* best = nullptr;
  for (SceneObject* o : shown_) {
    const Button* b = o->get<Button>();
    if (!b || !b->interactable || tried_.count(o->path()) || !visible(*o) || !reachable(*o) || inPanel(*o)) continue;
    const std::string_view op = operationOf(*b);
    const bool forward = listed(kForward, op);
    if (listed(kLeaveAlone, op)) continue;
    // Of the buttons that lead on, the last drawn: on the mode screen, the
    // room opened last.
    if (!best || forward) best = o;
  }
  return best;
}

// A child watches the guide come in, or the clock go round, before
// reaching for a tool nothing points at.
bool PlayerBot::busy() const {
  return (guide_ && guide_->walking && guide_->Inde == 1) || shown(level_->clockPanel);
}

// Busy, and not for so long that a child would stop watching: a guide left
// in its walk with nowhere to go is only standing there.
bool PlayerBot::watching() {
  if (!busy()) {
    busySince_ = -1;
    return false;
  }
  if (busySince_ < 0) busySince_ = now();
  return now() - busySince_ < kWatchLimit;
}

// A touch at the object's centre reaches it, not something drawn over it.
bool PlayerBot::reachable(const SceneObject& o) const {
  const SceneObject* top = game_.hitTest(o.position(), kHookPointer);
  return top == &o;
}

int PlayerBot::mode() const { return game_.prefs().getInt("index"); }

double PlayerBot::now() const { return ticksToSeconds(game_.clock().now()); }

}  // namespace tidy
