#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/components.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace tidy {

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Back };
  Kind kind = Kind::PointerDown;
  Vec2 position;  // canvas units
};

// Uniform random numbers, seeded so that runs can be repeated.
class Random {
 public:
  explicit Random(std::uint64_t seed = 20261223) : engine_(seed) {}
  void seed(std::uint64_t s) { engine_.seed(s); }
  float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }  // [0, 1)
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }
  int range(int lo, int hiExclusive) { return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(engine_); }
  std::mt19937_64& engine() { return engine_; }  // for shuffles

 private:
  std::mt19937_64 engine_;
};

// Scene names are names, never paths: letters, digits, '_' and '-'.
bool isSceneName(std::string_view name);

// A scene file that could not be loaded, with every problem found in it.
struct SceneError {
  std::string scene;
  std::vector<std::string> problems;
};

// The engine: the loaded scene and the objects that survive loads, the frame
// loop, and the services behaviours reach through their object.
//
// One frame, in this order:
//   1. the clock advances by the frame time × time scale
//   2. first runs of behaviours whose objects became active
//   3. input events (pointer press/move/release, back key)
//   4. onUpdate of every active behaviour that has one
//   5. timed sequences whose waits are due
//   6. fixed physics steps (50 per second of game time): overlap enter/stay/exit
//   7. end of frame: destroys that are due, then a requested scene load, then
//      the preference flush
// Drawing is the front end's, after the frame.
class Game {
 public:
  static constexpr int kPhysicsRate = 50;

  Game(const Registry& registry, std::filesystem::path assetsDir);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Services.
  const Registry& registry() const { return registry_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Log& logger() { return log_; }
  // The game's log texts: log("ModeIndex : ", i).
  template <class... Parts>
  void log(const Parts&... parts) const {
    log_(parts...);
  }
  Diagnostics& diagnostics() { return diagnostics_; }
  Preferences& prefs() { return prefs_; }
  Random& random() { return random_; }
  AudioDevice& audio() { return *audio_; }
  void setAudio(AudioDevice* device);  // null: no sound device
  Browser& browser() { return browser_ ? *browser_ : noBrowser_; }
  void setBrowser(Browser* browser) { browser_ = browser; }  // null: none
  NoBrowser& noBrowser() { return noBrowser_; }
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float v);
  bool masterPaused() const { return masterPaused_; }
  void setMasterPause(bool p);
  std::uint64_t nextSerial() { return ++serial_; }
  // The ad networks: the offline ones, unconfigured (no ads) until the
  // session gives them ads.json, unless a test installs others. Install
  // before the ad manager first runs: it keeps their ads.
  AdNetworks& ads() { return *ads_; }
  void setAds(std::unique_ptr<AdNetworks> ads);

  // Time: shorthands for behaviours.
  float time() const { return clock_.time(); }
  float deltaTime() const { return clock_.deltaTime(); }
  float timeScale() const { return clock_.timeScale(); }
  void setTimeScale(float s) { clock_.setTimeScale(s); }

  // The game's own line on where the player stands: the level sets its step
  // and its counters, so that tools outside the game (a player bot saying
  // where it got stuck) need no game header. Empty again on every scene load.
  struct Progress {
    int step = 0;
    std::string detail;
  };
  void setProgress(int step, std::string detail) { progress_ = {step, std::move(detail)}; }
  const Progress& progress() const { return progress_; }

  // Screen in pixels, as the front end reports it.
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 pixels) { screen_ = pixels; }

  // Scenes. Loads take effect at the end of the current frame.
  void loadScene(const std::string& name);
  void reloadScene() { loadScene(sceneName_); }
  const std::string& sceneName() const { return sceneName_; }
  // Scenes attached so far: a new count means the last scene's objects are gone.
  std::uint64_t sceneLoads() const { return sceneLoads_; }
  bool loadPending() const { return pendingLoad_.has_value(); }
  // The scene requested for the end of this frame, or "".
  std::string pendingScene() const { return pendingLoad_.value_or(std::string()); }
  // Loads a scene now, outside the frame loop (start-up, tests). A scene with
  // problems is refused and the current one stays.
  std::optional<SceneError> loadSceneNow(const std::string& name);
  std::optional<SceneError> loadSceneFromJson(const std::string& name, const std::string& json,
                                              const std::string& fileLabel);
  const std::optional<SceneError>& lastSceneError() const { return lastSceneError_; }
  // Builds and validates a scene file without loading it, as it would be
  // built with these stored integers in place (a room chosen by "index").
  std::optional<SceneError> checkScene(const std::string& name, const std::map<std::string, int>& preferences);
  // Checks a scene as built for every value its includes have a part for
  // (each room of the level), without loading it. A value with no part is
  // not shipped and not checked. Each problem is said once, with the values
  // it was found under.
  std::optional<SceneError> checkSceneInEveryPart(const std::string& name);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  std::filesystem::path scenePath(const std::string& name) const;

  // Objects.
  void dontDestroyOnLoad(SceneObject& root);
  // The first active object with this name, roots first in scene order,
  // depth-first.
  SceneObject* find(std::string_view name) const;
  // An object by path ("/Canvas/Panel/Button"), active or not.
  SceneObject* findPath(std::string_view path) const;
  // The first object of the class in scene order, active or not.
  template <class T>
  T* instance() const {
    for (const auto& r : roots_)
      if (T* found = instanceIn<T>(*r)) return found;
    return nullptr;
  }
  // A copy of a template and its subtree at a canvas position, at the root of
  // the scene. References inside the template point at the copy.
  SceneObject& instantiate(const SceneObject& original, Vec2 position);
  SceneObject& instantiate(const SceneObject& original) { return instantiate(original, original.position()); }
  // Destroys an object and its subtree at the end of this frame, or at the
  // end of the first frame after `delay` seconds of game time.
  void destroy(SceneObject& object, float delay = 0);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Visits every object depth-first in scene order while fn returns true.
  void forEachObject(const std::function<bool(SceneObject&)>& fn) const;
  SceneObject& createRoot(const std::string& name);
  SceneObject& adoptRoot(std::unique_ptr<SceneObject> root);
  std::unique_ptr<SceneObject> detachRoot(SceneObject& root);

  // Input.
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool backPressed() const { return backPressed_; }  // the back key went down this frame
  // The topmost active object under a point that takes this kind of event.
  SceneObject* hitTest(Vec2 point, unsigned hookMask) const;
  // Every object a touch of this kind could reach and where it takes it, in
  // the order hitTest tries them: for many points asked while nothing moves
  // (the bot's look), one walk of the scene instead of one per point.
  struct TouchMap {
    struct Spot {
      SceneObject* object;
      float left, top, right, bottom;
    };
    std::vector<Spot> spots;
    SceneObject* topmost(Vec2 point) const;  // as hitTest
  };
  TouchMap touchMap(unsigned hookMask) const;
  void touchMap(unsigned hookMask, TouchMap& into) const;  // into a map kept for its memory
  void setDragThreshold(float canvasUnits) { dragThreshold_ = canvasUnits; }
  // A root that takes all input while it is up (a full-screen ad): touches
  // reach only its subtree, the back key calls `onBack` instead of reaching
  // the game, and roots added later go beneath it. Null ends it.
  void setModal(SceneObject* root, std::function<void()> onBack = {});
  SceneObject* modal() const { return modal_; }

  // One frame of the loop; `realFrame` is the real time since the last one.
  void frame(Ticks realFrame, std::span<const InputEvent> events = {});
  // Input from the program rather than a device (a player bot): it joins
  // the next frame's input, ahead of the front end's.
  void queueInput(const InputEvent& e) { queuedInput_.push_back(e); }
  std::int64_t physicsSteps() const { return physicsSteps_; }

  // Engine side: behaviours join and leave the loop.
  void behaviourAdded(Behaviour& b);
  void overlapAreaAdded(OverlapArea& area);
  void objectActivated(SceneObject& o);
  void objectDeactivated(SceneObject& o);
  // An object of the scene was added, taken out or given another parent.
  void treeChanged() { ++treeVersion_; }

 private:
  struct PendingDestroy {
    SceneObject* object;
    Ticks due;
  };
  void runFirstRuns();
  void runUpdates();
  void dispatch(const InputEvent& e);
  void physicsStep();
  void endOfFrame();
  void destroyNow(SceneObject& o);
  void retire(SceneObject& o);
  void unloadScene();
  void attachScene(std::vector<std::unique_ptr<SceneObject>> roots, const std::string& name);
  void forEachIn(SceneObject& o, const std::function<bool(SceneObject&)>& fn, bool& go) const;
  // Game code asks for instances every frame: a plain walk, no callback.
  template <class T>
  static T* instanceIn(const SceneObject& o) {
    if (T* found = o.get<T>()) return found;
    for (const auto& c : o.children())
      if (T* found = instanceIn<T>(*c)) return found;
    return nullptr;
  }
  void deliverPointer(SceneObject* target, void (Behaviour::*hook)(const PointerEvent&), unsigned mask,
                      const PointerEvent& e);

  const Registry& registry_;
  std::filesystem::path assetsDir_;
  Clock clock_;
  Scheduler scheduler_;
  Diagnostics diagnostics_;
  Log log_;
  Preferences prefs_;
  Random random_;
  SilentAudio silent_;
  AudioDevice* audio_;
  NoBrowser noBrowser_;
  Browser* browser_ = nullptr;
  float masterVolume_ = 1;
  bool masterPaused_ = false;
  std::uint64_t serial_ = 0;
  Vec2 screen_{1280, 720};
  Progress progress_;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::string sceneName_;
  std::uint64_t sceneLoads_ = 0;
  std::optional<std::string> pendingLoad_;
  std::optional<SceneError> lastSceneError_;
  bool quitRequested_ = false;
  std::vector<PendingDestroy> destroys_;
  // Destroyed objects are kept until two scene loads later, so a stale
  // pointer in game code reads a dead object rather than freed memory.
  std::vector<std::unique_ptr<SceneObject>> graveyard_, olderGraveyard_;

  // Answers of find() by name, good while treeVersion_ stays.
  struct Found {
    std::string name;
    SceneObject* object = nullptr;
    std::uint64_t version = ~0ull;
  };
  std::uint64_t treeVersion_ = 0;
  mutable std::array<Found, 4> found_;
  mutable size_t nextFound_ = 0;

  std::vector<Behaviour*> updaters_;
  std::vector<size_t> shownUpdaters_;  // indices into updaters_ of those whose objects are shown
  bool updatersStale_ = false;
  std::uint64_t activations_ = 0;
  std::vector<Behaviour*> firstRuns_;
  bool firstRunsDue_ = false;  // a behaviour was added or an object activated
  bool someRetired_ = false;   // an object died: the lists above drop it at the end of the frame
  std::vector<OverlapArea*> areas_;
  struct StepArea {
    OverlapArea* area;
    OverlapArea::Shape shape;
    float low;  // the sweep's key: where the box starts along the sweep's axis
  };
  std::vector<OverlapArea*> shownAreas_;  // of shown objects, made again when stale
  bool areasStale_ = false;
  std::vector<OverlapArea*> sweepOrder_;  // the areas in last step's sweep order
  bool sweepAlongY_ = false;
  // Kept between steps for their memory.
  std::vector<StepArea> stepAreas_;
  // Two areas touching, by serial, the lower first. This step's carry the
  // areas themselves; last step's are matched by serial alone.
  struct Contact {
    std::uint64_t a, b;
    OverlapArea *areaA, *areaB;
    bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  std::vector<Contact> stepContacts_;
  struct StepEvent {
    enum class Edge { Enter, Stay, Exit } edge;
    std::uint64_t a, b;
    OverlapArea *areaA, *areaB;  // null: looked up by serial
  };
  std::vector<StepEvent> stepEvents_;
  std::vector<Contact> contacts_;  // sorted by serial pair
  Ticks physicsClock_ = 0;
  std::int64_t physicsSteps_ = 0;

  std::vector<InputEvent> queuedInput_;
  std::vector<InputEvent> dispatching_;  // this frame's queued input
  Vec2 pointer_;
  bool pointerHeld_ = false;
  bool backPressed_ = false;
  bool dragging_ = false;
  Vec2 pressPoint_;
  SceneObject* pressTarget_ = nullptr;
  SceneObject* dragTarget_ = nullptr;
  float dragThreshold_ = 8;
  SceneObject* modal_ = nullptr;
  std::function<void()> modalBack_;

  std::unique_ptr<AdNetworks> ads_;
};

}  // namespace tidy
