/*
 * Plays the game at random on the headless front end and stops at the first rule that breaks. Each
 * event is one gesture, fed to the game and followed by frames, and every frame stepped is checked
 * by Invariants. The first failure is written to one string, and the loops that feed events and
 * frames stop once it is set. A quit ends the current gesture's frames, and the next event starts
 * on a fresh session.
 */
#include "app/monkey.h"

#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "app/session.h"
#include "game/common/room.h"
#include "game/level/use_cleaning_items.h"
#include "game/shell/pause.h"
#include "headless/headless.h"

namespace tidy {

namespace {

}  // namespace

std::string Invariants::broken(Game& g) {
  // The remembered count starts at all ones, so the first call looks things up too. Either pointer
  // may be null afterwards, on a scene without that class, and is tested before use.
  if (g.sceneLoads() != seenLoads_) {  // looked up once per scene: every frame is checked
    seenLoads_ = g.sceneLoads();
    pause_ = g.instance<Pause>();
    level_ = g.instance<UseCleaningItems>();
  }
  const bool pauseUp = pause_ && pause_->canvas && pause_->canvas->activeSelf();
  if (g.timeScale() != 1 && !pauseUp && !g.modal())
    return "time scale is " + std::to_string(g.timeScale()) + " with no pause menu or ad up";
  if (g.scheduler().parkedCount() > kMostLiveSequences)
    return std::to_string(g.scheduler().parkedCount()) + " timed sequences are live";
  std::string orphan;
  g.scheduler().forEachParked([&](const RoutineState& s) {
    // Keeps the path of the first orphan found; a sequence that has no owner at all is allowed.
    if (orphan.empty() && s.owner && !s.owner->alive()) orphan = s.owner->path();
  });
  if (!orphan.empty()) return "a timed sequence outlives its owner " + orphan;
  if (level_) {
    const UseCleaningItems& c = *level_;
    for (auto [name, value] : {std::pair<const char*, int>{"count", c.count}, {"countForLiquid", c.countForLiquid},
                               {"countForDecoration", c.countForDecoration},
                               {"selectAnyOneCounter", c.selectAnyOneCounter}})
      if (value < 0) return std::string(name) + " is " + std::to_string(value);
    // A room's steps run from 1 to its script's last; with no room stored
    // no row moves the level, so it stays at its first.
    const Room room = storedRoom(g);
    const int last = room == Room::None ? 1 : lastStep(room);
    if (c.solutionsIndex < 1 || c.solutionsIndex > last)
      return "the step is " + std::to_string(c.solutionsIndex) + ", which the room's script (steps 1 to " +
             std::to_string(last) + ") does not have";
  }
  return "";
}

namespace {

// Holds one run's state across relaunches: the session is replaced, while the random generator,
// the counters and the screens seen carry on, so a new launch does not replay the earlier choices.
class Monkey {
 public:
  explicit Monkey(const Options& options) : options_(options), random_(options.monkeySeed) {}

  std::string run(std::string& summary) {
    // Counts from 1, so a failure names its event as a person would count it. A relaunch uses up
    // no event: the same pass goes on to act.
    for (event_ = 1; event_ <= options_.monkeyEvents && broke_.empty(); ++event_) {
      if (!session_ || session_->game().quitRequested()) launch();
      if (!broke_.empty()) break;
      act();
    }
    summary = std::to_string(options_.monkeyEvents) + " events from seed " + std::to_string(options_.monkeySeed) +
              " at " + std::to_string(options_.fps) + " fps, " + std::to_string(launches_) +
              " launches, " + std::to_string(frames_) + " frames; screens:";
    for (const std::string& s : scenes_) summary += " " + s;
    return broke_;
  }

 private:
  void launch() {
    // The front end goes before the session whose game it was built on. The invariants start
    // afresh because their cached pointers belong to the old game, and the new game's load count
    // could match the remembered one.
    headless_.reset();
    session_.reset();
    invariants_ = {};
    session_ = std::make_unique<Session>(options_);
    if (!session_->start()) {
      fail("the game did not start");
      return;
    }
    headless_ = std::make_unique<Headless>(session_->game(), options_.fps);
    options_.checkInstall = false;  // the files are the same as at the first launch
    ++launches_;
  }
  Game& game() { return session_->game(); }
  // The upper bound is left out, so pick(0, 10) gives 0 to 9; it must be greater than the lower
  // one.
  int pick(int lo, int hiExclusive) { return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(random_); }

  // Somewhere a finger would go: often the centre of something that takes
  // touches on this screen, otherwise anywhere.
  Vec2 somewhere() {
    // Two times in three (1 or 2 out of 0, 1, 2) a touchable object is sought. With none on the
    // screen, the point falls back to anywhere in 1280 by 720.
    if (pick(0, 3) > 0) {
      std::vector<const SceneObject*> touchable;
      game().forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy())
          for (const auto& b : o.behaviours()) {
            const Behaviour& behaviour = *b;
            // typeid on a reference gives the behaviour's actual class, which is what the registry
            // is asked for.
            const ClassInfo* info = game().registry().find(typeid(behaviour));
            if (info && info->hooks & (kHookPointer | kHookDrag)) {
              touchable.push_back(&o);
              // One entry per object, however many of its behaviours take touches, keeps the odds
              // even.
              break;
            }
          }
        return true;
      });
      if (!touchable.empty()) return touchable[static_cast<size_t>(pick(0, static_cast<int>(touchable.size())))]->position();
    }
    return {static_cast<float>(pick(0, 1280)), static_cast<float>(pick(0, 720))};
  }
  std::string at(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

  void act() {
    // Of ten equal chances, taps have three, drags two and each other gesture one. The gesture is
    // noted in doing_ before its frames run, so a failure can name it.
    switch (pick(0, 10)) {
      case 0: case 1: case 2: {
        Vec2 p = somewhere();
        doing_ = "tap at " + at(p);
        headless_->tapAt(p);
        frames(1);
        break;
      }
      case 3: case 4: {
        Vec2 from = somewhere(), to = somewhere();
        doing_ = "drag from " + at(from) + " to " + at(to);
        headless_->press(from);
        int steps = pick(2, 20);
        for (int k = 1; k <= steps && broke_.empty(); ++k) {
          // The last move has fraction 1 and lands on the release point: in 4 steps from x 100 to
          // 500 the finger passes 200, 300, 400 and 500.
          headless_->move(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
          frames(1);
        }
        headless_->release(to);
        frames(1);
        break;
      }
      case 5: {
        Vec2 p = somewhere();
        doing_ = "long press at " + at(p);
        headless_->press(p);
        // Held for half a second to a full one, multiplied before dividing to keep whole frames:
        // at 60 fps, 30 to 60 of them.
        frames(options_.fps * pick(5, 11) / 10);
        headless_->release(p);
        frames(1);
        break;
      }
      case 6:
        doing_ = "back key";
        headless_->back();
        frames(1);
        break;
      case 7: {
        doing_ = "rapid navigation";
        for (int k = pick(3, 8); k > 0 && broke_.empty(); --k) {
          // The target is chosen anew for each tap, since the frame before may have changed the
          // screen.
          headless_->tapAt(somewhere());
          frames(1);
        }
        break;
      }
      case 8:
        // What the window does when the app leaves: save, and let go of a
        // finger that will never be lifted. No frames run while away.
        doing_ = "background and back";
        game().prefs().flush();
        if (game().pointerHeld()) headless_->release(game().pointerPosition());
        frames(1);
        break;
      default:
        doing_ = "waiting";
        // From 1 frame to just over half a second: 1 to 31 at 60 fps. The added 2 keeps the range
        // valid at 1 fps, where half is 0.
        frames(pick(1, options_.fps / 2 + 2));
        break;
    }
  }

  void frames(int n) {
    // A quit stops the stepping early, but the frame that asked for it is still counted and
    // checked.
    for (int k = 0; k < n && broke_.empty() && !game().quitRequested(); ++k) {
      headless_->step();
      ++frames_;
      scenes_.insert(game().sceneName());
      check();
    }
  }

  void fail(const std::string& what) {
    broke_ = "seed " + std::to_string(options_.monkeySeed) + ", event " + std::to_string(event_) + " (" + doing_ +
             " on " + (session_ ? game().sceneName() : std::string("launch")) + "): " + what;
  }

  void check() {
    if (std::string what = invariants_.broken(game()); !what.empty()) fail(what);
  }

  // A copy, because launch() turns the install check off in it after the first start.
  Options options_;
  std::mt19937_64 random_;
  std::unique_ptr<Session> session_;
  // Declared after the session, so it is destroyed before it.
  std::unique_ptr<Headless> headless_;
  long event_ = 0;
  long frames_ = 0;
  int launches_ = 0;
  std::string doing_ = "launch";
  std::string broke_;
  std::set<std::string> scenes_;
  Invariants invariants_;
};

}  // namespace

std::string runMonkeyEvents(const Options& options, std::string& summary) {
  Monkey monkey(options);
  return monkey.run(summary);
}

int runMonkey(const Options& options) {
  std::string summary;
  std::string broke = runMonkeyEvents(options, summary);
  if (!broke.empty()) {
    std::printf("monkey: broke at %s\n", broke.c_str());
    return 1;
  }
  std::printf("monkey: %s; every invariant held\n", summary.c_str());
  return 0;
}

}  // namespace tidy
