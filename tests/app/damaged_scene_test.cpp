// Damaged scenes: one key at a time removed from the level's room parts and
// the shell scenes: a seeded sample that takes one key of every role in
// every file (each class's field, each key of an object of each make),
// split into shards. Each damaged install is refused at launch with every
// problem naming its file and object, or it still plays: the bot clears
// every room the damaged file is part of.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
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

constexpr int kShards = 16;
// The sanitizer build plays a quarter of the sample, to keep within CI's
// time; the release build meets every role.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kEvery = 4;
#else
constexpr size_t kEvery = 1;
#endif

// Where one key sits: the file, the JSON pointer of its object, the path of
// the scene object that holds it (in its file), the key, and its role: the
// class and field it fills, or the key of an object with its classes.
struct Key {
  std::string file;
  Json::json_pointer parent;
  std::string object;
  std::string key;
  std::string role;
};

// The classes an object carries, as its make: "Image+Animator".
std::string makeOf(const Json& object) {
  std::vector<std::string> types;
  if (object.contains("components") && object["components"].is_array())
    for (const Json& c : object["components"])
      if (c.is_object() && c.contains("type") && c["type"].is_string()) types.push_back(c["type"].get<std::string>());
  std::sort(types.begin(), types.end());
  std::string make;
  for (const std::string& t : types) make += (make.empty() ? "" : "+") + t;
  return make;
}

// `role` is "" at object level, else the class (and the keys) above.
void collect(const std::string& file, const Json& j, const Json::json_pointer& at, const std::string& object,
             const std::string& role, std::vector<Key>& out) {
  if (j.is_object()) {
    const bool isObject = role.empty();
    std::string here = object;
    if (isObject && j.contains("name") && j["name"].is_string()) here = object + "/" + j["name"].get<std::string>();
    const std::string make = isObject ? makeOf(j) : "";
    for (auto& [key, value] : j.items()) {
      out.push_back({file, at, here, key, isObject ? "object(" + make + ")." + key : role + "." + key});
      if (isObject && key == "components" && value.is_array()) {
        for (size_t k = 0; k < value.size(); ++k) {
          const Json& c = value[k];
          std::string type = c.is_object() && c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>()
                                                                                          : "?";
          collect(file, c, at / key / k, here, type, out);
        }
      } else if (isObject && key != "children" && key != "objects") {
        collect(file, value, at / key, here, "object(" + make + ")." + key, out);
      } else {
        collect(file, value, at / key, here, isObject ? "" : role + "." + key, out);
      }
    }
  } else if (j.is_array()) {
    for (size_t k = 0; k < j.size(); ++k) collect(file, j[k], at / k, object, role, out);
  }
}

Json read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return Json::parse(in);
}

// One key of every role of every file, picked by a fixed seed, in the same
// order in every shard.
std::vector<Key> sample(const std::filesystem::path& assets) {
  std::vector<Key> keys;
  for (const auto& dir : {assets / "scenes", assets / "scenes/parts"})
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".json") {
        std::string file = std::filesystem::relative(entry.path(), assets).string();
        collect(file, read(entry.path()), Json::json_pointer(), "", "", keys);
      }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return std::tie(a.file, a.object, a.key, a.parent) < std::tie(b.file, b.object, b.key, b.parent);
  });
  std::mt19937 random(20261223);
  std::shuffle(keys.begin(), keys.end(), random);
  std::set<std::pair<std::string, std::string>> met;
  std::vector<Key> picked;
  for (const Key& k : keys)
    if (met.insert({k.file, k.role}).second) picked.push_back(k);
  return picked;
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

// The rooms a file is part of that ship (the level includes a part for
// them): a room's own part plays in that room alone, everything else in
// every room.
std::vector<std::string> roomsOf(const std::filesystem::path& assets, const std::string& file) {
  const Json level = read(assets / "scenes/WashRoom.json");
  std::string parts = level.dump();
  std::vector<std::string> rooms;
  const std::pair<const char*, const char*> shipped[] = {
      {"bathroom", "\"1\":\"parts/bathroom.json\""}, {"kitchen", "\"2\":\"parts/kitchen.json\""},
      {"room", "\"3\":\"parts/room.json\""}};
  for (auto [room, part] : shipped) {
    if (parts.find(part) == std::string::npos) continue;
    if (file == std::string("scenes/parts/") + room + ".json") return {room};
    rooms.push_back(room);
  }
  for (const char* room : {"bathroom", "kitchen", "room"})
    if (file == std::string("scenes/parts/") + room + ".json") return {};  // not shipped: nothing to play
  return rooms;
}

std::string botRuns(const std::filesystem::path& assets, const std::string& file) {
  for (const std::string& room : roomsOf(assets, file))
    if (std::string stuck = botRun(assets, room); !stuck.empty()) return stuck;
  return "";
}

// Damage the launch check cannot see yet, found by this test; the bot is
// stuck on each, and this test says so the day one is not.
const std::set<std::pair<std::string, std::string>> kKnownOpen = {
    // An arrow turned: a rotation has a default that is valid, and nothing
    // says which way an arrow points.
    {"scenes/parts/bathroom.json /Choices/Picture/Glow", "rotation"}};

class DamagedScenes : public ::testing::TestWithParam<int> {};

TEST_P(DamagedScenes, eachRemovedKeyIsRefusedAtLaunchNamingFileAndObjectOrTheGameStillPlays) {
  auto assets = test::freshTempDir("damaged") / "assets";
  std::filesystem::copy(test::assetsDir(), assets, std::filesystem::copy_options::recursive);
  const std::vector<Key> keys = sample(assets);
  ASSERT_GT(keys.size(), 500u);

  int refused = 0, played = 0;
  for (size_t k = static_cast<size_t>(GetParam()) * kEvery; k < keys.size(); k += kShards * kEvery) {
    const Key& key = keys[k];
    SCOPED_TRACE(key.file + " " + key.object + " without \"" + key.key + "\" (" + key.role + ")");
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
      EXPECT_FALSE(kKnownOpen.count({key.file + " " + key.object, key.key})) << "refused now: take it off the known open list";
    } else {
      ++played;
      if (kKnownOpen.count({key.file + " " + key.object, key.key}))
        EXPECT_NE(botRuns(assets, key.file), "") << "fixed: take it off the known open list";
      else
        EXPECT_EQ(botRuns(assets, key.file), "") << "the damage loads, so the game must still play";
    }
    std::ofstream(assets / key.file) << original.dump(1);
  }
  std::printf("shard %d: %d refused at launch, %d still playable\n", GetParam(), refused, played);
}

// The damages this test once found loading silently, each now refused at
// launch with its file, object and field named.
TEST(DamagedScenesOnceOpen, areRefusedAtLaunchNamingFileObjectAndField) {
  struct Case {
    const char* file;
    const char* object;  // in its file
    const char* key;
    const char* names;   // what the launch check's problem says, beside the file or the object
  };
  const Case cases[] = {
      {"scenes/parts/bathroom.json", "/FixtureButtons/PictureTools", "components", "step 26 has no tool"},
      {"scenes/parts/bathroom.json", "/FixtureButtons/Decorations/Shelf", "active",
       "/Level/FixtureButtons/Decorations/Shelf Animator: its controller only shows this object"},
      {"scenes/parts/room.json", "/Markers/WallSpray", "sprite", "btn[16]: /Level/Markers/WallSpray shows no picture"},
      {"scenes/parts/bathroom.json", "/FixtureButtons/BasinZoomButton", "components",
       "no button calls BasinTapClick inside /Level/FixtureButtons/BasinZoomButton"},
      {"scenes/parts/room.json", "/Dirt/BedDust2/Dirt", "sprite",
       "Health4Glass.spiderWebImage: /Level/Dirt/BedDust2/Dirt shows no picture"},
      {"scenes/parts/bathroom.json", "/FixtureButtons/Decorations/Shelf/Plant", "selectDecorationIndex",
       "/Level/FixtureButtons/Decorations/Shelf/Plant Decorations.selectDecorationIndex: must be given"},
      {"scenes/parts/bathroom.json", "/FixtureButtons/Decorations/Basin/TargetDuck", "components",
       "steps 18 to 20 place 3 decorations and the scene has 2 targets"},
      {"scenes/parts/kitchen.json", "/Choices/Microwave", "indexForSelectedOne",
       "/Level/Choices/Microwave SelectAnyOne.indexForSelectedOne: must be given"},
      {"scenes/parts/kitchen.json", "/Tools/MicrowaveSpray", "size", "/Level/Tools/MicrowaveSpray DragHandler: a tool"},
      {"scenes/parts/bathroom.json", "/FixtureButtons/Decorations/Shelf/Plant", "components",
       "steps 22 to 23 place decoration 4 and no Decorations in the scene has selectDecorationIndex 4"},
      {"scenes/parts/kitchen.json", "/FixtureButtons/FridgeItems/Apple", "components",
       "steps 29 to 34 place decoration 3 and no Decorations in the scene has selectDecorationIndex 3"},
      {"scenes/parts/room.json", "/Decorations/ShelfGroup/Rocket", "components",
       "steps 23 to 30 place decoration 9 and no Decorations in the scene has selectDecorationIndex 9"},
      {"scenes/parts/bathroom.json", "/Markers/Spray1", "active", "btn[4]: /Level/Markers/Spray1 is shown from the start"},
      {"scenes/parts/kitchen.json", "/Dirt/Fixture15Spot1", "pos",
       "/Level/Dirt/Fixture15Spot1: its OverlapArea is aimed at by a touch or a drag where it stands, so it needs a \"pos\""},
      {"scenes/parts/bathroom.json", "/Tools/GreenBottle", "components",
       "step 2 has no tool: no DragHandler in the scene has showSolutionIndex 2"},
      {"scenes/parts/bathroom.json", "/Choices/WaterButton", "components",
       "cleanItems[1]: /Level/Choices/WaterButton has no Button"},
      {"scenes/parts/room.json", "/Litter/Dustbin", "components", "needs a Dustbin in the scene outside _curtains[1]"},
      {"scenes/parts/kitchen.json", "/FixtureButtons/MicrowaveShut", "active",
       "microBtn: /Level/FixtureButtons/MicrowaveShut is shown from the start"},
      {"scenes/parts/kitchen.json", "/FixtureButtons/PlaceApple", "active",
       "decorationItems[3]: /Level/FixtureButtons/PlaceApple is shown from the start"},
      {"scenes/parts/room.json", "/Controller", "brushCleanerItems",
       "brushCleanerItems does not list /Level/Dirt/"},
      {"scenes/parts/bathroom.json", "/FixtureButtons/PictureSpray", "components",
       "btn[24]: /Level/FixtureButtons/PictureSpray is shown at step 29, whose press pours on it, and has no DownLiquid"},
      {"scenes/parts/bathroom.json", "/BasinSteps/MirrorSpray", "components",
       "btn[8]: /Level/BasinSteps/MirrorSpray is shown at step 9, whose press pours on it, and has no DownLiquid"},
      {"scenes/parts/room.json", "/Decorations/ShelfGroup/Picture/Picture", "components",
       "/Level/Decorations/ShelfGroup/Picture Decorations: a decoration shows what it offers"},
      {"scenes/WashRoom.json", "/Level", "pos",
       "/Level: the parts it includes are laid out from its middle and drawn, so it needs a \"pos\""},
      {"scenes/parts/kitchen.json", "/Hints/Star27", "pos",
       "stars[27]: /Level/Hints/Star27 has no \"pos\"; this role points at a place of its own"},
      // The panel is named by the controller of each room that shows it.
      {"scenes/parts/level_ui.json", "/Ui/CompletePanel", "components",
       "bathRoomComplete: /Level/Ui/CompletePanel has no TouchBlocker"},
  };
  auto assets = test::freshTempDir("damaged-once-open") / "assets";
  std::filesystem::copy(test::assetsDir(), assets, std::filesystem::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.object + " without \"" + c.key + "\"");
    std::vector<Key> all;
    const Json original = read(assets / c.file);
    collect(c.file, original, Json::json_pointer(), "", "", all);
    auto it = std::find_if(all.begin(), all.end(), [&](const Key& k) { return k.object == c.object && k.key == c.key; });
    ASSERT_NE(it, all.end());
    Json damaged = original;
    damaged[it->parent].erase(c.key);
    std::ofstream(assets / c.file) << damaged.dump(1);
    std::vector<std::string> problems = launchProblems(assets);
    EXPECT_THAT(problems, ::testing::Contains(::testing::AllOf(::testing::AnyOf(HasSubstr(c.file), HasSubstr(c.object)),
                                                               HasSubstr(c.names))));
    std::ofstream(assets / c.file) << original.dump(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedScenes, ::testing::Range(0, kShards));

}  // namespace
}  // namespace tidy
