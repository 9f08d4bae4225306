// The player bot through the bathroom and the kitchen, and from the command line. These runs
// play the real level scene, so they are few: the whole room's runs share
// one test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "game/audio/sound_control.h"
#include "autoplay/player_bot.h"
#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "platform/offline_ads.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// The guide offers a fixture it has not cleaned yet.
bool choiceOffered(Game& g) {
  const UseCleaningItems* clean = g.instance<UseCleaningItems>();
  if (!clean) return false;
  return std::any_of(clean->selectingItems.begin(), clean->selectingItems.end(), [](SceneObject* item) {
    const SelectAnyOne* c = item ? item->get<SelectAnyOne>() : nullptr;
    return c && c->isSelectAnyOne && item->activeInHierarchy();
  });
}

// The bot plays the bathroom until it is done, `until` holds, or `limit`
// seconds of game time have passed. `everyFrame` looks at the game after
// each frame. By default the level scene is entered directly with
// preferences in a fresh folder of this run.
struct BotRun {
  explicit BotRun(int fps) : t(fps) { t.useDataDir(); }
  // A launch of the game on `dataDir` with these preferences stored: the
  // splash scene's players exist, so effects play as they do for a child.
  BotRun(int fps, const std::filesystem::path& dataDir, const std::map<std::string, int>& prefs) : t(fps) {
    t.game().prefs().open(dataDir);
    for (const auto& [key, value] : prefs) t.game().prefs().setInt(key, value);
    t.loadAsset("Splash");
    t.step();
  }

  void play(double limit, PlayerBot::Likes likes = {}, const std::function<void()>& everyFrame = {},
            const std::function<bool()>& until = {}) {
    t.game().prefs().setInt("index", autoplayMode(run));
    t.loadAsset("WashRoom");
    bot = std::make_unique<PlayerBot>(t.game(), run, std::move(likes));
    while (!bot->finished() && t.game().time() < limit && !(until && until())) {
      std::vector<InputEvent> finger;
      bot->think(finger);
      for (const InputEvent& e : finger) t.game().queueInput(e);
      t.step();
      if (const UseCleaningItems* c = t.game().instance<UseCleaningItems>();
          c && (steps.empty() || steps.back() != c->solutionsIndex))
        steps.push_back(c->solutionsIndex);
      if (everyFrame) everyFrame();
    }
  }
  double firstLogAfter(const std::string& text, double after) const {
    for (double at : t.logTimes(text))
      if (at >= after) return at;
    return -1;
  }
  UseCleaningItems& clean() { return *t.game().instance<UseCleaningItems>(); }
  // The clips the effect player played, by file.
  std::vector<std::string> effects() {
    std::vector<std::string> out;
    const SoundControl1* player = t.game().instance<SoundControl1>();
    if (!player || !player->audio) return out;
    for (const RecordingAudio::Played& p : t.headless().recorder().played)
      if (p.source == player->audio->id()) out.push_back(p.clip);
    return out;
  }

  test::TestGame t;
  AutoplayRun run = AutoplayRun::Bathroom;
  std::unique_ptr<PlayerBot> bot;
  std::vector<int> steps;  // the level's steps in the order they came
};

// Each fixture's steps, by the fixture's picture, in the order a child goes
// through them.
const std::map<std::string, std::vector<int>> kFixtureSteps{
    {"basin", {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
    {"picture_frame", {26, 27, 28, 29, 30, 31}},
    {"bathtub", {24, 25}},
};
const std::vector<int> kGuidedSteps{1, 2, 3, 4, 5, 6, 7};

// The basin's decorations of one group may be placed in any order: their
// steps are compared as sets.
std::vector<int> decorationsSorted(std::vector<int> steps) {
  for (auto [first, last] : {std::pair(18, 20), std::pair(22, 23)}) {
    auto in = [&](int s) { return s >= first && s <= last; };
    auto from = std::find_if(steps.begin(), steps.end(), in);
    auto to = std::find_if_not(from, steps.end(), in);
    std::sort(from, to);
  }
  return steps;
}

std::vector<int> stepsInOrder(const std::vector<std::string>& order) {
  std::vector<int> steps = kGuidedSteps;
  for (const std::string& fixture : order)
    steps.insert(steps.end(), kFixtureSteps.at(fixture).begin(), kFixtureSteps.at(fixture).end());
  return steps;
}

TEST(PlayerBot, cleansTheWholeBathroomByWhatIsDrawnAtEveryFrameRateOnFirstAndLaterLaunches) {
  enum class Launch { Fresh, Second };
  struct Case {
    int fps;
    std::vector<std::string> order;
    Launch launch;
    bool effects;
  };
  const std::vector<std::string> levelOrder{"basin", "picture_frame", "bathtub"};
  // Every order of the three fixtures a child may choose.
  const Case cases[] = {
      {60, {"basin", "picture_frame", "bathtub"}, Launch::Fresh, true},
      {60, {"basin", "bathtub", "picture_frame"}, Launch::Fresh, true},
      {60, {"picture_frame", "basin", "bathtub"}, Launch::Fresh, true},
      {60, {"picture_frame", "bathtub", "basin"}, Launch::Fresh, true},
      {60, {"bathtub", "basin", "picture_frame"}, Launch::Fresh, true},
      {60, {"bathtub", "picture_frame", "basin"}, Launch::Fresh, true},
      {30, {}, Launch::Fresh, true},
      {144, {}, Launch::Fresh, true},
      {60, {}, Launch::Second, true},
      {60, {}, Launch::Fresh, false},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.fps) + " fps, " +
                             (c.order.empty() ? std::string("the level's order") : c.order[0] + " first") +
                             (c.launch == Launch::Second ? ", second launch" : "") +
                             (c.effects ? "" : ", effects off");
    SCOPED_TRACE(name);
    const struct DataDir {
      std::filesystem::path path = test::freshTempDir("bot-launch");
      ~DataDir() { std::filesystem::remove_all(path); }
    } dir;
    std::map<std::string, int> prefs;
    if (!c.effects) prefs["sound1"] = 5;
    if (c.launch == Launch::Second) {
      // The first launch: a look at the level, the help panel closed.
      BotRun first(c.fps, dir.path, prefs);
      first.play(5);
      ASSERT_EQ(first.t.game().prefs().getInt("help"), 2);
    }
    BotRun r(c.fps, dir.path, prefs);
    const SceneObject* help = nullptr;
    bool helpShown = false;
    r.play(900, {c.order}, [&] {
      if (!help) help = r.clean().helpPanelInfirst;
      helpShown = helpShown || help->activeInHierarchy();
    });
    EXPECT_TRUE(r.bot->reached()) << r.bot->report();
    if (!r.bot->reached()) continue;
    EXPECT_THAT(r.bot->uncued(), ::testing::IsEmpty()) << r.bot->report();
    for (const PlayerBot::Act& act : r.bot->acts())
      EXPECT_NE(act.cue, "none") << "at " << act.time << " s, step " << act.step << ": " << act.what;
    EXPECT_EQ(r.t.game().progress().step, r.clean().solutionsIndex) << "the progress line the bot reports from";

    EXPECT_EQ(decorationsSorted(r.steps), stepsInOrder(c.order.empty() ? levelOrder : c.order));
    EXPECT_EQ(r.clean().selectAnyOneCounter, 3);
    EXPECT_TRUE(r.clean().bathRoomComplete->activeInHierarchy());
    EXPECT_EQ(helpShown, c.launch == Launch::Fresh) << "the help panel opens on the first visit only";
    const std::vector<std::string> effects = r.effects();
    if (c.effects) {
      EXPECT_EQ(std::count(effects.begin(), effects.end(), "sounds/room_fanfare.wav"), 1);
    } else {
      EXPECT_THAT(effects, ::testing::IsEmpty());
    }

    // The green bottle's second target pressed (either may come first)
    // hands the level to step 3 after the landing and the clock interlude.
    ASSERT_EQ(r.t.logTimes("MousePosition............1").size(), 1u);
    ASSERT_EQ(r.t.logTimes("MousePosition............2").size(), 1u);
    const double secondPress = std::max(r.t.logTimes("MousePosition............1")[0],
                                        r.t.logTimes("MousePosition............2")[0]);
    EXPECT_NEAR(r.firstLogAfter("Clock.........", secondPress) - secondPress, 8.7, 2.0 / c.fps);
  }
}

// The kitchen by sight, whichever fixture a child picks first: every act
// has a cue, and the fixtures are cleaned in the order picked.
TEST(PlayerBot, cleansTheKitchenByWhatIsDrawnInTheOrderItsFixturesArePicked) {
  // Each fixture's first step, by the picture its choice frame holds.
  const std::map<std::string, int> firstStep{{"sink", 14}, {"stove", 16}, {"microwave_closed", 21}};
  const std::vector<std::vector<std::string>> orders{{"sink", "stove", "microwave_closed"},
                                                     {"stove", "microwave_closed", "sink"},
                                                     {"microwave_closed", "sink", "stove"}};
  for (const std::vector<std::string>& order : orders) {
    SCOPED_TRACE(order[0] + " first");
    BotRun r(60);
    r.run = AutoplayRun::Kitchen;
    r.play(900, {order});
    ASSERT_TRUE(r.bot->reached()) << r.bot->report();
    EXPECT_THAT(r.bot->uncued(), ::testing::IsEmpty()) << r.bot->report();
    for (const PlayerBot::Act& act : r.bot->acts())
      EXPECT_NE(act.cue, "none") << "at " << act.time << " s, step " << act.step << ": " << act.what;
    std::vector<size_t> at;
    for (const std::string& fixture : order)
      at.push_back(std::find(r.steps.begin(), r.steps.end(), firstStep.at(fixture)) - r.steps.begin());
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() < r.steps.size());
    EXPECT_EQ(r.steps.back(), 34);
  }
}

// Where nothing closes a card by itself (a window, a page), one that stops
// game time as a screen comes up is closed by its close button, as a child
// would, and the game goes on.
TEST(PlayerBot, closesAnAdCardThatComesWithAScreenByItsCloseButton) {
  test::TestGame t(60);
  t.useDataDir();
  Diagnostics d;
  AdsConfig config = loadAdsConfig(test::assetsDir(), {}, d);
  config.loadDelay = 0.1;
  config.closeDelay = 1;
  auto networks = std::make_unique<OfflineAds>(t.game(), std::move(config));
  OfflineAds& ads = *networks;
  ads.setClosesItself(false);
  t.game().setAds(std::move(networks));
  std::unique_ptr<InterstitialAd> ad = ads.primary().createInterstitial(ads.config().interstitialUnitId);
  ad->loadAd(AdRequest::Builder().tagForChildDirectedTreatment(true).setMaxAdContentRating(AdContentRating::G).build());
  t.loadAsset("Splash");
  for (int k = 0; k < 600 && !ad->isLoaded(); ++k) t.step();
  ASSERT_TRUE(ad->isLoaded());
  t.game().prefs().setInt("index", 1);
  t.loadAsset("Mode");
  t.step();
  ad->show();
  ASSERT_NE(ads.card(), nullptr);
  PlayerBot bot(t.game(), AutoplayRun::All);
  for (int k = 0; k < 60 * 20 && t.game().sceneName() != "WashRoom"; ++k) {
    std::vector<InputEvent> finger;
    bot.think(finger);
    for (const InputEvent& e : finger) t.game().queueInput(e);
    t.step();
  }
  EXPECT_EQ(ads.card(), nullptr);
  EXPECT_EQ(t.game().sceneName(), "WashRoom") << bot.report();
  ASSERT_FALSE(bot.acts().empty());
  EXPECT_EQ(bot.acts().front().what, "pressed btn_close on AdCard");
}

// Behind the room-complete panel nothing still points at a task: every
// hint ring, target and arrow of the room has gone with its fixture.
TEST(PlayerBot, atTheRoomCompletePanelNoOldHintOrArrowIsStillDrawn) {
  BotRun run(60);
  run.play(600);
  ASSERT_TRUE(run.bot->finished());
  ASSERT_TRUE(run.clean().bathRoomComplete->activeInHierarchy());
  std::vector<std::string> left;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (const Image* img = o.get<Image>())
      for (const char* pointer : {"arrow_down", "hint_ring"})
        if (img->sprite.path.find(pointer) != std::string::npos && img->color.a > 0) left.push_back(o.path());
    for (auto& c : o.children()) walk(*c);
  };
  walk(run.t.at("/Level"));
  EXPECT_THAT(left, ::testing::IsEmpty());
}

TEST(PlayerBot, onAFirstVisitTheGuideWaitsForTheHelpPanelThenBringsTheFirstHint) {
  BotRun r(60);
  double walkInStarted = -1, hintShown = -1, panelClosed = -1;
  bool guideActedEarly = false, panelOpened = false;
  r.play(12, {}, [&] {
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
  // Three frames: the bot touches the glows it sees while the guide walks in.
  EXPECT_NEAR(hintShown - walkInStarted, 5.9, 3.0 / 60);
  ASSERT_EQ(r.t.logTimes(" : 1").size(), 1u) << "BrushIn of the bathroom";
  EXPECT_NEAR(r.t.logTimes(" : 1")[0], hintShown, 1.0 / 60);
}

// A slow child: the first countdown runs out with a cobweb done. The bot
// takes the retry, and the step starts over with every cobweb dirty again.
TEST(PlayerBot, takesTheRetryWhenTheCountdownRunsOutAndStillClearsTheGuidedSteps) {
  BotRun r(60);
  bool hurried = false, retryShown = false;
  r.play(
      400, {},
      [&] {
        Game& g = r.t.game();
        auto& timer = *g.instance<TimerClass>();
        if (!hurried && r.t.logCount("Count : 1") == 1) {
          timer.gameTimer = 1.5f;
          hurried = true;
        }
        if (timer.reTryPanel->activeSelf()) retryShown = true;
      },
      [&] { return choiceOffered(r.t.game()); });
  ASSERT_TRUE(hurried);
  EXPECT_TRUE(retryShown);
  EXPECT_EQ(r.t.logCount("counterForTimerfail : 1"), 1);
  EXPECT_EQ(r.t.logCount("Count : 3"), 1) << "all three cobwebs were cleaned after the retry";
  EXPECT_TRUE(choiceOffered(r.t.game())) << r.bot->report();
  EXPECT_EQ(r.steps, kGuidedSteps);
}

// Counts the presses of the button it is bound to.
class PressCounter : public Behaviour {
 public:
  int presses = 0;
  static void describe(ClassBuilder<PressCounter>& c) { c.op("Hit", &PressCounter::hit); }
  void hit() { ++presses; }
};

// A small screen: a tap on a shelf, with or without a ring round it, and a
// sign that answers nothing.
std::string tapScene(bool ring) {
  return std::string(R"({"objects": [
    {"name": "Counter", "components": [{"type": "PressCounter"}]},
    {"name": "Sign", "pos": [300, 200], "size": [200, 100], "components": [{"type": "Text", "text": "Tidy up"}]},
    {"name": "Tap", "pos": [900, 500], "size": [90, 80], "components": [
      {"type": "Image", "sprite": "art/level/tap.svg"},
      {"type": "Button", "onPress": [{"target": "/Counter", "call": "Hit"}]}])") +
         (ring ? R"(, "children": [{"name": "Ring", "size": [130, 130], "components": [
                     {"type": "Image", "sprite": "art/level/hint_ring.svg"}]}])"
               : "") +
         "}]}";
}

// Plays until `until` holds or `limit` seconds pass; the game time of the
// first press the counter saw, or -1.
double playUntilPressed(test::TestGame& t, PlayerBot& bot, double limit) {
  while (t.game().time() < limit && t.get<PressCounter>("/Counter").presses == 0) {
    std::vector<InputEvent> finger;
    bot.think(finger);
    for (const InputEvent& e : finger) t.game().queueInput(e);
    t.step();
  }
  return t.get<PressCounter>("/Counter").presses > 0 ? t.game().time() : -1;
}

TEST(PlayerBot, tapsWhatAnswersUnderARingAtOnceAndKeepsTheRingAsItsCue) {
  test::TestGame t(60, [](Registry& r) { r.add<PressCounter>("PressCounter"); });
  t.load(tapScene(true), "Shelf");
  t.game().setProgress(4, "a test");
  PlayerBot bot(t.game(), AutoplayRun::Bathroom);
  const double pressed = playUntilPressed(t, bot, 3);
  ASSERT_GT(pressed, 0) << bot.report();
  EXPECT_LT(pressed, 1.0) << "a ring needs no waiting";
  ASSERT_FALSE(bot.acts().empty());
  EXPECT_EQ(bot.acts().front().cue, "ring");
  EXPECT_EQ(bot.acts().front().step, 4) << "the step comes from the game's progress line";
  EXPECT_THAT(bot.uncued(), ::testing::IsEmpty());
}

TEST(PlayerBot, withNothingDrawnToShowWhereWaitsLikeAChildThenTriesWhatAnswersAndReportsTheMoment) {
  test::TestGame t(60, [](Registry& r) { r.add<PressCounter>("PressCounter"); });
  t.load(tapScene(false), "Shelf");
  t.game().setProgress(4, "a test");
  PlayerBot bot(t.game(), AutoplayRun::Bathroom);
  const double pressed = playUntilPressed(t, bot, 10);
  ASSERT_GT(pressed, 0) << "it tries the tap in the end";
  EXPECT_GE(pressed, PlayerBot::kPatience) << "not before a child's patience ran out";
  EXPECT_LT(pressed, PlayerBot::kPatience + 1.5);
  ASSERT_EQ(bot.uncued().size(), 1u) << bot.report();
  EXPECT_EQ(bot.uncued()[0].step, 4);
  EXPECT_GE(bot.uncued()[0].seconds, PlayerBot::kPatience);
  EXPECT_THAT(bot.report(), ::testing::HasSubstr("no cue at step 4 for"));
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

// The bot's eye keeps what it saw between looks (a picture's name, where a
// thing was drawn): each look must still say what is drawn now.
TEST(Screen, eachLookSaysWhatIsDrawnNowWherePlacesScalesAndPicturesChange) {
  test::TestGame t(60);
  t.load(R"({"objects": [
    {"name": "Shelf", "pos": [600, 300], "size": [10, 10], "scale": 2, "children": [
      {"name": "Cup", "pos": [10, -5], "size": [20, 30], "scale": 1.5,
       "components": [{"type": "Image", "sprite": "art/level/tap.svg"}]},
      {"name": "Mark", "pos": [-40, 0], "size": [20, 20],
       "components": [{"type": "Image", "sprite": "art/level/hint_ring.svg"}]}]},
    {"name": "Tap", "pos": [100, 100], "size": [20, 20],
     "components": [{"type": "Image", "sprite": "art/level/tap.svg"}]}]})",
         "Shelf");
  Screen screen(t.game());
  SceneObject& cup = t.at("/Shelf/Cup");
  SceneObject& mark = t.at("/Shelf/Mark");
  screen.look();
  const Drawn* seen = screen.find(&cup);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->picture, "tap");
  EXPECT_EQ(seen->centre, cup.position()) << "placed down the walk as the engine places it up the parents";
  EXPECT_EQ(seen->size, cup.size() * cup.worldScale());
  const unsigned tap = seen->pictureId;
  EXPECT_NE(tap, 0u);
  EXPECT_EQ(screen.find(&t.at("/Tap"))->pictureId, tap) << "one name, one id";
  EXPECT_NE(screen.find(&mark)->pictureId, tap);

  // Moved, given another picture, and a neighbour hidden, between two looks.
  t.at("/Shelf").setLocalPosition({500, 200});
  cup.get<Image>()->sprite.path = "art/level/hint_ring.svg";
  mark.setActive(false);
  screen.look();
  seen = screen.find(&cup);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->picture, "hint_ring");
  EXPECT_NE(seen->pictureId, tap);
  EXPECT_EQ(seen->centre, cup.position());
  EXPECT_EQ(screen.find(&mark), nullptr) << "what was drawn before is not drawn now";
  EXPECT_EQ(screen.drawn().size(), 2u);

  mark.setActive(true);
  screen.look();
  ASSERT_NE(screen.find(&mark), nullptr);
  EXPECT_EQ(screen.find(&mark)->picture, "hint_ring");
  EXPECT_EQ(screen.find(&mark)->pictureId, screen.find(&cup)->pictureId);
}

TEST(PlayerBotCommandLine, headlessBathroomRunEndsAtTheRoomCompletePanelOrFailsWhenOutOfTime) {
  const std::filesystem::path dir = test::freshTempDir("bot");
  test::Outcome done = test::runTidyup("--headless --autoplay bathroom --fps 60 --max-seconds 900 --data-dir " +
                                       (dir / "done").string());
  EXPECT_EQ(done.exitCode, 0) << done.output;
  EXPECT_THAT(done.output, ::testing::HasSubstr("reached the room-complete panel"));

  test::Outcome early =
      test::runTidyup("--headless --autoplay bathroom --max-seconds 20 --data-dir " + (dir / "early").string());
  EXPECT_EQ(early.exitCode, 1) << early.output;
  EXPECT_THAT(early.output, ::testing::HasSubstr("step 1"));
  std::filesystem::remove_all(dir);
}

// The kitchen played through the command line, as a child would: at low,
// usual and high frame rates, with effects on and off, on a first visit and
// on a second one on the same data folder.
TEST(PlayerBotCommandLine, headlessKitchenRunsEndAtTheRoomCompletePanel) {
  const std::filesystem::path dir = test::freshTempDir("bot-kitchen");
  struct Case {
    int fps;
    int effects;
    const char* folder;
  };
  for (const Case& c : {Case{30, 4, "a"}, Case{144, 5, "b"}, Case{60, 4, "c"}, Case{60, 4, "c"}}) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, sound1 " + std::to_string(c.effects) + ", folder " + c.folder);
    test::Outcome run = test::runTidyup("--headless --autoplay kitchen --fps " + std::to_string(c.fps) +
                                        " --pref sound1=" + std::to_string(c.effects) + " --data-dir " +
                                        (dir / c.folder).string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("reached the room-complete panel"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("step 34 (mode 2"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tidy
