// The player bot through the bathroom's guided steps, and from the command
// line. These runs play the real level scene, so they are few.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <map>

#include "autoplay/player_bot.h"
#include "level/use_cleaning_items.h"
#include "pacing/timer_class.h"
#include "pacing/travel2.h"
#include "platform/animator.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// The bot plays `scene` with the room of `run` stored, from a fresh data
// folder, until it is done or `limit` seconds of game time have passed.
// `everyFrame` looks at the game after each frame.
struct BotRun {
  explicit BotRun(int fps) : t(fps) { t.useDataDir(); }

  void play(AutoplayRun run, double limit, const std::function<void()>& everyFrame = {}) {
    t.game().prefs().setInt("index", autoplayMode(run));
    t.loadAsset("WashRoom");
    bot = std::make_unique<PlayerBot>(t.game(), run);
    while (!bot->finished() && t.game().time() < limit) {
      std::vector<InputEvent> finger;
      bot->think(finger);
      for (const InputEvent& e : finger) t.game().queueInput(e);
      t.step();
      if (everyFrame) everyFrame();
    }
  }
  std::vector<int> steps() const {
    std::vector<int> out;
    for (const auto& s : bot->steps()) out.push_back(s.step);
    return out;
  }
  double firstLogAfter(const std::string& text, double after) const {
    for (double at : t.logTimes(text))
      if (at >= after) return at;
    return -1;
  }

  test::TestGame t;
  std::unique_ptr<PlayerBot> bot;
};

TEST(PlayerBot, clearsTheBathroomsGuidedStepsAtEveryFrameRateInTheSameOrder) {
  std::map<int, std::vector<int>> stepsByFps;
  for (int fps : {30, 60, 144}) {
    BotRun r(fps);
    r.play(AutoplayRun::Bathroom, 400);
    ASSERT_TRUE(r.bot->reached()) << fps << " fps: " << r.bot->report();
    stepsByFps[fps] = r.steps();
    const double frame = 1.0 / fps;

    // The green bottle's second target hands the level to step 3 after the
    // landing and the clock interlude.
    ASSERT_EQ(r.t.logTimes("MousePosition............2").size(), 1u) << fps;
    const double secondPress = r.t.logTimes("MousePosition............2")[0];
    EXPECT_NEAR(r.firstLogAfter("Clock.........", secondPress) - secondPress, 8.7, 2 * frame) << fps << " fps";
  }
  EXPECT_EQ(stepsByFps[30], (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(stepsByFps[60], stepsByFps[30]);
  EXPECT_EQ(stepsByFps[144], stepsByFps[30]);
}

TEST(PlayerBot, onAFirstVisitTheGuideWaitsForTheHelpPanelThenBringsTheFirstHint) {
  BotRun r(60);
  double walkInStarted = -1, hintShown = -1, panelClosed = -1;
  bool guideActedEarly = false, panelOpened = false;
  r.play(AutoplayRun::Bathroom, 12, [&] {
    Game& g = r.t.game();
    auto& clean = *g.instance<UseCleaningItems>();
    auto& guide = *g.instance<travel2>();
    if (clean.helpPanelInfirst->activeSelf() && !guide.walking) panelOpened = true;
    if (panelClosed < 0 && !clean.helpPanelInfirst->activeSelf()) panelClosed = g.time();
    if (walkInStarted < 0 && guide.walking) walkInStarted = g.time();
    if (walkInStarted < 0 && r.t.logCount("CHange..............") > 0) guideActedEarly = true;
    Animator* hint = clean.anim[0];
    if (hintShown < 0 && hint->getInteger("SpiderWeb") == 1 && hint->object().activeInHierarchy())
      hintShown = g.time();
  });
  EXPECT_TRUE(panelOpened);
  EXPECT_EQ(r.t.game().prefs().getInt("help"), 2) << "the panel is seen once";
  EXPECT_FALSE(guideActedEarly) << "the guide stood still while the panel was open";
  ASSERT_GT(walkInStarted, 0);
  EXPECT_NEAR(walkInStarted - panelClosed, 0, 1.0 / 60) << "the panel goes as the guide sets off";
  ASSERT_GT(hintShown, 0) << r.bot->report();
  EXPECT_NEAR(hintShown - walkInStarted, 5.9, 2.0 / 60);
  ASSERT_EQ(r.t.logTimes(" : 1").size(), 1u) << "BrushIn of the bathroom";
  EXPECT_NEAR(r.t.logTimes(" : 1")[0], hintShown, 1.0 / 60);
}

// A slow child: the first countdown runs out with a cobweb done. The bot
// takes the retry, and the step starts over with every cobweb dirty again.
TEST(PlayerBot, takesTheRetryWhenTheCountdownRunsOutAndStillClearsTheGuidedSteps) {
  BotRun r(60);
  bool hurried = false, retryShown = false;
  r.play(AutoplayRun::Bathroom, 400, [&] {
    Game& g = r.t.game();
    auto& timer = *g.instance<TimerClass>();
    if (!hurried && r.t.logCount("Count : 1") == 1) {
      timer.gameTimer = 1.5f;
      hurried = true;
    }
    if (timer.reTryPanel->activeSelf()) retryShown = true;
  });
  ASSERT_TRUE(hurried);
  EXPECT_TRUE(retryShown);
  EXPECT_EQ(r.t.logCount("counterForTimerfail : 1"), 1);
  EXPECT_EQ(r.t.logCount("Count : 3"), 1) << "all three cobwebs were cleaned after the retry";
  EXPECT_TRUE(r.bot->reached()) << r.bot->report();
  EXPECT_EQ(r.steps(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(PlayerBot, stopsAndSaysWhereWhenNothingItDoesChangesAnything) {
  test::TestGame t(30);
  t.load(R"({"objects": [{"name": "Sign", "pos": [640, 360], "size": [200, 100],
                           "components": [{"type": "Text", "text": "Nothing to do"}]}]})", "Quiet");
  PlayerBot bot(t.game(), AutoplayRun::Bathroom);
  while (!bot.finished() && t.game().time() < 60) {
    std::vector<InputEvent> finger;
    bot.think(finger);
    EXPECT_TRUE(finger.empty());
    t.step();
  }
  EXPECT_TRUE(bot.stuck());
  EXPECT_FALSE(bot.reached());
  EXPECT_NEAR(t.game().time(), PlayerBot::kStuckSeconds, 0.1);
  EXPECT_THAT(bot.report(), ::testing::HasSubstr("stuck"));
  EXPECT_THAT(bot.report(), ::testing::HasSubstr("scene Quiet"));
}

struct Outcome {
  int exitCode;
  std::string output;
};

Outcome tidyup(const std::string& args) {
  std::string cmd = std::string(TIDYUP_BINARY) + " " + args + " 2>&1";
  Outcome r{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(PlayerBotCommandLine, headlessBathroomRunEndsAtTheFixtureChoiceOrFailsWhenOutOfTime) {
  Outcome done = tidyup("--headless --autoplay bathroom --fps 60 --max-seconds 400 --data-dir " +
                        test::freshTempDir("bot").string());
  EXPECT_EQ(done.exitCode, 0) << done.output;
  EXPECT_THAT(done.output, ::testing::HasSubstr("reached the bathroom's fixture choice"));

  Outcome early = tidyup("--headless --autoplay bathroom --max-seconds 20 --data-dir " +
                         test::freshTempDir("bot").string());
  EXPECT_EQ(early.exitCode, 1) << early.output;
  EXPECT_THAT(early.output, ::testing::HasSubstr("step 1"));
}

}  // namespace
}  // namespace tidy
