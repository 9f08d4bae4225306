/*
 * Covers pausing a level with the back key or the pause button: game time stops, the overlay comes
 * up, and leaving puts the speed back to 1. The Pause tests use a cut-down level built from the
 * small classes below, which the fixture has to register before the JSON scene can name them.
 * Frames are stepped by hand, so frozen time can be told from slow time exactly. The last test
 * loads the shipped WashRoom scene and taps its buttons.
 */
#include <gtest/gtest.h>

#include "game/common/anim_params.h"

#include "game/ads/navigation_ad.h"
#include "game/pacing/timer_class.h"
#include "platform/animator.h"
#include "game/shell/pause.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// The level's countdown without the level: only the pause window's animator.
class PauseTimer : public TimerClass {
 public:
  static void describe(ClassBuilder<PauseTimer>& c) {
    // The cast is needed because &TimerClass::anim has the base class in its type, while the field
    // list is that of PauseTimer.
    c.field("anim", static_cast<std::vector<Animator*> PauseTimer::*>(&TimerClass::anim));
  }
  // This and onUpdate are emptied so the scene may leave out the objects a full countdown refers
  // to, and no countdown runs during a test.
  void validate(SceneCheck&) const override {}
  void onUpdate() override {}
};

// A sequence that waits one second of game time.
class Waiter : public Behaviour {
 public:
  static void describe(ClassBuilder<Waiter>&) {}
  bool done = false;
  Routine waitASecond() {
    co_await wait(1.0);
    done = true;
  }
};

// Something the player could drag, lying under the overlay.
class Draggable : public Behaviour {
 public:
  static void describe(ClassBuilder<Draggable>&) {}
  int drags = 0;
  void onDragBegin(const PointerEvent&) override { ++drags; }
};

// The window sits at index 2 of anim, after two nulls, because pausing opens that entry. Its
// animator is unscaled so it can still play at time scale 0, and the overlay with its TouchBlocker
// covers the tool.
constexpr const char* kLevelScene = R"({"objects": [
    {"name": "Tool", "pos": [640, 360], "size": [200, 200], "components": [{"type": "Draggable"}]},
    {"name": "Timer", "components": [{"type": "PauseTimer", "anim": [null, null, "/Overlay/Window"]}]},
    {"name": "Clock", "components": [{"type": "Waiter"}]},
    {"name": "Overlay", "active": false, "pos": [640, 360], "size": [1280, 720],
     "components": [{"type": "TouchBlocker"}],
     "children": [
       {"name": "Window", "components": [{"type": "Animator", "controller": "panel", "unscaled": true}]},
       {"name": "Menu", "active": false}]},
    {"name": "Pause", "components": [{"type": "Pause", "canvas": "/Overlay", "pauseWindowManu": "/Overlay/Menu"}]}]})";

struct PauseFixture {
  PauseFixture() : t(60, [](Registry& r) {
    r.add<PauseTimer>("PauseTimer");
    r.add<Waiter>("Waiter");
    r.add<Draggable>("Draggable");
  }) {
    t.load(kLevelScene, "WashRoom");
    t.step();
  }
  // The key press takes effect during the frame that follows it, hence the step.
  void back() {
    t.headless().back();
    t.step();
  }
  Pause& pause() { return t.get<Pause>("/Pause"); }
  bool overlayShown() { return t.at("/Overlay").activeSelf(); }
  int windowState() { return t.get<Animator>("/Overlay/Window").getInteger(panel::kName); }
  test::TestGame t;
};

TEST(Pause, backKeyFreezesGameTimeAndSequencesAndBackAgainResumesThem) {
  PauseFixture f;
  Game& g = f.t.game();
  Waiter& waiter = f.t.get<Waiter>("/Clock");
  waiter.start(waiter.waitASecond());
  // The wait is 60 frames in all. These 29 and the pausing frame make 30, the frozen frames and
  // the resuming one add nothing, and 30 more finish it: not done after 29, done on the next.
  f.t.step(29);

  f.back();  // this frame still runs at full speed: half a second gone
  EXPECT_EQ(g.timeScale(), 0);
  EXPECT_TRUE(f.overlayShown());
  EXPECT_EQ(f.windowState(), 1);
  EXPECT_TRUE(f.pause().pauseWin);
  EXPECT_TRUE(f.t.at("/Overlay/Menu").activeSelf());
  float frozenAt = g.time();
  f.t.step(300);
  EXPECT_EQ(g.time(), frozenAt);
  EXPECT_FALSE(waiter.done);

  f.back();
  EXPECT_EQ(g.timeScale(), 1);
  EXPECT_FALSE(f.overlayShown());
  EXPECT_EQ(f.windowState(), 1);  // no closing animation: the overlay just goes
  f.t.step(29);
  EXPECT_FALSE(waiter.done);
  f.t.step();
  EXPECT_TRUE(waiter.done);

  // The pause window is shown only the first time.
  f.t.at("/Overlay/Menu").setActive(false);
  f.back();
  EXPECT_TRUE(f.overlayShown());
  EXPECT_FALSE(f.t.at("/Overlay/Menu").activeSelf());
}

TEST(Pause, everyWayOutRunsAtFullSpeedAndKeepsTheMode) {
  struct Case {
    void (Pause::*leave)();
    const char* scene;
    int adsAsked;
  };
  // Restart names the scene the fixture loaded, WashRoom, and is the one exit here that asks for
  // an ad.
  for (Case c : {Case{&Pause::QuitHomePage, "Home", 0}, Case{&Pause::LevelPage, "LevelsMode1", 0},
                 Case{&Pause::Restart, "WashRoom", 1}}) {
    SCOPED_TRACE(c.scene);
    PauseFixture f;
    f.t.game().prefs().setInt("index", 2);
    f.back();
    int ads = navigationAdRequests();
    (f.pause().*c.leave)();
    // Checked while the load is still pending, so it is the exit itself that restores the speed,
    // not the new scene.
    EXPECT_EQ(f.t.game().timeScale(), 1);
    EXPECT_EQ(f.t.game().pendingScene(), c.scene);
    EXPECT_EQ(navigationAdRequests() - ads, c.adsAsked);
    EXPECT_EQ(f.t.game().prefs().getInt("index"), 2);
  }
}

TEST(Pause, theOverlayKeepsTouchesFromWhatLiesUnderIt) {
  PauseFixture f;
  Draggable& tool = f.t.get<Draggable>("/Tool");
  auto dragAcrossTheTool = [&] {
    f.t.headless().press({640, 360});
    f.t.headless().move({700, 360});
    f.t.headless().release({700, 360});
    f.t.step();
  };
  // The first drag, with no overlay, proves that the gesture reaches the tool; without it an
  // unchanged count after the pause would mean nothing.
  dragAcrossTheTool();
  EXPECT_EQ(tool.drags, 1);
  f.back();
  dragAcrossTheTool();
  EXPECT_EQ(tool.drags, 1);
}

// The level scene as shipped: its pause button pauses, and the restart on
// the overlay loads a fresh level at full speed in the same room.
TEST(PauseScene, theLevelsPauseButtonPausesAndRestartReloadsTheRoom) {
  test::TestGame t;
  t.game().prefs().setInt("index", 1);
  t.loadAsset("WashRoom");
  t.step();
  // The address is kept for comparison alone, since the reload replaces this object.
  Pause* before = &t.get<Pause>("/PauseMenu/Controller");
  t.tap("/PauseMenu/PauseButton");
  t.step();
  EXPECT_EQ(t.game().timeScale(), 0);
  EXPECT_TRUE(t.at("/PauseMenu/Overlay").activeSelf());

  int ads = navigationAdRequests();
  t.tap("/PauseMenu/Overlay/Window/Restart");
  t.step();
  EXPECT_EQ(t.game().sceneName(), "WashRoom");
  EXPECT_NE(&t.get<Pause>("/PauseMenu/Controller"), before);
  EXPECT_FALSE(t.at("/PauseMenu/Overlay").activeSelf());
  EXPECT_EQ(t.game().timeScale(), 1);
  EXPECT_EQ(t.game().prefs().getInt("index"), 1);
  EXPECT_EQ(navigationAdRequests() - ads, 1);
}

}  // namespace
}  // namespace tidy
