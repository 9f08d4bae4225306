// The command line is a contract: tests and tools run the real binary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/test_game.h"

namespace tidy {
namespace {

using test::Outcome;
using test::runTidyup;
using ::testing::HasSubstr;

// Lines come without their newline, and a file that cannot be opened gives an empty list, which
// the count in the test then catches.
std::vector<std::string> lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(CommandLine, theHeadlessSplashLogsItsSceneChangeOnceAtFourSeconds) {
  auto dir = test::freshTempDir("cli");
  auto log = dir / "game.log";
  Outcome r = runTidyup("--headless --data-dir " + dir.string() + " --log " + log.string() + " --max-seconds 6");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  int count = 0;
  for (const auto& l : lines(log))
    if (l == "4.000\tChange the Scene..") ++count;
    else EXPECT_THAT(l, ::testing::Not(::testing::HasSubstr("Change the Scene")));
  EXPECT_EQ(count, 1);
}

TEST(CommandLine, describeClassesPrintsEveryClasssFieldTableAsJson) {
  Outcome r = runTidyup("--describe-classes");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json dump = nlohmann::json::parse(r.output);
  // Returns a copy of the first entry with that name. A missing name is recorded as a failure
  // here, with the name in the message, and an empty object is returned.
  auto named = [](const nlohmann::json& list, const std::string& name) {
    for (const auto& e : list)
      if (e["name"] == name) return e;
    ADD_FAILURE() << name << " is missing";
    return nlohmann::json::object();
  };
  // The same classes registered in this process, compared as lists: a class missing from the dump
  // or printed in another order both fail.
  test::TestGame t;
  std::vector<std::string> names;
  for (const auto& c : dump["classes"]) names.push_back(c["name"]);
  EXPECT_EQ(names, t.game().registry().names());

  // Fields in their order, with what each expects and what the scene check
  // asks of it.
  const auto level = named(dump["classes"], "UseCleaningItems");
  // Looked up by position, because `named` would find the field wherever it stood and hide a
  // change of order.
  EXPECT_EQ(level["fields"][0]["name"], "anim");
  const auto anim = named(level["fields"], "anim");
  EXPECT_EQ(anim["expects"], "an array, each entry the path of an object that has a Animator");
  EXPECT_EQ(anim["entries"], 6) << "what every room's level indexes";
  // Ranges include both ends: [0, 5] is the six entries 0 to 5.
  EXPECT_EQ(anim["setEntries"], nlohmann::json::parse("[[0, 5]]"));
  // and what each room's steps index besides.
  ASSERT_EQ(anim["when"].size(), 3u);
  EXPECT_EQ(anim["when"][1]["preferences"], nlohmann::json::parse(R"({"index": 2})"));
  EXPECT_EQ(anim["when"][1]["needs"]["entries"], 35);
  // The highest index is 34, so the array needs 35 entries, but 6 is in neither range and may stay
  // unset.
  EXPECT_EQ(anim["when"][1]["needs"]["setEntries"], nlohmann::json::parse("[[0, 5], [7, 34]]"));
  EXPECT_EQ(named(level["fields"], "help")["set"], true);
  EXPECT_FALSE(named(level["fields"], "count").contains("entries"));
  EXPECT_EQ(named(level["operations"], "BrushIn")["argument"], "none");
  EXPECT_EQ(named(level["operations"], "Soundd")["argument"], "image");
  // Keys scenes may still carry.
  const auto target = named(dump["classes"], "DownLiquid");
  EXPECT_EQ(named(target["ignored"], "show")["why"], "a second colour that nothing applies");
  // A key listed as ignored must not also be offered as a field.
  for (const auto& f : target["fields"]) EXPECT_NE(f["name"], "show");
}

// With --max-seconds 0 the values have to reach prefs.json without any play time. 5 is stored as a
// number, Off as a quoted string.
TEST(CommandLine, preferencesGivenOnTheCommandLineAreStoredBeforeTheFirstFrame) {
  auto dir = test::freshTempDir("cli-pref");
  Outcome r = runTidyup("--headless --data-dir " + dir.string() + " --pref sound1=5 --pref soundImag1=Off --max-seconds 0");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dir / "prefs.json");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_THAT(text.str(), ::testing::HasSubstr("\"sound1\": 5"));
  EXPECT_THAT(text.str(), ::testing::HasSubstr("\"soundImag1\": \"Off\""));
}

TEST(CommandLine, badArgumentsAndABrokenSceneFailWithAReason) {
  Outcome bad = runTidyup("--headless --fps 0");
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_THAT(bad.output, ::testing::HasSubstr("--fps"));
  Outcome pref = runTidyup("--headless --pref novalue");
  EXPECT_NE(pref.exitCode, 0);
  EXPECT_THAT(pref.output, ::testing::HasSubstr("KEY=VALUE"));

  auto assets = test::freshTempDir("cli-assets");
  std::filesystem::create_directories(assets / "scenes");
  // The folder holds this one scene, whose object X names a class that is not registered, so the
  // message can be checked down to file, object and class.
  std::ofstream(assets / "scenes" / "Splash.json") << R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
  Outcome broken = runTidyup("--headless --max-seconds 1 --data-dir " + assets.string() + " --assets " + assets.string());
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_THAT(broken.output, ::testing::HasSubstr("scenes/Splash.json: /X: unknown class \"Nope\""));
}

TEST(CommandLine, valuesThatDoNotFitAreRefusedNotBentIntoOthers) {
  struct Case {
    const char* args;
    const char* says;
  };
  // The two integers lie outside 32 bits, the second by just one. For the seconds, nan compares
  // false with every bound, so a plain "too small or too large" test would let it through, and
  // 1e19 is finite yet beyond a signed 64-bit count.
  for (Case c : {Case{"--pref index=99999999999", "out of range for an integer setting"},
                 Case{"--pref index=-2147483649", "out of range for an integer setting"},
                 Case{"--max-seconds nan", "--max-seconds"}, Case{"--max-seconds 1e19", "--max-seconds"},
                 Case{"--max-seconds 1e308", "--max-seconds"}, Case{"--max-seconds inf", "--max-seconds"},
                 Case{"--max-seconds -1", "--max-seconds"}, Case{"--scene ../scenes/Home", "not by a path"},
                 Case{"--scene parts/pause", "not by a path"}, Case{"--scene ..", "not by a path"}}) {
    auto dir = test::freshTempDir("cli-range");
    Outcome r = runTidyup("--headless --data-dir " + dir.string() + " " + c.args);
    EXPECT_EQ(r.exitCode, 105) << c.args << "\n" << r.output;  // CLI11's validation failure
    EXPECT_THAT(r.output, ::testing::HasSubstr(c.says)) << c.args;
    // The refusal must come before anything is stored, so a bad value leaves no settings file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << c.args;
  }
  auto dir = test::freshTempDir("cli-range-ok");
  // The lowest 32-bit integer is still accepted, one above the value refused earlier. 12ab begins
  // with digits but must be kept whole as text, not cut to 12.
  Outcome ok = runTidyup("--headless --data-dir " + dir.string() + " --pref index=-2147483648 --pref name=12ab --max-seconds 0");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  std::ifstream in(dir / "prefs.json");
  std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_THAT(text, ::testing::HasSubstr("\"index\": -2147483648"));
  EXPECT_THAT(text, ::testing::HasSubstr("\"name\": \"12ab\""));
}

TEST(CommandLine, withoutADisplayTheWindowBuildSaysSoAndSuggestsHeadless) {
  auto dir = test::freshTempDir("cli-nodisplay");
  // env handles its -u removals before its assignments, so SDL_VIDEODRIVER=offscreen appended to
  // this string still takes effect in the second run.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  Outcome none = runTidyup("--data-dir " + dir.string() + " --max-seconds 1", noDisplay);
  EXPECT_EQ(none.exitCode, 2) << none.output;
  EXPECT_THAT(none.output, ::testing::HasSubstr("there is no display"));
  EXPECT_THAT(none.output, ::testing::HasSubstr("--headless"));
  // A driver asked for by name is used as asked.
  Outcome asked = runTidyup("--data-dir " + dir.string() + " --max-seconds 0.1", noDisplay + " SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(asked.exitCode, 0) << asked.output;
}

// A copy of the shipped assets, to damage.
std::filesystem::path copyOfTheAssets(const std::string& tag) {
  // The copy sits one level down, which leaves its parent free for a data folder outside the
  // assets.
  auto dir = test::freshTempDir(tag) / "assets";
  std::filesystem::copy(test::assetsDir(), dir, std::filesystem::copy_options::recursive);
  return dir;
}

// Changes the first occurrence only. A missing `from` is a failure, so a test cannot go on to pass
// with an undamaged file unnoticed; the assertion leaves this helper but not the calling test.
void replaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

TEST(CommandLine, aDamagedInstallIsRefusedAtLaunchWithEveryProblemNamed) {
  auto assets = copyOfTheAssets("cli-damaged");
  auto data = assets.parent_path() / "data";
  // The untouched copy must start silently first, so the refusal further down can only come from
  // the damage.
  Outcome whole = runTidyup("--headless --max-seconds 0 --assets " + assets.string() + " --data-dir " + data.string());
  EXPECT_EQ(whole.exitCode, 0) << "the kitchen and the room do not ship yet, and do not count\n" << whole.output;
  EXPECT_EQ(whole.output, "");

  // Four damages of different kinds go in before a single launch, so a check that stopped at the
  // first problem would fail the expectations below.
  replaceIn(assets / "scenes/parts/bathroom.json", R"({"type": "DragHandler", "showSolutionIndex": 1})",
            R"({"type": "DragHandler"})");
  replaceIn(assets / "scenes/Home.json", R"("call": "Play")", R"("call": "MoreGames")");
  std::filesystem::remove(assets / "art/btn_play.svg");
  // Cuts the file short but leaves it in place, so it must be reported as truncated, not as
  // missing.
  std::filesystem::resize_file(assets / "sounds/pick_up.wav", 1000);
  Outcome r = runTidyup("--headless --max-seconds 5 --assets " + assets.string() + " --data-dir " + data.string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_THAT(r.output, HasSubstr("damaged"));
  EXPECT_THAT(r.output, HasSubstr("scenes/parts/bathroom.json: /Level/Pad DragHandler.showSolutionIndex: must be given"));
  // The bathroom part is included when "index" is 1, and the problem has to name the setting it
  // was found under.
  EXPECT_THAT(r.output, HasSubstr("(built with \"index\" 1)"));
  EXPECT_THAT(r.output, HasSubstr("scenes/Home.json: /Controller HomePage: no button calls Play"));
  EXPECT_THAT(r.output, HasSubstr("picture \"art/btn_play.svg\" is missing"));
  EXPECT_THAT(r.output, HasSubstr("sound \"sounds/pick_up.wav\" is truncated"));
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.json")) << "nothing ran";
}

// Both launches share one data folder while each builds a new game, so only stored settings pass
// from the first to the second.
TEST(ScenePath, playToTheBathroomAndASecondLaunchStartsLockedAgain) {
  auto dir = test::freshTempDir("flow");
  for (int launch = 0; launch < 2; ++launch) {
    test::TestGame t;
    t.game().prefs().open(dir);
    t.loadAsset("Splash");
    // The splash changes scene at four seconds; 4.1 lands just after it.
    t.run(4.1);
    ASSERT_EQ(t.game().sceneName(), "Home");
    // The first launch ends in the bathroom, mode 1, so on the second pass this shows that the
    // choice does not survive a restart.
    EXPECT_EQ(t.game().prefs().getInt("index"), 0) << "launch " << launch;
    t.step();
    if (launch == 0) {
      // A first visit opens the help page by itself; close it like a child would.
      t.tap("/Canvas/HelpPanel/Box/Close");
      t.run(0.5);
    }
    t.tap("/Canvas/Play");
    // The tap's scene change is carried out within this step; the step after the name check gives
    // the new scene a frame before its log is read and its buttons are tapped.
    t.step();
    ASSERT_EQ(t.game().sceneName(), "Mode");
    t.step();
    EXPECT_EQ(t.logCount("00000000"), 1);
    t.tap("/Canvas/Bathroom");
    t.step();
    EXPECT_EQ(t.logCount("ModeIndex : 1"), 1);
    EXPECT_EQ(t.game().sceneName(), "WashRoom");
    t.step();
  }
}

}  // namespace
}  // namespace tidy
