#include <gtest/gtest.h>

#include "platform/animator.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// A walk that game code keeps asking for every frame, beside a wave asked
// for now and then: "from" keeps the wave from being cut short and the walk
// from starting over.
constexpr const char* kWalker = R"({"objects": [{"name": "Guide", "components": [{"type": "Animator", "controller": {
  "initial": "Away",
  "states": {"Away": {"tracks": [{"property": "x", "keys": [[0, -100]]}]},
             "Walk": {"next": "Stand", "tracks": [{"property": "x", "keys": [[0, -100], [1, 0]]}]},
             "Stand": {"tracks": [{"property": "x", "keys": [[0, 0]]}]},
             "Wave": {"tracks": [{"property": "rotation", "keys": [[0, 0], [0.5, 20]]}]}},
  "when": [{"parameter": "Move", "value": 1, "state": "Walk", "from": ["Away", "Wave"]},
           {"parameter": "Move", "value": 2, "state": "Wave", "from": "Stand"}]}}]}]})";

TEST(AnimatorRules, aRuleWithFromPlaysOnlyOutOfTheStatesItNames) {
  test::TestGame t;
  t.load(kWalker);
  t.step();
  auto& anim = t.get<Animator>("/Guide");
  SceneObject& guide = t.at("/Guide");
  anim.setInteger("Move", 2);
  EXPECT_EQ(anim.currentState(), "Away") << "no wave before the guide stands";
  anim.setInteger("Move", 1);
  t.step(30);
  // Asked for the walk and the wave in turn: the walk goes on where it is.
  for (int k = 0; k < 11; ++k) {
    anim.setInteger("Move", k % 2 + 1);
    t.step();
  }
  EXPECT_EQ(anim.currentState(), "Walk");
  EXPECT_NEAR(guide.localPosition().x, -100 + 100 * 41 / 60.0f, 0.5f);
  t.step(30);
  EXPECT_EQ(anim.currentState(), "Stand");
  anim.setInteger("Move", 2);
  t.step(15);
  EXPECT_EQ(anim.currentState(), "Wave");
  EXPECT_NEAR(guide.rotation(), 10, 0.5f);
  anim.setInteger("Move", 1);
  EXPECT_EQ(anim.currentState(), "Walk") << "the wave is one of the walk's starting states";
}

TEST(AnimatorRules, aRuleFromAnUndefinedStateIsAProblemOfTheScene) {
  test::TestGame t;
  auto err = t.game().loadSceneFromJson("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Animator",
    "controller": {"states": {"On": {}}, "when": [{"parameter": "P", "value": 1, "state": "On", "from": ["Of"]}]}}]}]})",
                                         "Bad.json");
  ASSERT_TRUE(err.has_value());
  ASSERT_EQ(err->problems.size(), 1u);
  EXPECT_NE(err->problems[0].find("undefined state \"Of\""), std::string::npos) << err->problems[0];
}

// A clock shown for a while, hidden, and shown again, with its parameter set
// to the same value each time.
constexpr const char* kClock = R"({"objects": [{"name": "Panel", "children": [
  {"name": "Hand", "components": [{"type": "Animator", "resetWhenHidden": RESET, "controller": {
    "initial": "Still",
    "states": {"Still": {"tracks": [{"property": "rotation", "keys": [[0, 0]]}]},
               "Spin": {"tracks": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}]}},
    "when": [{"parameter": "ClockTime", "value": 1, "state": "Spin"}]}}]}]}]})";

TEST(AnimatorRules, anAnimatorThatResetsWhenHiddenPlaysItsStatesAgainWhenShownAgain) {
  for (bool reset : {true, false}) {
    test::TestGame t;
    std::string scene = kClock;
    scene.replace(scene.find("RESET"), 5, reset ? "true" : "false");
    t.load(scene);
    t.step();
    auto& hand = t.get<Animator>("/Panel/Hand");
    hand.setInteger("ClockTime", 1);
    t.step(30);
    t.at("/Panel").setActive(false);
    t.at("/Panel").setActive(true);
    EXPECT_EQ(hand.getInteger("ClockTime"), reset ? 0 : 1) << reset;
    EXPECT_NEAR(t.at("/Panel/Hand").rotation(), reset ? 0 : 180, 0.5f) << reset;
    hand.setInteger("ClockTime", 1);
    t.step(15);
    EXPECT_NEAR(t.at("/Panel/Hand").rotation(), reset ? 90 : 270, 0.5f) << reset;
  }
}

}  // namespace
}  // namespace tidy
