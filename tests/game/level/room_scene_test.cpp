// The real level scene in the room (mode 3), played by taps and rubs as a
// child plays it: the litter into the bin, the guided steps, the curtains
// into the laundry basket, the two groups of decorations, and home.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "autoplay/player_bot.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "game/waste/dustbin.h"
#include "game/waste/waste.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "tests/support/level_scene.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// The room as a child finds it on a later visit: the splash's players exist,
// so effects sound, and the help panel stays closed.
struct Room : test::LevelScene {
  explicit Room(int effects = 4, int mode = 3) : LevelScene(mode, {.fromSplash = true, .effects = effects}) {}
  // Game time passes until the level is at `step`, at most `limit` seconds.
  void runUntilStep(int step, double limit = 15) {
    for (int frames = 0; clean->solutionsIndex != step && frames < limit * 50; ++frames) t.step();
    ASSERT_EQ(clean->solutionsIndex, step);
  }
  // Each dirt of the step rubbed in turn, long enough to come clean.
  void scrub(const std::string& tool, const std::vector<std::string>& dirt) {
    for (const std::string& d : dirt) rub("/Level/Tools/" + tool, at("/Level/Dirt/" + d), 10.5);
  }
  // The step's tool taken, then each drop ring pressed once the liquid
  // before it has landed.
  void pour(const std::string& tool, const std::vector<std::string>& targets) {
    tap("/Level/Tools/" + tool);
    for (const std::string& target : targets) {
      for (int frames = 0; !clean->isActive && frames < 5 * 50; ++frames) t.step();
      ASSERT_TRUE(shown("/Level/Markers/" + target)) << target;
      tap("/Level/Markers/" + target);
    }
  }
  // The step's liquid marks lie on these dirts, mark k on dirt k.
  void landedOn(const std::vector<std::string>& dirt) {
    for (size_t k = 0; k < dirt.size(); ++k) {
      SceneObject* mark = clean->liquidAdd[k];
      ASSERT_TRUE(mark && mark->alive()) << dirt[k];
      const Vec2 landed = mark->position();
      const Vec2 spot = at("/Level/Dirt/" + dirt[k]);
      EXPECT_NEAR(landed.x, spot.x, 1) << dirt[k];
      EXPECT_NEAR(landed.y, spot.y, 1) << dirt[k];
    }
  }
  int clipsOf(const char* file) {
    const SoundControl1* player = t.game().instance<SoundControl1>();
    if (!player || !player->audio) return 0;
    const auto& played = t.headless().recorder().played;
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const RecordingAudio::Played& p) {
      return p.source == player->audio->id() && p.clip == file;
    }));
  }
  Dustbin& bin(const std::string& path) { return t.get<Dustbin>(path); }
};

const std::string kBin = "/Level/Litter/Dustbin";
const std::string kHeap = "/Level/CurtainsDown";
const std::string kBasket = kHeap + "/Basket";
const std::string kDecorations = "/Level/Decorations/";

const std::vector<std::string> kBed{"Pillow", "Teddy", "Lamp"};
const std::vector<std::string> kShelves{"Books", "Globe", "Plant", "Picture", "Vase", "Rocket", "Clock", "Ball"};

// A group's decorations, each taken from its slot and put where it goes.
void decorate(Room& r, const std::string& group, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string target = kDecorations + group + "/Target" + name;
    EXPECT_FALSE(r.shown(target)) << "the target waits for its decoration";
    r.tap(kDecorations + group + "/" + name);
    ASSERT_TRUE(r.shown(target));
    r.tap(target);
    r.t.step();
    EXPECT_TRUE(r.shown(kDecorations + "Placed/" + name));
  }
}

TEST(RoomScene, isPlayedFromItsLitterToHomeByTapsAndRubs) {
  Room r;
  r.run(7.5);  // the guide walks in and the bin starts to glow
  ASSERT_TRUE(r.clean->isWaste);
  for (const char* piece : {"PaperBall", "BananaPeel", "Sock", "Can", "Wrapper", "JuiceBox"}) {
    r.tap(std::string("/Level/Litter/") + piece);
    r.tap(kBin);
  }
  r.run(1);
  ASSERT_EQ(r.clean->solutionsIndex, 7);
  EXPECT_EQ(r.bin(kBin).count, 16) << "the litter went into the bin on the floor";
  EXPECT_FALSE(r.shown("/Level/Curtains"));
  EXPECT_TRUE(r.shown(kHeap));

  r.run(7);  // the guide brings the duster's hint
  r.scrub("Duster", {"Web1", "Web2"});
  r.runUntilStep(8);
  r.scrub("Cloth", {"BedDust1", "BedDust2", "BedDust3"});
  r.runUntilStep(9);
  r.pour("GreenBottle", {"Pour1", "Pour2"});
  r.runUntilStep(10);
  r.landedOn({"RugStain1", "RugStain2"});
  r.scrub("Sponge", {"RugStain1", "RugStain2"});
  r.runUntilStep(11);
  r.pour("WaterSpray", {"WindowSpray1", "WindowSpray2", "WindowSpray3", "WindowSpray4", "WindowSpray5"});
  r.runUntilStep(12);
  r.landedOn({"Smudge1", "Smudge2", "Smudge3", "Smudge4", "Smudge5"});
  r.scrub("Sponge", {"Smudge1", "Smudge2", "Smudge3", "Smudge4", "Smudge5"});
  r.runUntilStep(13);
  r.pour("GreenSpray", {"DeskSpray1", "DeskSpray2"});
  r.runUntilStep(14);
  r.landedOn({"DeskStain1", "DeskStain2"});
  r.scrub("Brush", {"DeskStain1", "DeskStain2"});
  r.runUntilStep(15);
  r.pour("GreenSpray", {"WallSpray"});
  r.runUntilStep(16);
  r.landedOn({"WallSpot"});
  r.scrub("Cloth", {"WallSpot"});
  EXPECT_FALSE(r.shown("/Level/Ui/RetryPanel")) << "no countdown ran out";
  r.run(8);  // the guide hands the curtains over
  ASSERT_TRUE(r.clean->isWaste);

  for (const char* curtain : {"Curtain1", "Curtain2", "Curtain3"}) {
    r.tap(kHeap + "/" + curtain);
    r.tap(kBasket);
  }
  EXPECT_EQ(r.bin(kBasket).count, 19);
  r.run(1.1);
  EXPECT_FALSE(r.shown(kHeap)) << "the basket goes with the curtains";
  r.runUntilStep(20);
  r.run(0.4);

  ASSERT_TRUE(r.shown(kDecorations + "BedGroup"));
  EXPECT_FALSE(r.shown(kDecorations + "ShelfGroup")) << "the second group waits for its turn";
  decorate(r, "BedGroup", kBed);
  r.runUntilStep(23, 1);
  EXPECT_EQ(r.clean->countForDecoration, 0);
  r.run(0.4);
  ASSERT_TRUE(r.shown(kDecorations + "ShelfGroup"));
  decorate(r, "ShelfGroup", kShelves);
  EXPECT_EQ(r.clipsOf("sounds/room_fanfare.wav"), 1);

  for (int frames = 0; r.t.game().sceneName() != "Home" && frames < 15 * 50; ++frames) r.t.step();
  EXPECT_EQ(r.t.game().sceneName(), "Home");
  EXPECT_EQ(r.t.game().prefs().getInt("index"), 3) << "the room's end keeps the mode";
}

// An empty hand finds no target to tap: the decorations' targets show only
// while their decoration is held, so a tap where one goes places nothing.
TEST(RoomScene, aTapWhereADecorationGoesPlacesNothingUntilItIsHeld) {
  Room r;
  r.clean->setStep(20);
  r.clean->isActive = true;  // as the last liquid step's hand-over leaves it
  r.clean->anim[20]->setInteger("SpiderWeb", 1);
  r.run(0.4);
  ASSERT_TRUE(r.shown(kDecorations + "BedGroup"));
  for (const std::string& name : kBed) {
    r.t.headless().press(r.at(kDecorations + "BedGroup/Target" + name));
    r.t.step();
    r.t.headless().release(r.at(kDecorations + "BedGroup/Target" + name));
    r.t.step();
  }
  EXPECT_EQ(r.clean->countForDecoration, 0);
  for (const std::string& name : kBed) EXPECT_FALSE(r.shown(kDecorations + "Placed/" + name)) << name;
  EXPECT_FALSE(r.shown(kDecorations + "ShelfGroup/Books")) << "nor can the second group be picked yet";
}

// The eighth decoration ends the room whether or not effects are on; only
// the fanfare depends on the switch.
TEST(RoomScene, theEighthDecorationEndsTheRoomWithTheFanfareOnlyWhenEffectsAreOn) {
  for (int effects : {4, 5}) {
    SCOPED_TRACE(effects);
    Room r(effects);
    r.t.game().instance<travel2>()->walking = false;
    r.clean->setStep(23);
    r.clean->anim[23]->setInteger("SpiderWeb", 1);
    r.run(0.4);
    decorate(r, "ShelfGroup", kShelves);
    EXPECT_EQ(r.clipsOf("sounds/room_fanfare.wav"), effects == 4 ? 1 : 0);
    r.run(0.8);
    EXPECT_FALSE(r.clean->isFit);
    EXPECT_EQ(r.t.game().instance<travel2>()->index, 8) << "the guide is sent to end the room";
  }
}

// The curtains end their lot only in the basket whose count reaches 19, at a
// curtain's own step; a curtain numbered 16 leaves the step at 16.
TEST(RoomScene, theCurtainsEndOnlyWhenTheBasketCountsNineteenAtACurtainsStep) {
  for (int lastIndex : {19, 16}) {
    SCOPED_TRACE(lastIndex);
    Room r;
    r.t.game().instance<travel2>()->walking = false;
    r.clean->ForTesting();
    r.t.get<Waste>(kHeap + "/Curtain3").index = lastIndex;
    for (const char* curtain : {"Curtain1", "Curtain2", "Curtain3"}) {
      r.tap(kHeap + "/" + curtain);
      EXPECT_FALSE(r.bin(kBin).isDustBin) << "a curtain is for the basket, not the bin";
      r.tap(kBasket);
      r.run(1.1);
      if (std::string(curtain) != "Curtain3") {
        EXPECT_TRUE(r.shown(kHeap)) << curtain;
      }
    }
    EXPECT_EQ(r.bin(kBasket).count, 19);
    EXPECT_EQ(r.shown(kHeap), lastIndex == 16);
    EXPECT_EQ(r.t.game().instance<travel2>()->index == 7, lastIndex == 19);
  }
}

// The shortcut to the curtains, in every mode whose room ships: the step,
// the baskets' animators, and in the room the curtains and their wiggle.
TEST(RoomScene, theShortcutJumpsToTheCurtainsInEveryMode) {
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    test::TestGame probe;
    if (probe.game().checkScene("WashRoom", {{"index", mode}})) continue;  // this room is not built yet
    Room r(4, mode);
    r.clean->ForTesting();
    EXPECT_EQ(r.clean->solutionsIndex, 17);
    EXPECT_TRUE(r.clean->isWaste);
    // The kitchen has no basket: its level has nothing at these entries.
    for (int k : {8, 9})
      if (const Animator* basket = r.clean->liquidAnim[k]) {
        EXPECT_EQ(basket->getInteger("Basket"), 1) << k;
      }
    if (mode != 3) continue;
    r.t.step();
    EXPECT_FALSE(r.shown("/Level/Curtains"));
    EXPECT_TRUE(r.shown(kHeap));
    EXPECT_EQ(r.t.get<Animator>(kHeap + "/Curtain2").getInteger("Waste"), 1);
    r.tap(kHeap + "/Curtain2");
    EXPECT_EQ(r.clean->solutionsIndex, 18);
  }
}

// The last leg of the whole game: the kitchen's next-room action has opened
// the room on the mode screen; the bot takes it, plays the room and is done
// at the home screen its end loads.
TEST(RoomScene, theWholeGamesLastLegGoesFromTheModeScreenThroughTheRoomToHome) {
  test::TestGame t(60);
  t.useDataDir();
  t.loadAsset("Splash");
  t.step();
  t.game().prefs().setInt("index", 3);  // as the kitchen's next-room action leaves it
  t.loadAsset("Mode");
  PlayerBot bot(t.game(), AutoplayRun::All);
  while (!bot.finished() && t.game().time() < 400) {
    std::vector<InputEvent> finger;
    bot.think(finger);
    for (const InputEvent& e : finger) t.game().queueInput(e);
    t.step();
  }
  ASSERT_TRUE(bot.reached()) << bot.report();
  EXPECT_EQ(t.game().sceneName(), "Home");
  // Litter and decorations are taken in any order; every step is acted on.
  std::set<int> steps;
  for (const PlayerBot::Act& a : bot.acts())
    if (a.step > 0) steps.insert(a.step);
  std::set<int> room;
  for (int k = 1; k <= 30; ++k) room.insert(k);
  EXPECT_EQ(steps, room) << "something done at every step of the room";
  EXPECT_TRUE(bot.uncued().empty()) << bot.report();
}

// The player bot from the command line clears the room to the home screen at
// every frame rate, with effects on and off, on a fresh data folder and on
// the launch after it.
TEST(RoomCommandLine, theBotsRoomRunEndsAtHomeAtEveryFrameRateAndOnASecondLaunch) {
  const std::filesystem::path dir = test::freshTempDir("room-bot");
  struct Case {
    int fps;
    int effects;
  };
  for (const Case& c : {Case{30, 4}, Case{60, 5}, Case{144, 4}}) {
    const std::string data = (dir / std::to_string(c.fps)).string();
    for (const char* launch : {"fresh", "second"}) {
      SCOPED_TRACE(std::to_string(c.fps) + " fps, sound1=" + std::to_string(c.effects) + ", " + launch);
      test::Outcome run = test::runTidyup("--headless --autoplay room --fps " + std::to_string(c.fps) +
                                          " --pref sound1=" + std::to_string(c.effects) +
                                          " --max-seconds 400 --data-dir " + data);
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_THAT(run.output, ::testing::HasSubstr("reached the home screen after the room"));
    }
  }
  std::filesystem::remove_all(dir);
}

// The whole game from the splash: the bathroom, the kitchen and the room
// through the screens' own buttons, every ad card closed, home at the end.
TEST(RoomCommandLine, theWholeGamesBotRunEndsAtHomeAfterTheRoom) {
  const std::filesystem::path dir = test::freshTempDir("all-bot");
  test::Outcome run = test::runTidyup("--headless --autoplay all --fps 60 --max-seconds 1500 --data-dir " +
                                      dir.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::HasSubstr("reached the home screen after the room"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tidy
