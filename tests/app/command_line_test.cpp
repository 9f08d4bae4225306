// The command line is a contract: tests and tools run the real binary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/test_game.h"

namespace tidy {
namespace {

using test::Outcome;
using test::runTidyup;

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
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << c.args;
  }
  auto dir = test::freshTempDir("cli-range-ok");
  Outcome ok = runTidyup("--headless --data-dir " + dir.string() + " --pref index=-2147483648 --pref name=12ab --max-seconds 0");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  std::ifstream in(dir / "prefs.json");
  std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_THAT(text, ::testing::HasSubstr("\"index\": -2147483648"));
  EXPECT_THAT(text, ::testing::HasSubstr("\"name\": \"12ab\""));
}

TEST(CommandLine, withoutADisplayTheWindowBuildSaysSoAndSuggestsHeadless) {
  auto dir = test::freshTempDir("cli-nodisplay");
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  Outcome none = runTidyup("--data-dir " + dir.string() + " --max-seconds 1", noDisplay);
  EXPECT_EQ(none.exitCode, 2) << none.output;
  EXPECT_THAT(none.output, ::testing::HasSubstr("there is no display"));
  EXPECT_THAT(none.output, ::testing::HasSubstr("--headless"));
  // A driver asked for by name is used as asked.
  Outcome asked = runTidyup("--data-dir " + dir.string() + " --max-seconds 0.1", noDisplay + " SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(asked.exitCode, 0) << asked.output;
}

TEST(ScenePath, playToTheBathroomAndASecondLaunchStartsLockedAgain) {
  auto dir = test::freshTempDir("flow");
  for (int launch = 0; launch < 2; ++launch) {
    test::TestGame t;
    t.game().prefs().open(dir);
    t.loadAsset("Splash");
    t.run(4.1);
    ASSERT_EQ(t.game().sceneName(), "Home");
    EXPECT_EQ(t.game().prefs().getInt("index"), 0) << "launch " << launch;
    t.step();
    if (launch == 0) {
      // A first visit opens the help page by itself; close it like a child would.
      t.tap("/Canvas/HelpPanel/Box/Close");
      t.run(0.5);
    }
    t.tap("/Canvas/Play");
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
