// Damaged scenes: one key at a time removed from the level's room parts and
// the shell scenes (a seeded sample, split into shards). Each damaged install
// is refused at launch with every problem naming its file and object, or it
// still plays: the bot clears each room that ships.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "app/session.h"
#include "autoplay/player_bot.h"
#include "game/register.h"
#include "headless/headless.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

using ::testing::HasSubstr;

constexpr int kShards = 10;
constexpr int kRemovalsPerShard = 12;

// Where one key sits: the file, the JSON pointer of its object, the path of
// the scene object that holds it (in its file), and the key.
struct Key {
  std::string file;
  Json::json_pointer parent;
  std::string object;
  bool componentField = false;
  std::string key;
};

void collect(const std::string& file, const Json& j, const Json::json_pointer& at, const std::string& object,
             bool inComponent, std::vector<Key>& out) {
  if (j.is_object()) {
    std::string here = object;
    if (j.contains("name") && j["name"].is_string() && !inComponent) here = object + "/" + j["name"].get<std::string>();
    for (auto& [key, value] : j.items()) {
      out.push_back({file, at, here, inComponent && key != "type", key});
      collect(file, value, at / key, here, inComponent || key == "components", out);
    }
  } else if (j.is_array()) {
    for (size_t k = 0; k < j.size(); ++k) collect(file, j[k], at / k, object, inComponent, out);
  }
}

Json read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return Json::parse(in);
}

// The launch check of an install, as the session makes it.
std::vector<std::string> launchProblems(const std::filesystem::path& assets) {
  Registry registry;
  registerAllClasses(registry);
  Game game(registry, assets);
  game.prefs().openInMemory();
  game.diagnostics().setQuiet(true);
  std::vector<std::string> problems;
  for (const std::string& name : gameScenes())
    if (auto err = game.checkSceneInEveryPart(name)) problems.insert(problems.end(), err->problems.begin(), err->problems.end());
  return problems;
}

std::string botRun(const std::filesystem::path& assets, const std::string& room) {
  Options o;
  o.headless = true;
  o.autoplay = room;
  o.assetsDir = assets.string();
  o.dataDir = test::freshTempDir("damaged-bot").string();
  Session session(o);
  if (!session.start()) return "did not start";
  Headless headless(session.game(), 60);
  for (long frame = 0; !session.over() && frame < 60L * 1800; ++frame) {
    session.playerTurn();
    headless.step();
  }
  if (!session.player()->reached()) return room + ": " + session.player()->report();
  return "";
}

// The rooms that ship, each played by the bot. (The whole game's run needs
// the kitchen, which does not ship yet.)
std::string botRuns(const std::filesystem::path& assets) {
  for (const char* room : {"bathroom", "room"})
    if (std::string stuck = botRun(assets, room); !stuck.empty()) return stuck;
  return "";
}

// Damage the launch check cannot see yet, found by this test; the bot is
// stuck on each, and this test says so the day one is not:
// - the bathroom's last tool (steps 26 to 31) gone: seeing it needs the
//   room's list of tool steps;
// - the room's wall-spray marker left a plain panel (its colour stands in for
//   the picture), which the bot does not take for a marker;
// - the room's cloth without its children (the picture it is drawn with).
const std::set<std::pair<std::string, std::string>> kKnownOpen = {
    {"scenes/parts/bathroom.json /FixtureButtons/PictureTools", "components"},
    {"scenes/parts/bathroom.json /FixtureButtons/Decorations/Shelf", "active"},
    {"scenes/parts/room.json /Markers/WallSpray", "sprite"},
    {"scenes/parts/room.json /Tools/Cloth", "children"},
    // - the bathroom's basin zoom button without its Button.
    {"scenes/parts/bathroom.json /FixtureButtons/BasinZoomButton", "components"}};

class DamagedScenes : public ::testing::TestWithParam<int> {};

TEST_P(DamagedScenes, eachRemovedKeyIsRefusedAtLaunchNamingFileAndObjectOrTheGameStillPlays) {
  auto assets = test::freshTempDir("damaged") / "assets";
  std::filesystem::copy(test::assetsDir(), assets, std::filesystem::copy_options::recursive);
  std::vector<Key> keys;
  for (const auto& dir : {assets / "scenes", assets / "scenes/parts"})
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".json") {
        std::string file = std::filesystem::relative(entry.path(), assets).string();
        collect(file, read(entry.path()), Json::json_pointer(), "", false, keys);
      }
  ASSERT_GT(keys.size(), 1000u);
  std::mt19937 random(20261223);
  std::shuffle(keys.begin(), keys.end(), random);  // the same order in every shard

  int refused = 0, played = 0;
  for (int k = GetParam(); k < kShards * kRemovalsPerShard; k += kShards) {
    const Key& key = keys[static_cast<size_t>(k)];
    SCOPED_TRACE(key.file + " " + key.object + " without \"" + key.key + "\"");
    const Json original = read(assets / key.file);
    Json damaged = original;
    damaged[key.parent].erase(key.key);
    std::ofstream(assets / key.file) << damaged.dump(1);

    std::vector<std::string> problems = launchProblems(assets);
    if (!problems.empty()) {
      ++refused;
      // Every problem names a file and an object; one names where the
      // damage is: its file, or its object or one holding it.
      bool namesThePlace = false;
      for (const std::string& p : problems) {
        EXPECT_THAT(p, ::testing::MatchesRegex("scenes/[A-Za-z0-9_/]+\\.json: (/[^:]*: )?.+")) << "file and object";
        namesThePlace = namesThePlace || p.find(key.file) != std::string::npos;
        for (std::string at = key.object; !at.empty(); at = at.substr(0, at.rfind('/')))
          namesThePlace = namesThePlace || p.find(at) != std::string::npos;
      }
      EXPECT_TRUE(namesThePlace) << problems.front();
    } else {
      ++played;
      if (kKnownOpen.count({key.file + " " + key.object, key.key}))
        EXPECT_NE(botRuns(assets), "") << "fixed: take it off the known open list";
      else
        EXPECT_EQ(botRuns(assets), "") << "the damage loads, so the game must still play";
    }
    std::ofstream(assets / key.file) << original.dump(1);
  }
  std::printf("shard %d: %d refused at launch, %d still playable\n", GetParam(), refused, played);
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedScenes, ::testing::Range(0, kShards));

}  // namespace
}  // namespace tidy
