// The real level scene, checked in every mode: a room that ships loads, a
// mode whose room is not there yet is refused in words that name it, and
// what a child sees in each room says what to do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "autoplay/player_bot.h"
#include "game/level/use_cleaning_items.h"

#include "game/cleaning/check.h"
#include "game/cleaning/scrubbing.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "tests/support/level_scene.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

using ::testing::HasSubstr;

TEST(LevelScene, eachModeLoadsItsOwnRoomOrIsRefusedNamingTheMode) {
  struct Case {
    int mode;
    const char* refusal;  // null: the room ships
  };
  for (const Case& c : {Case{1, nullptr}, Case{2, nullptr}, Case{3, nullptr},
                        Case{0, "no part to include for \"index\" 0"}}) {
    test::TestGame t;
    auto verdict = t.game().checkScene("WashRoom", {{"index", c.mode}});
    if (!c.refusal) {
      EXPECT_FALSE(verdict.has_value()) << "mode " << c.mode << ": " << verdict->problems.front();
      continue;
    }
    ASSERT_TRUE(verdict.has_value()) << "mode " << c.mode;
    EXPECT_THAT(verdict->problems.front(), HasSubstr("scenes/WashRoom.json: /Level: " + std::string(c.refusal)));
  }
}

TEST(LevelScene, theBathroomIsWhatModeOnePlays) {
  test::TestGame t;
  t.game().prefs().setInt("index", 1);
  t.loadAsset("WashRoom");
  EXPECT_NE(t.game().findPath("/Level/Room/Bathtub"), nullptr);
  EXPECT_NE(t.game().findPath("/Level/Controller"), nullptr);
}

// A child taps the dirt: every liquid target that leaves a mark stands on
// the dirt its liquid cleans (on its centre, or on a long strip two
// targets share).
TEST(LevelScene, everyLiquidTargetStandsOnTheDirtItCleans) {
  struct Target {
    const char* target;
    const char* dirt;
    bool shared = false;  // one of two targets on a long strip of dirt
  };
  struct Room {
    int mode;
    std::vector<Target> targets;
  };
  const std::vector<Room> rooms{
      {1,
       {{"Markers/Pour1", "Dirt/Stain1"}, {"Markers/Pour2", "Dirt/Stain2"}, {"Markers/Squirt", "Dirt/ToiletSpot"},
        {"Markers/Spray1", "Dirt/WallSpot1"}, {"Markers/Spray2", "Dirt/WallSpot2"},
        {"BasinSteps/MirrorSpray", "Dirt/Basin10Spot1"}, {"BasinSteps/BowlPour1", "Dirt/Basin12Spot1"},
        {"BasinSteps/BowlPour2", "Dirt/Basin12Spot2"}, {"BasinSteps/PedestalSpray", "Dirt/Basin14Spot1"},
        {"FixtureButtons/PictureSpray", "Dirt/Fixture30Spot1"}}},
      {2,
       {{"Markers/Pour1", "Dirt/Sticky1"}, {"Markers/Pour2", "Dirt/Sticky2"}, {"Markers/Pour3", "Dirt/Sticky3"},
        {"Markers/Spray1", "Dirt/Smudge1"}, {"Markers/Spray2", "Dirt/Smudge2"}, {"Markers/Spray3", "Dirt/Smudge3"},
        {"Markers/Spray4", "Dirt/Smudge4"}, {"Markers/Spray5", "Dirt/Smudge5"}, {"Markers/Spray6", "Dirt/Smudge6"},
        {"Markers/Spray7", "Dirt/Smudge7"}, {"Markers/Spray8", "Dirt/Smudge8"},
        {"Markers/SinkSpray1", "Dirt/Fixture15Spot1"}, {"Markers/SinkSpray2", "Dirt/Fixture15Spot2"},
        {"Markers/StoveSpray1", "Dirt/Fixture17Spot1"}, {"Markers/StoveSpray2", "Dirt/Fixture17Spot2"},
        {"Markers/BurnerSpray1", "Dirt/Fixture19Spot1", true}, {"Markers/BurnerSpray2", "Dirt/Fixture19Spot1", true},
        {"Markers/MicrowaveSpray", "Dirt/Fixture22Spot1"},
        {"Markers/InsideSpray", "Views/MicrowaveOpen/Fixture24Spot1"},
        {"Markers/FridgeSpray1", "Views/FridgeOpen/Fixture27Spot1"},
        {"Markers/FridgeSpray2", "Views/FridgeOpen/Fixture27Spot2"}}},
      {3,
       {{"Markers/Pour1", "Dirt/RugStain1"}, {"Markers/Pour2", "Dirt/RugStain2"},
        {"Markers/WindowSpray1", "Dirt/Smudge1"}, {"Markers/WindowSpray2", "Dirt/Smudge2"},
        {"Markers/WindowSpray3", "Dirt/Smudge3"}, {"Markers/WindowSpray4", "Dirt/Smudge4"},
        {"Markers/WindowSpray5", "Dirt/Smudge5"}, {"Markers/DeskSpray1", "Dirt/DeskStain1"},
        {"Markers/DeskSpray2", "Dirt/DeskStain2"}, {"Markers/WallSpray", "Dirt/WallSpot"}}},
  };
  for (const Room& room : rooms) {
    test::LevelScene level(room.mode);
    for (const Target& k : room.targets) {
      SCOPED_TRACE(std::to_string(room.mode) + " " + k.target);
      const SceneObject& target = level.t.at(std::string("/Level/") + k.target);
      const SceneObject& dirt = level.t.at(std::string("/Level/") + k.dirt);
      if (k.shared) {
        EXPECT_TRUE(dirt.contains(target.position())) << "on the strip of dirt";
        EXPECT_NEAR(target.position().y, dirt.position().y, 1);
        continue;
      }
      EXPECT_NEAR(target.position().x, dirt.position().x, 1);
      EXPECT_NEAR(target.position().y, dirt.position().y, 1);
    }
  }
}

// A target that waits for the liquid before it is drawn dim and still; the
// moment it takes a press it pulses at full strength, so a child sees which
// one to tap next.
TEST(LevelScene, aLiquidTargetThatStartsTakingPressesStartsToPulse) {
  struct Case {
    int mode, step;
    const char* tool;
    std::vector<std::string> targets;
  };
  const Case cases[] = {
      {1, 2, "/Level/Tools/GreenBottle", {"/Level/Markers/Pour1", "/Level/Markers/Pour2"}},
      {1, 6, "/Level/Tools/WaterSpray", {"/Level/Markers/Spray1", "/Level/Markers/Spray2"}},
      {2, 8, "/Level/Tools/GreenBottle", {"/Level/Markers/Pour1", "/Level/Markers/Pour2", "/Level/Markers/Pour3"}},
      {3, 11, "/Level/Tools/WaterSpray", {"/Level/Markers/WindowSpray1", "/Level/Markers/WindowSpray2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.mode) + "/" + std::to_string(k.step));
    test::LevelScene level(k.mode);
    level.clean->setStep(k.step);
    level.clean->isActive = true;
    level.tap(k.tool);
    auto pulsing = [&](const std::string& target) {
      const SceneObject& o = level.t.at(target);
      const Animator* look = o.get<Animator>();
      return o.activeInHierarchy() && look && look->currentState() == "Ready" && o.alpha() > 0.75f;
    };
    level.run(0.1);
    for (const std::string& target : k.targets) EXPECT_TRUE(pulsing(target)) << target << " takes the first press";
    level.tap(k.targets[0]);
    level.run(0.1);
    const std::string& next = k.targets[1];
    ASSERT_TRUE(level.shown(next));
    EXPECT_FALSE(pulsing(next)) << "it waits while the first liquid is on its way";
    EXPECT_LT(level.t.at(next).alpha(), 0.5f);
    for (int frames = 0; !level.clean->isActive && frames < 5 * 50; ++frames) level.t.step();
    ASSERT_TRUE(level.clean->isActive);
    level.t.step();
    EXPECT_TRUE(pulsing(next)) << "it pulses once a press on it pours";
  }
}

// The screen asks for one thing at a time: a surface's progress bar shows
// only while the level is at that surface's step.
TEST(LevelScene, onlyTheBarsOfTheStepBeingCleanedAreDrawn) {
  struct Case {
    int mode;
    std::vector<int> steps;  // visited in this order after the level starts
  };
  for (const Case& k : {Case{1, {3, 8, 25, 30}}, Case{2, {9, 11, 17, 22}}, Case{3, {8, 12, 16}}}) {
    test::LevelScene level(k.mode);
    auto check = [&] {
      const int step = level.clean->solutionsIndex;
      SCOPED_TRACE("mode " + std::to_string(k.mode) + " step " + std::to_string(step));
      int drawn = 0;
      for (SceneObject* surface : level.clean->brushCleanerItems) {
        if (!surface) continue;
        const bool ofStep = surface->get<Check>()->inCheckIndex == step;
        const SceneObject& bar = surface->get<Health4Glass>()->bar->object();
        EXPECT_EQ(bar.activeSelf(), ofStep) << surface->path();
        drawn += bar.activeInHierarchy();
      }
      return drawn;
    };
    check();
    for (int step : k.steps) {
      level.clean->setStep(step);
      level.t.step();
      EXPECT_GT(check(), 0) << "the step's own bars are drawn";
    }
  }
}

// The choice's arrows ask which fixture to clean next: they go as soon as
// one is chosen, while the frames stay, and come back with the choice for
// the fixtures left.
TEST(LevelScene, theChoiceArrowsShowOnlyWhileAFixtureIsToBeChosen) {
  struct Case {
    int mode;
    std::vector<std::string> choices;  // the first is chosen
  };
  for (const Case& k : {Case{1, {"Basin", "Picture", "Bathtub"}}, Case{2, {"Sink", "Stove", "Microwave"}}}) {
    SCOPED_TRACE(k.mode);
    test::LevelScene level(k.mode);
    auto arrow = [&](const std::string& choice) { return level.shown("/Level/Choices/" + choice + "/Glow"); };
    level.clean->showRemainingChoices();
    for (const std::string& c : k.choices) EXPECT_TRUE(arrow(c)) << c;
    level.tap("/Level/Choices/" + k.choices[0]);
    for (const std::string& c : k.choices) {
      EXPECT_FALSE(arrow(c)) << c << " while a fixture is cleaned";
      EXPECT_TRUE(level.shown("/Level/Choices/" + c)) << c;
    }
    level.run(2);
    for (const std::string& c : k.choices) EXPECT_FALSE(arrow(c)) << c << " as its first step goes on";
    level.clean->hideChoices();  // the fixture is done; the guide brings the choice back
    level.clean->showRemainingChoices();
    EXPECT_FALSE(level.shown("/Level/Choices/" + k.choices[0]));
    for (size_t n = 1; n < k.choices.size(); ++n) EXPECT_TRUE(arrow(k.choices[n])) << k.choices[n];
  }
}

// While the basin is seen close up, a touch anywhere on it reaches the
// zoomed view only: not the choices, tools or the touch pad behind it.
TEST(LevelScene, theZoomedBasinTakesEveryTouchOnItself) {
  test::LevelScene level(1);
  level.clean->showRemainingChoices();
  level.clean->setStep(14);
  level.t.at("/Level/FixtureButtons/BasinZoomButton").setActive(true);
  level.tap("/Level/FixtureButtons/BasinZoomButton");
  const SceneObject& zoom = level.t.at("/Level/BasinZoom");
  ASSERT_TRUE(zoom.activeInHierarchy());
  auto inZoom = [&](const SceneObject* o) {
    for (; o; o = o->parent())
      if (o == &zoom) return true;
    return false;
  };
  for (const char* behind : {"/Level/Choices/Picture", "/Level/Choices/Bathtub", "/Level/Tools/Cloth",
                             "/Level/Tools/GreenBottle"}) {
    SceneObject* hit = level.t.game().hitTest(level.at(behind), kHookPointer);
    EXPECT_TRUE(inZoom(hit)) << behind << " is hit through the zoom: " << (hit ? hit->path() : "nothing");
  }
  SceneObject* floor = level.t.game().hitTest({640, 700}, kHookPointer | kHookDrag);
  EXPECT_TRUE(inZoom(floor)) << (floor ? floor->path() : "nothing");
  const int step = level.clean->solutionsIndex;
  level.t.headless().press(level.at("/Level/Choices/Bathtub"));
  level.t.step();
  level.t.headless().release(level.at("/Level/Choices/Bathtub"));
  level.run(1);
  EXPECT_EQ(level.clean->solutionsIndex, step);
}

// The bot asks the touch map of a look in place of one hit test per point:
// it must answer as the hit test does, everywhere, in every room, with the
// zoomed basin up (a subtree over all) and down.
TEST(LevelScene, theTouchMapAnswersEveryPointAsTheHitTestDoes) {
  for (int mode : {1, 2, 3}) {
    test::LevelScene level(mode);
    for (bool zoomed : {false, true}) {
      if (zoomed && mode != 1) continue;
      if (zoomed) {
        level.t.at("/Level/FixtureButtons/BasinZoomButton").setActive(true);
        level.tap("/Level/FixtureButtons/BasinZoomButton");
      }
      // A map filled again in place (as the bot keeps one) answers as a new one.
      Game::TouchMap kept;
      for (unsigned mask : {unsigned{kHookPointer}, unsigned{kHookDrag}, kHookPointer | kHookDrag}) {
        const Game::TouchMap map = level.t.game().touchMap(mask);
        level.t.game().touchMap(mask, kept);
        int differ = 0, keptDiffer = 0;
        for (float x = 0; x <= 1280; x += 7.5f)
          for (float y = 0; y <= 720; y += 7.5f) {
            differ += map.topmost({x, y}) != level.t.game().hitTest({x, y}, mask);
            keptDiffer += kept.topmost({x, y}) != map.topmost({x, y});
          }
        EXPECT_EQ(differ, 0) << "room " << mode << (zoomed ? ", zoomed" : "") << ", hooks " << mask;
        EXPECT_EQ(keptDiffer, 0) << "room " << mode << (zoomed ? ", zoomed" : "") << ", hooks " << mask;
      }
    }
  }
}

// A tool's ring glows only while that tool is the one to take: never before
// its step, never after its fixture is done. The bot plays each room; a
// ring may take a moment to fade when its step ends.
TEST(LevelScene, aToolsRingGlowsOnlyAtItsOwnStep) {
  for (AutoplayRun run : {AutoplayRun::Kitchen, AutoplayRun::Room}) {
    const int mode = autoplayMode(run);
    SCOPED_TRACE(mode);
    test::TestGame t(50);
    t.useDataDir();
    t.loadAsset("Splash");
    t.step();
    t.game().prefs().setInt("index", mode);
    t.loadAsset("WashRoom");
    PlayerBot bot(t.game(), run);
    std::map<const SceneObject*, double> strayFrom;
    std::set<std::string> strays;
    while (!bot.finished() && t.game().time() < 600) {
      std::vector<InputEvent> finger;
      bot.think(finger);
      for (const InputEvent& e : finger) t.game().queueInput(e);
      t.step();
      const UseCleaningItems* level = t.game().instance<UseCleaningItems>();
      if (!level) continue;  // the room is over
      const UseCleaningItems& clean = *level;
      const int step = clean.solutionsIndex;
      const Animator* own = step >= 0 && step < static_cast<int>(clean.anim.size()) ? clean.anim[step] : nullptr;
      // Entry 0 is the litter's call, which lasts the whole lot.
      for (size_t k = 1; k < clean.anim.size(); ++k) {
        const Animator* a = clean.anim[k];
        if (!a || a == own || !a->object().alive()) continue;
        const SceneObject& ring = a->object();
        const Image* picture = ring.get<Image>();
        if (!picture || picture->sprite.path.find("hint_ring") == std::string::npos) continue;
        if (!ring.activeInHierarchy() || ring.alpha() < 0.05f) {
          strayFrom.erase(&ring);
          continue;
        }
        const double since = strayFrom.emplace(&ring, t.game().time()).first->second;
        if (t.game().time() - since > 0.5)
          strays.insert(ring.path() + " (anim[" + std::to_string(k) + "]) at step " + std::to_string(step));
      }
    }
    EXPECT_TRUE(bot.reached()) << bot.report();
    EXPECT_THAT(strays, ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace tidy
