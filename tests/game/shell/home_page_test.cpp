/*
 * Checks the home screen: opening and closing its three panels, the particles that hide and return
 * with them, the help page of a first visit, and leaving the screen. The HomePage tests build a
 * small JSON scene and call the controller's methods directly, so closing delays can be counted in
 * frames. The last test loads the shipped Splash and Home scenes and taps buttons, which covers
 * their wiring too. The stored "in" value decides whether the help page opens by itself, so it has
 * to be written before Home loads.
 */
#include <gtest/gtest.h>

#include "game/common/anim_params.h"

#include <array>

#include "game/ads/navigation_ad.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "game/shell/home_page.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// Three closed panels with the shared panel animation, three particles
// (the third starts hidden) and the controller.
constexpr const char* kHomeScene = R"({"objects": [
    {"name": "P0", "components": [{"type": "ParticleEffect"}]},
    {"name": "P1", "components": [{"type": "ParticleEffect"}]},
    {"name": "P2", "active": false, "components": [{"type": "ParticleEffect"}]},
    {"name": "Exit", "active": false, "components": [{"type": "Animator", "controller": "panel"}], "children": [
      {"name": "No", "components": [{"type": "Button", "onPress": [{"target": "/Controller", "call": "No"}]}]}]},
    {"name": "Shop", "active": false, "components": [{"type": "Animator", "controller": "panel"}], "children": [
      {"name": "Close", "components": [{"type": "Button", "onPress": [{"target": "/Controller", "call": "ShopPanelExit"}]}]}]},
    {"name": "Help", "active": false, "components": [{"type": "Animator", "controller": "panel"}], "children": [
      {"name": "Close", "components": [{"type": "Button", "onPress": [{"target": "/Controller", "call": "HelpPageClose"}]}]}]},
    {"name": "Play", "components": [{"type": "Button", "onPress": [{"target": "/Controller", "call": "Play"}]}]},
    {"name": "Controller", "components": [{"type": "HomePage",
      "exitPanel": "/Exit", "shopPanel": "/Shop", "helpPanel": "/Help",
      "anim": ["/Exit", "/Shop", "/Help"], "particles": ["/P0", "/P1", "/P2"]}]}]})";

using Shown = std::array<bool, 3>;

// Loads the small scene and runs one frame, so the controller has started before a test calls it.
// The visit number defaults to 2, which keeps the help page shut.
struct HomeFixture {
  explicit HomeFixture(int visit = 2) {
    // Zero leaves the key unwritten, which is how a fresh install looks.
    if (visit) t.game().prefs().setInt("in", visit);
    t.load(kHomeScene, "Home");
    t.step();
  }
  HomePage& home() { return t.get<HomePage>("/Controller"); }
  bool active(std::string_view path) { return t.at(path).activeSelf(); }
  int panelState(std::string_view path) { return t.get<Animator>(path).getInteger(panel::kName); }
  Shown particles() { return {active("/P0"), active("/P1"), active("/P2")}; }
  test::TestGame t;
};

TEST(HomePage, eachPanelOpensClosesAndIsGone0_4SecondsLater) {
  struct Case {
    const char* panel;
    void (HomePage::*open)();
    void (HomePage::*close)();
    Shown whileOpen, afterClose;
    int adsAsked;
  };
  // The panels treat the particles differently. Exit and Shop leave P1 showing and Help hides all
  // three; closing Exit or Help shows all three, even P2 that began hidden, while closing Shop
  // leaves P2 hidden.
  for (const Case& c : {Case{"/Exit", &HomePage::ExitPanel, &HomePage::No, {false, true, false}, {true, true, true}, 1},
                        Case{"/Shop", &HomePage::ShopPanel, &HomePage::ShopPanelExit, {false, true, false},
                             {true, true, false}, 0},
                        Case{"/Help", &HomePage::HelpPanel, &HomePage::HelpPageClose, {false, false, false},
                             {true, true, true}, 1}}) {
    SCOPED_TRACE(c.panel);
    HomeFixture f;
    (f.home().*c.open)();
    EXPECT_TRUE(f.active(c.panel));
    // The animator parameter reads 1 for an open panel and 2 for a closing one; 0 is a panel that
    // was not opened.
    EXPECT_EQ(f.panelState(c.panel), 1);
    EXPECT_EQ(f.particles(), c.whileOpen);
    f.t.step(10);

    int ads = navigationAdRequests();
    (f.home().*c.close)();
    EXPECT_EQ(navigationAdRequests() - ads, c.adsAsked);
    EXPECT_EQ(f.panelState(c.panel), 2);
    f.t.step(23);  // 0.4 s at 60 fps is 24 frames
    EXPECT_TRUE(f.active(c.panel));
    // The particles return together with the panel's disappearance on frame 24, not with the
    // press.
    EXPECT_EQ(f.particles(), c.whileOpen);
    f.t.step();
    EXPECT_FALSE(f.active(c.panel));
    EXPECT_EQ(f.particles(), c.afterClose);
  }
}

TEST(HomePage, aPanelOpenedAgainWhileClosingStaysOpen) {
  HomeFixture f;
  f.home().ExitPanel();
  f.home().No();
  f.t.step(10);
  f.home().ExitPanel();
  // The first close was due 24 frames after No, and the panel was reopened after 10. Running 60
  // more passes that moment, so a hide still pending from No would show up here, as would P0
  // coming back.
  f.t.step(60);
  EXPECT_TRUE(f.active("/Exit"));
  EXPECT_EQ(f.panelState("/Exit"), 1);
  EXPECT_FALSE(f.active("/P0"));
}

TEST(HomePage, theFirstVisitOpensTheHelpPageByItself) {
  struct Case {
    int visit;  // stored "in"; 0 is a fresh install
    bool opens;
  };
  for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(testing::Message() << "\"in\" " << c.visit);
    HomeFixture f(c.visit);
    EXPECT_EQ(f.active("/Help"), c.opens);
    EXPECT_EQ(f.panelState("/Help"), c.opens ? 1 : 0);
    // Opening leaves indexSet at 2 and staying shut leaves it at 1, but the stored "in" is 2
    // afterwards in all three cases.
    EXPECT_EQ(f.home().indexSet, c.opens ? 2 : 1);
    EXPECT_EQ(f.t.game().prefs().getInt("in"), 2);
    if (c.opens) {
      EXPECT_EQ(f.particles(), (Shown{false, false, false}));
    }
  }
  // Once shown, the next visit starts closed.
  HomeFixture f(0);
  // The same game loads the scene again, so the second load reads the value that the first one
  // stored.
  f.t.load(kHomeScene, "Home");
  f.t.step();
  EXPECT_FALSE(f.active("/Help"));
}

TEST(HomePage, playLoadsTheModeScreenExitQuitsAndMoreGamesOnlyLogs) {
  HomeFixture f;
  int ads = navigationAdRequests();
  f.home().MoreGames();
  EXPECT_EQ(f.t.logLines().back(), "Moregames.................");
  EXPECT_FALSE(f.t.game().loadPending());
  f.home().Play();
  EXPECT_EQ(f.t.game().pendingScene(), "Mode");
  EXPECT_FALSE(f.t.game().quitRequested());
  f.home().Exit();
  EXPECT_TRUE(f.t.game().quitRequested());
  // None of the three actions, not even leaving for Mode, asks for a navigation ad.
  EXPECT_EQ(navigationAdRequests(), ads);
}

// The real screen: its buttons reach the right operations, an open panel
// keeps touches from the buttons under it, and the music button flips the
// music that the splash started.
TEST(HomeScene, buttonsOpenAndCloseThePanelsAndFlipTheMusic) {
  test::TestGame t;
  // The splash comes first because its music player lasts into the next scene, and the checks at
  // the end read it at /Music.
  t.loadAsset("Splash");
  t.step();
  t.game().prefs().setInt("in", 2);
  t.loadAsset("Home");
  t.step();
  auto shown = [&](std::string_view path) { return t.at(path).activeSelf(); };
  struct Case {
    const char *open, *panel, *close;
  };
  for (Case c : {Case{"/Canvas/Exit", "/Canvas/ExitPanel", "/Canvas/ExitPanel/Box/No"},
                 Case{"/Canvas/Shop", "/Canvas/ShopPanel", "/Canvas/ShopPanel/Box/Close"},
                 Case{"/Canvas/Help", "/Canvas/HelpPanel", "/Canvas/HelpPanel/Box/Close"}}) {
    SCOPED_TRACE(c.panel);
    t.tap(c.open);
    t.step();
    EXPECT_TRUE(shown(c.panel));
    t.tap("/Canvas/Play");
    t.step();
    EXPECT_FALSE(t.game().loadPending()) << "Play answered under an open panel";
    t.tap(c.close);
    t.step(30);
    EXPECT_FALSE(shown(c.panel));
  }
  t.tap("/Canvas/MusicButton");
  t.step();
  // Off is stored as 5, and the player's volume and the button's picture must follow it.
  EXPECT_EQ(t.game().prefs().getInt("sound"), 5);
  EXPECT_FLOAT_EQ(t.get<AudioSource>("/Music").volume, 0);
  EXPECT_EQ(t.get<Image>("/Canvas/MusicButton").sprite.path, "art/btn_music_off.svg");
  t.tap("/Canvas/Play");
  t.step();
  EXPECT_EQ(t.game().sceneName(), "Mode");
}

}  // namespace
}  // namespace tidy
