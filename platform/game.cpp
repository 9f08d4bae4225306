#include "platform/game.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/components.h"
#include "platform/offline_ads.h"
#include "platform/parallel.h"
#include "platform/scene_file.h"

namespace tidy {

Game::Game(const Registry& registry, std::filesystem::path assetsDir)
    : registry_(registry),
      assetsDir_(std::move(assetsDir)),
      scheduler_(clock_),
      log_([this] { return ticksToSeconds(clock_.now()); }),
      prefs_(diagnostics_),
      audio_(&silent_),
      // Offline networks with no configuration serve nothing until the
      // session gives them ads.json, as preferences wait for open().
      ads_(std::make_unique<OfflineAds>(*this, AdsConfig{})) {}

Game::~Game() {
  // The ad networks take their card down while the scene is still whole.
  if (ads_) ads_->shutdown();
  // Sequences and behaviours go before the services they may touch; the ads
  // the ad manager holds go before their networks.
  for (auto& r : roots_) r->stopAllRoutines();
  roots_.clear();
  graveyard_.clear();
  olderGraveyard_.clear();
  ads_.reset();
}

void Game::setAudio(AudioDevice* device) {
  audio_ = device ? device : &silent_;
  audio_->setMasterVolume(masterVolume_);
  audio_->setMasterPause(masterPaused_);
}

void Game::setMasterVolume(float v) {
  masterVolume_ = v;
  audio_->setMasterVolume(v);
}

void Game::setAds(std::unique_ptr<AdNetworks> ads) {
  if (!ads) ads = std::make_unique<OfflineAds>(*this, AdsConfig{});
  // The new networks come in first, so the old ones can take their card down.
  std::swap(ads_, ads);
  ads.reset();
}

void Game::setMasterPause(bool p) {
  masterPaused_ = p;
  audio_->setMasterPause(p);
}

// ---- Scenes ----------------------------------------------------------------

bool isSceneName(std::string_view name) {
  return !name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                              std::string_view::npos;
}

std::filesystem::path Game::scenePath(const std::string& name) const {
  return assetsDir_ / "scenes" / (name + ".json");
}

void Game::loadScene(const std::string& name) { pendingLoad_ = name; }

namespace {

// A scene file's text, or the problem of reading it.
std::optional<std::string> readSceneFile(const std::filesystem::path& file, const std::string& name,
                                         SceneError& err) {
  if (!isSceneName(name)) {
    err = {name, {"\"" + name + "\" is not a scene name (letters, digits, '_' and '-'; no paths)"}};
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err = {name, {file.string() + ": no such scene file (scene \"" + name + "\")"}};
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<SceneError> Game::loadSceneNow(const std::string& name) {
  SceneError err;
  std::optional<std::string> text = readSceneFile(scenePath(name), name, err);
  if (!text) {
    lastSceneError_ = err;
    return err;
  }
  return loadSceneFromJson(name, *text, "scenes/" + name + ".json");
}

std::optional<SceneError> Game::checkScene(const std::string& name, const std::map<std::string, int>& preferences) {
  SceneError err;
  std::optional<std::string> text = readSceneFile(scenePath(name), name, err);
  if (!text) return err;
  BuiltScene built = buildScene(*this, *text, "scenes/" + name + ".json", preferences);
  if (built.problems.empty()) return std::nullopt;
  return SceneError{name, std::move(built.problems)};
}

std::optional<SceneError> Game::checkSceneInEveryPart(const std::string& name) {
  SceneError err;
  std::optional<std::string> text = readSceneFile(scenePath(name), name, err);
  if (!text) return err;
  const std::string label = "scenes/" + name + ".json";
  BuiltScene stored = buildScene(*this, *text, label);
  std::vector<ScenePreferences> builds;
  if (stored.choices.empty()) {
    if (stored.problems.empty()) return std::nullopt;
    return SceneError{name, std::move(stored.problems)};
  }
  builds.emplace_back();
  for (const auto& [key, values] : stored.choices) {
    std::vector<ScenePreferences> more;
    for (const ScenePreferences& b : builds)
      for (int v : values) {
        ScenePreferences with = b;
        with[key] = v;
        more.push_back(std::move(with));
      }
    builds = std::move(more);
  }
  // Each build on its own core; their problems in the order of the builds.
  std::vector<std::vector<std::string>> found(builds.size());
  forEachInParallel(builds.size(), [&](size_t k) { found[k] = buildScene(*this, *text, label, builds[k]).problems; });
  std::set<std::string> said;
  for (size_t k = 0; k < builds.size(); ++k) {
    std::string under;
    for (const auto& [key, value] : builds[k])
      under += (under.empty() ? "" : ", ") + ("\"" + key + "\" " + std::to_string(value));
    for (std::string& p : found[k])
      if (said.insert(p).second) err.problems.push_back(p + " (built with " + under + ")");
  }
  if (err.problems.empty()) return std::nullopt;
  err.scene = name;
  return err;
}

std::optional<SceneError> Game::loadSceneFromJson(const std::string& name, const std::string& json,
                                                  const std::string& fileLabel) {
  BuiltScene built = buildScene(*this, json, fileLabel);
  if (!built.problems.empty()) {
    SceneError err{name, std::move(built.problems)};
    lastSceneError_ = err;
    return err;
  }
  unloadScene();
  attachScene(std::move(built.roots), name);
  return std::nullopt;
}

void Game::unloadScene() {
  olderGraveyard_ = std::move(graveyard_);
  graveyard_.clear();
  std::vector<SceneObject*> leaving;
  for (auto& r : roots_)
    if (!r->persistent_) leaving.push_back(r.get());
  for (SceneObject* o : leaving) destroyNow(*o);
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object->alive(); });
  pressTarget_ = dragTarget_ = nullptr;
  dragging_ = false;
}

void Game::attachScene(std::vector<std::unique_ptr<SceneObject>> roots, const std::string& name) {
  sceneName_ = name;
  ++sceneLoads_;
  progress_ = {};
  std::vector<SceneObject*> added;
  for (auto& r : roots) added.push_back(&adoptRoot(std::move(r)));
  // Created hooks in scene-file order, for active and inactive objects alike.
  std::vector<Behaviour*> created;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    for (auto& b : o.behaviours()) created.push_back(b.get());
    for (auto& c : o.children()) collect(*c);
  };
  for (SceneObject* r : added) collect(*r);
  for (Behaviour* b : created) behaviourAdded(*b);
  for (Behaviour* b : created)
    if (b->object().alive()) b->onCreated();
}

void Game::dontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  root->persistent_ = true;
}

// ---- Objects ---------------------------------------------------------------

void Game::forEachIn(SceneObject& o, const std::function<bool(SceneObject&)>& fn, bool& go) const {
  if (!go) return;
  go = fn(o);
  for (size_t i = 0; go && i < o.childCount(); ++i) forEachIn(*o.child(i), fn, go);
}

void Game::forEachObject(const std::function<bool(SceneObject&)>& fn) const {
  bool go = true;
  for (size_t i = 0; go && i < roots_.size(); ++i) forEachIn(*roots_[i], fn, go);
}

namespace {
// Game code looks things up by name every frame: a plain walk, no callback.
SceneObject* findIn(SceneObject& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (SceneObject* found = findIn(*o.child(i), name)) return found;
  return nullptr;
}
}  // namespace

SceneObject* Game::find(std::string_view name) const {
  // The level asks for the same few names many times a frame (the effect
  // player at every brush stroke): an answer holds until an object is
  // shown, hidden, added, moved to another parent or destroyed.
  for (const Found& f : found_)
    if (f.version == treeVersion_ && f.name == name) return f.object;
  SceneObject* found = nullptr;
  for (auto& r : roots_)
    if ((found = findIn(*r, name))) break;
  Found& slot = found_[nextFound_++ % found_.size()];
  slot.name.assign(name);
  slot.object = found;
  slot.version = treeVersion_;
  return found;
}

SceneObject* Game::findPath(std::string_view path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  SceneObject* at = nullptr;
  size_t start = 1;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    SceneObject* next = nullptr;
    if (!at) {
      for (auto& r : roots_)
        if (r->name() == part && r->alive()) {
          next = r.get();
          break;
        }
    } else {
      next = at->findChild(part);
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

SceneObject& Game::createRoot(const std::string& name) {
  return adoptRoot(std::make_unique<SceneObject>(*this, name));
}

SceneObject& Game::adoptRoot(std::unique_ptr<SceneObject> root) {
  root->parent_ = nullptr;
  root->inScene_ = true;
  treeChanged();
  SceneObject::moved();
  auto at = modal_ ? std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == modal_; })
                   : roots_.end();
  SceneObject& r = **roots_.insert(at, std::move(root));
  r.refreshActiveInHierarchy(true);
  return r;
}

std::unique_ptr<SceneObject> Game::detachRoot(SceneObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  roots_.erase(it);
  out->inScene_ = false;
  treeChanged();
  return out;
}

namespace {
std::unique_ptr<SceneObject> cloneTree(Game& game, const SceneObject& src, RemapTable& map,
                                       std::vector<Behaviour*>& created) {
  auto o = std::make_unique<SceneObject>(game, src.name());
  o->setLocalPosition(src.localPosition());
  o->setSize(src.size());
  o->setScale(src.scale());
  o->setRotation(src.rotation());
  o->setAlpha(src.alpha());
  o->setLayer(src.layer());
  o->setActive(src.activeSelf());
  map.objects[&src] = o.get();
  for (auto& b : src.behaviours()) {
    const ClassInfo& info = b->classInfo();
    Behaviour& nb = o->addBehaviour(info.clone(*b), info);
    map.behaviours[b.get()] = &nb;
    created.push_back(&nb);
  }
  for (auto& c : src.children()) o->addChild(cloneTree(game, *c, map, created));
  return o;
}
}  // namespace

SceneObject& Game::instantiate(const SceneObject& original, Vec2 position) {
  RemapTable map;
  std::vector<Behaviour*> created;
  auto copy = cloneTree(*this, original, map, created);
  copy->setScale(original.worldScale());
  for (Behaviour* b : created)
    for (auto& f : b->classInfo().fields) f.remap(*b, map);
  SceneObject& root = adoptRoot(std::move(copy));
  root.setLocalPosition(position);
  for (Behaviour* b : created) behaviourAdded(*b);
  for (Behaviour* b : created)
    if (b->object().alive()) b->onCreated();
  return root;
}

void Game::destroy(SceneObject& object, float delay) {
  destroys_.push_back({&object, clock_.now() + secondsToTicks(delay)});
}

void Game::retire(SceneObject& o) {
  if (!o.alive_) return;
  o.stopAllRoutines();
  treeChanged();
  o.alive_ = false;
  o.activeInHierarchy_ = false;
  someRetired_ = true;
  if (pressTarget_ == &o) pressTarget_ = nullptr;
  if (dragTarget_ == &o) dragTarget_ = nullptr;
  if (modal_ == &o) setModal(nullptr);
  for (auto& c : o.children_) retire(*c);
}

void Game::destroyNow(SceneObject& o) {
  if (!o.alive_) return;
  retire(o);
  std::unique_ptr<SceneObject> owned = o.parent_ ? o.parent_->detachChild(o) : detachRoot(o);
  if (owned) graveyard_.push_back(std::move(owned));
}

// ---- Behaviours in the loop ------------------------------------------------

void Game::behaviourAdded(Behaviour& b) {
  if (b.classInfo().hooks & kHookUpdate) {
    updaters_.push_back(&b);
    updatersStale_ = true;
  }
  firstRuns_.push_back(&b);
  firstRunsDue_ = true;
}

void Game::overlapAreaAdded(OverlapArea& area) {
  areas_.push_back(&area);
  areasStale_ = true;
}

// A parked first run can only become ready when its object is activated.
void Game::objectActivated(SceneObject&) {
  treeChanged();
  firstRunsDue_ = true;
  updatersStale_ = areasStale_ = true;
  ++activations_;
}

void Game::objectDeactivated(SceneObject& o) {
  treeChanged();
  updatersStale_ = areasStale_ = true;
  o.stopAllRoutines();
  for (size_t i = 0; i < o.behaviours().size(); ++i) o.behaviours()[i]->onDeactivated();
  if (pressTarget_ == &o) pressTarget_ = nullptr;
}

void Game::runFirstRuns() {
  // In scene order; a first run that activates or copies objects gets those
  // first runs in the same pass. Behaviours of inactive objects stay parked
  // in the list, looked at again only once something was added or activated.
  while (firstRunsDue_) {
    firstRunsDue_ = false;
    std::vector<Behaviour*> ready;
    std::erase_if(firstRuns_, [&](Behaviour* b) {
      if (!b->object().alive()) return true;
      if (!b->object().activeInHierarchy()) return false;
      ready.push_back(b);
      return true;
    });
    for (Behaviour* b : ready) {
      if (!b->object().alive()) continue;
      b->started_ = true;
      b->onFirstRun();
    }
  }
}

void Game::runUpdates() {
  auto update = [](Behaviour* b) {
    if (b->started_ && b->object().activeInHierarchy()) b->onUpdate();
  };
  // Updaters of hidden objects are skipped without a look: the list of the
  // shown ones is made again only after something was shown, hidden, added
  // or destroyed.
  if (updatersStale_) {
    updatersStale_ = false;
    shownUpdaters_.clear();
    for (size_t i = 0; i < updaters_.size(); ++i)
      if (updaters_[i]->object().activeInHierarchy()) shownUpdaters_.push_back(i);
  }
  const std::uint64_t activationsBefore = activations_;
  for (size_t k = 0; k < shownUpdaters_.size(); ++k) {
    size_t i = shownUpdaters_[k];
    update(updaters_[i]);
    // An update showed an object: the rest of the frame goes through the
    // whole list, so the objects it showed update in their turn this frame.
    if (activations_ != activationsBefore) {
      for (++i; i < updaters_.size(); ++i) update(updaters_[i]);
      return;
    }
  }
}

// ---- Input -----------------------------------------------------------------

void Game::setModal(SceneObject* root, std::function<void()> onBack) {
  modal_ = root;
  modalBack_ = root ? std::move(onBack) : nullptr;
  // A touch that began beneath ends there without a release.
  pressTarget_ = dragTarget_ = nullptr;
  dragging_ = false;
}

namespace {
// Later in draw order is on top, so the scene is walked backwards (the last
// child first, each subtree before its parent) and the first hit is the one.
// World positions come down the walk instead of up each parent chain.
SceneObject* topmostIn(SceneObject& o, Vec2 p, unsigned mask, Vec2 parentPosition, float parentScale) {
  if (!o.activeInHierarchy() || !(o.hooksBelow() & mask)) return nullptr;
  const bool root = o.parent() == nullptr;
  const Vec2 c = root ? o.localPosition() : parentPosition + o.localPosition() * parentScale;
  const float s = root ? o.scale() : parentScale * o.scale();
  for (size_t i = o.childCount(); i-- > 0;)
    if (SceneObject* hit = topmostIn(*o.child(i), p, mask, c, s)) return hit;
  // As SceneObject::contains.
  const float hw = o.size().x * s * 0.5f, hh = o.size().y * s * 0.5f;
  if (!(hw > 0 && hh > 0 && p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh)) return nullptr;
  for (auto& b : o.behaviours())
    if (b->classInfo().hooks & mask) return &o;
  return nullptr;
}

// The same walk as topmostIn, every place kept: topmostIn's first hit is the
// first spot here that holds the point (a test checks they agree).
void touchSpotsIn(SceneObject& o, unsigned mask, Vec2 parentPosition, float parentScale,
                  std::vector<Game::TouchMap::Spot>& out) {
  if (!o.activeInHierarchy() || !(o.hooksBelow() & mask)) return;
  const bool root = o.parent() == nullptr;
  const Vec2 c = root ? o.localPosition() : parentPosition + o.localPosition() * parentScale;
  const float s = root ? o.scale() : parentScale * o.scale();
  for (size_t i = o.childCount(); i-- > 0;) {
    SceneObject& child = *o.child(i);
    if (child.activeInHierarchy() && (child.hooksBelow() & mask)) touchSpotsIn(child, mask, c, s, out);
  }
  const float hw = o.size().x * s * 0.5f, hh = o.size().y * s * 0.5f;
  if (!(hw > 0 && hh > 0)) return;
  for (auto& b : o.behaviours())
    if (b->classInfo().hooks & mask) {
      out.push_back({&o, c.x - hw, c.y - hh, c.x + hw, c.y + hh});
      return;
    }
}
}  // namespace

SceneObject* Game::hitTest(Vec2 point, unsigned mask) const {
  if (modal_) return topmostIn(*modal_, point, mask, {}, 1);
  for (size_t i = roots_.size(); i-- > 0;)
    if (SceneObject* hit = topmostIn(*roots_[i], point, mask, {}, 1)) return hit;
  return nullptr;
}

Game::TouchMap Game::touchMap(unsigned mask) const {
  TouchMap map;
  touchMap(mask, map);
  return map;
}

void Game::touchMap(unsigned mask, TouchMap& map) const {
  map.spots.clear();
  if (modal_) {
    touchSpotsIn(*modal_, mask, {}, 1, map.spots);
  } else {
    for (size_t i = roots_.size(); i-- > 0;) touchSpotsIn(*roots_[i], mask, {}, 1, map.spots);
  }
}

SceneObject* Game::TouchMap::topmost(Vec2 p) const {
  for (const Spot& s : spots)
    if (p.x >= s.left && p.x <= s.right && p.y >= s.top && p.y <= s.bottom) return s.object;
  return nullptr;
}

void Game::deliverPointer(SceneObject* target, void (Behaviour::*hook)(const PointerEvent&), unsigned mask,
                          const PointerEvent& e) {
  if (!target || !target->alive() || !target->activeInHierarchy()) return;
  for (size_t i = 0; i < target->behaviours().size(); ++i) {
    Behaviour& b = *target->behaviours()[i];
    if (b.classInfo().hooks & mask) (b.*hook)(e);
  }
}

void Game::dispatch(const InputEvent& e) {
  PointerEvent pe{e.position, e.position - pointer_};
  switch (e.kind) {
    case InputEvent::Kind::Back:
      if (modal_) {
        auto onBack = modalBack_;  // it may end the modal root
        if (onBack) onBack();
      } else {
        backPressed_ = true;
      }
      return;
    case InputEvent::Kind::PointerDown:
      pointer_ = e.position;
      pe.delta = {};
      pointerHeld_ = true;
      dragging_ = false;
      pressPoint_ = e.position;
      pressTarget_ = hitTest(e.position, kHookPointer);
      dragTarget_ = hitTest(e.position, kHookDrag);
      deliverPointer(pressTarget_, &Behaviour::onPointerDown, kHookPointer, pe);
      return;
    case InputEvent::Kind::PointerMove:
      pointer_ = e.position;
      if (!pointerHeld_) return;
      if (!dragging_ && dragTarget_ && (e.position - pressPoint_).length() >= dragThreshold_) {
        dragging_ = true;
        deliverPointer(dragTarget_, &Behaviour::onDragBegin, kHookDrag, pe);
      }
      if (dragging_) deliverPointer(dragTarget_, &Behaviour::onDrag, kHookDrag, pe);
      return;
    case InputEvent::Kind::PointerUp: {
      pointer_ = e.position;
      pointerHeld_ = false;
      SceneObject* press = std::exchange(pressTarget_, nullptr);
      SceneObject* drag = std::exchange(dragTarget_, nullptr);
      deliverPointer(press, &Behaviour::onPointerUp, kHookPointer, pe);
      if (std::exchange(dragging_, false)) deliverPointer(drag, &Behaviour::onDragEnd, kHookDrag, pe);
      return;
    }
  }
}

// ---- Physics ---------------------------------------------------------------

void Game::physicsStep() {
  ++physicsSteps_;
  // Every live area's shape once per step, then a sweep over their bounding
  // boxes along the axis they spread most on, so only areas near each other
  // are tested. The areas are taken in last step's order: things move
  // little between steps, so sorting that order again is next to no work.
  stepAreas_.clear();
  Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
  auto take = [&](OverlapArea* a) {
    if (a->sweptInStep_ == physicsSteps_ || !a->object().alive() || !a->object().activeInHierarchy() || !a->enabled)
      return;
    a->sweptInStep_ = physicsSteps_;
    OverlapArea::Shape shape = a->shape();
    low = {std::min(low.x, shape.centre.x), std::min(low.y, shape.centre.y)};
    high = {std::max(high.x, shape.centre.x), std::max(high.y, shape.centre.y)};
    stepAreas_.push_back({a, shape, 0});
  };
  // Areas of hidden objects are passed over without a look, as updaters are.
  if (areasStale_) {
    areasStale_ = false;
    shownAreas_.clear();
    for (OverlapArea* a : areas_)
      if (a->object().alive() && a->object().activeInHierarchy()) shownAreas_.push_back(a);
  }
  for (OverlapArea* a : sweepOrder_) take(a);
  const size_t kept = stepAreas_.size();
  for (OverlapArea* a : shownAreas_) take(a);
  // The axis changes only for a clearly better one, so the order holds.
  const Vec2 spread = high - low;
  bool resort = stepAreas_.size() - kept > 32;
  if (sweepAlongY_ ? spread.x > 2 * spread.y : spread.y > 2 * spread.x) {
    sweepAlongY_ = !sweepAlongY_;
    resort = true;
  }
  for (StepArea& p : stepAreas_) p.low = sweepAlongY_ ? p.shape.top() : p.shape.left();
  auto byLow = [](const StepArea& x, const StepArea& y) { return x.low < y.low; };
  if (resort) {
    std::sort(stepAreas_.begin(), stepAreas_.end(), byLow);
  } else {
    for (size_t i = 1; i < stepAreas_.size(); ++i)  // insertion sort: linear when nearly sorted
      for (size_t j = i; j > 0 && byLow(stepAreas_[j], stepAreas_[j - 1]); --j) std::swap(stepAreas_[j], stepAreas_[j - 1]);
  }
  sweepOrder_.clear();
  for (const StepArea& p : stepAreas_) sweepOrder_.push_back(p.area);
  // The bounding boxes are widened a little so rounding never hides a touch
  // the exact test would see.
  constexpr float kSlack = 0.01f;
  std::vector<Contact>& now = stepContacts_;
  now.clear();
  for (size_t i = 0; i < stepAreas_.size(); ++i) {
    const StepArea& p = stepAreas_[i];
    const OverlapArea::Shape& a = p.shape;
    const float end = (sweepAlongY_ ? a.bottom() : a.right()) + kSlack;
    const float acrossLow = (sweepAlongY_ ? a.left() : a.top()) - kSlack;
    const float acrossHigh = (sweepAlongY_ ? a.right() : a.bottom()) + kSlack;
    for (size_t j = i + 1; j < stepAreas_.size() && stepAreas_[j].low <= end; ++j) {
      const StepArea& q = stepAreas_[j];
      const OverlapArea::Shape& b = q.shape;
      if ((sweepAlongY_ ? b.right() : b.bottom()) < acrossLow || (sweepAlongY_ ? b.left() : b.top()) > acrossHigh ||
          &p.area->object() == &q.area->object())
        continue;
      // The lower serial first, as the contact list is kept.
      const StepArea& lo = p.area->serial() < q.area->serial() ? p : q;
      const StepArea& hi = &lo == &p ? q : p;
      if (lo.shape.overlaps(hi.shape)) now.push_back({lo.area->serial(), hi.area->serial(), lo.area, hi.area});
    }
  }
  std::sort(now.begin(), now.end());

  auto areaOf = [&](std::uint64_t serial) -> OverlapArea* {
    auto it = std::lower_bound(areas_.begin(), areas_.end(), serial,
                               [](OverlapArea* a, std::uint64_t s) { return a->serial() < s; });
    return it != areas_.end() && (*it)->serial() == serial && (*it)->object().alive() ? *it : nullptr;
  };
  // An area taken this step needs no look-up; it is alive unless a hook
  // tore its scene down.
  auto live = [&](OverlapArea* taken, std::uint64_t serial) -> OverlapArea* {
    if (!taken) return areaOf(serial);
    return taken->object().alive() ? taken : nullptr;
  };
  using Edge = StepEvent::Edge;
  std::vector<StepEvent>& events = stepEvents_;
  events.clear();
  size_t i = 0, j = 0;
  while (i < now.size() || j < contacts_.size()) {
    if (j == contacts_.size() || (i < now.size() && now[i] < contacts_[j])) {
      events.push_back({Edge::Enter, now[i].a, now[i].b, now[i].areaA, now[i].areaB});
      ++i;
    } else if (i == now.size() || contacts_[j] < now[i]) {
      events.push_back({Edge::Exit, contacts_[j].a, contacts_[j].b, nullptr, nullptr});
      ++j;
    } else {
      events.push_back({Edge::Stay, now[i].a, now[i].b, now[i].areaA, now[i].areaB});
      ++i, ++j;
    }
  }
  std::swap(contacts_, now);

  // Everything was decided above: what the hooks change shows next step.
  auto send = [&](OverlapArea* to, OverlapArea* other, Edge edge) {
    // Most areas' objects have no overlap hook at all (dirt, targets): their
    // hooks below say so without a look at each behaviour.
    if (!to || !other || !to->object().activeInHierarchy() || !(to->object().hooksBelow() & kHookOverlap)) return;
    SceneObject& self = to->object();
    for (size_t k = 0; k < self.behaviours().size(); ++k) {
      Behaviour& b = *self.behaviours()[k];
      if (!(b.classInfo().hooks & kHookOverlap)) continue;
      if (edge == Edge::Enter) b.onOverlapEnter(other->object());
      else if (edge == Edge::Stay) b.onOverlapStay(other->object());
      else b.onOverlapExit(other->object());
    }
  };
  for (const StepEvent& ev : events) {
    OverlapArea* a = live(ev.areaA, ev.a);
    OverlapArea* b = live(ev.areaB, ev.b);
    send(a, b, ev.edge);
    send(b, a, ev.edge);
  }
}

// ---- The frame -------------------------------------------------------------

void Game::frame(Ticks realFrame, std::span<const InputEvent> events) {
  ads_->frame(realFrame);
  clock_.advance(realFrame);
  backPressed_ = false;
  runFirstRuns();
  // The queue's buffer goes back to it for the next frame's input.
  std::vector<InputEvent>& queued = dispatching_;
  queued.clear();
  queued.swap(queuedInput_);
  for (const InputEvent& e : queued) dispatch(e);
  for (const InputEvent& e : events) dispatch(e);
  runFirstRuns();
  runUpdates();
  scheduler_.resumeDue();
  const Ticks step = kTicksPerSecond / kPhysicsRate;
  while (physicsClock_ + step <= clock_.now()) {
    physicsClock_ += step;
    physicsStep();
  }
  endOfFrame();
}

void Game::endOfFrame() {
  if (!destroys_.empty()) {
    std::vector<PendingDestroy> due;
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
      if (d.due > clock_.now()) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due)
      if (d.object->alive()) destroyNow(*d.object);
  }
  if (pendingLoad_) {
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    if (auto err = loadSceneNow(name))
      for (auto& p : err->problems) diagnostics_.warn("scene \"" + name + "\" not loaded: " + p);
  }
  prefs_.flush();
  if (std::exchange(someRetired_, false)) {
    updatersStale_ = areasStale_ = true;
    std::erase_if(updaters_, [](Behaviour* b) { return !b->object().alive(); });
    std::erase_if(areas_, [](OverlapArea* a) { return !a->object().alive(); });
    std::erase_if(sweepOrder_, [](OverlapArea* a) { return !a->object().alive(); });
    std::erase_if(firstRuns_, [](Behaviour* b) { return !b->object().alive(); });
  }
}

}  // namespace tidy
