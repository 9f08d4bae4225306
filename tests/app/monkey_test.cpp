// A million random events over every screen, at 30, 60 and 144 frames per
// second, split over seeds so the runs share the machine's cores.
#include "app/monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "game/level/use_cleaning_items.h"
#include "platform/routine.h"
#include "tests/support/level_fixture.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

using ::testing::HasSubstr;

// Dividing by the 60 runs (3 rates times 20 seeds) gives 16666 events, and the + 1 makes up for
// the integer division: 60 runs of 16667 come to 1000020, never short of the million.
constexpr long kEvents = 1000000;
constexpr int kFrameRates[] = {30, 60, 144};
constexpr int kSeedsPerRate = 20;

class Monkey : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Monkey, everyInvariantHoldsThroughItsShareOfAMillionEvents) {
  auto [fps, part] = GetParam();
  Options o;
  o.headless = true;
  o.fps = fps;
  o.monkeyEvents = kEvents / (std::size(kFrameRates) * kSeedsPerRate) + 1;
  // Parts run from 0 to 19, so the seeds of two rates cannot meet: 30000 to 30019, 60000 to 60019
  // and 144000 to 144019. A failing run can be repeated from its rate and part.
  o.monkeySeed = static_cast<std::uint64_t>(fps * 1000 + part);
  o.dataDir = test::freshTempDir("monkey").string();
  std::string summary;
  // An empty string means no invariant broke. The summary is checked as well, since a run stuck on
  // one screen could hold them all and prove little.
  EXPECT_EQ(runMonkeyEvents(o, summary), "");
  for (const char* screen : {"Splash", "Home", "Mode", "LevelsMode1", "WashRoom"})
    EXPECT_THAT(summary, HasSubstr(screen)) << "the monkey never reached it";
}

INSTANTIATE_TEST_SUITE_P(AllFrameRates, Monkey,
                         ::testing::Combine(::testing::ValuesIn(kFrameRates), ::testing::Range(0, kSeedsPerRate)));

// Each invariant catches its fault in a small level.
TEST(MonkeyInvariants, aStepOutsideTheRoomsScriptIsCaught) {
  struct Case {
    int mode;
    int step;
    bool holds;
  };
  // The pairs sit on both sides of each mode's last step: 31 for mode 1, 34 for mode 2, 30 for
  // mode 3 and 1 for mode 0. Step 0 is refused too, as steps count from 1.
  for (Case c : {Case{1, 1, true}, Case{1, 31, true}, Case{1, 32, false}, Case{1, 0, false}, Case{2, 34, true},
                 Case{2, 35, false}, Case{3, 30, true}, Case{3, 31, false}, Case{0, 1, true}, Case{0, 2, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", step " + std::to_string(c.step));
    test::LevelGame g(c.mode);
    Invariants invariants;
    // The untouched level must pass first, so that a later complaint can come from the changed
    // step alone.
    ASSERT_EQ(invariants.broken(g.game()), "");
    g.clean().solutionsIndex = c.step;
    if (c.holds) EXPECT_EQ(invariants.broken(g.game()), "");
    else EXPECT_THAT(invariants.broken(g.game()), HasSubstr("the step is " + std::to_string(c.step)));
  }
}

TEST(MonkeyInvariants, aNegativeCounterIsCaught) {
  // Pointers to members let one body test four counters, each in a new level. Zero is the lowest
  // value that passes.
  for (int UseCleaningItems::*counter : {&UseCleaningItems::count, &UseCleaningItems::countForLiquid,
                                         &UseCleaningItems::countForDecoration, &UseCleaningItems::selectAnyOneCounter}) {
    test::LevelGame g(1);
    Invariants invariants;
    g.clean().*counter = 0;
    EXPECT_EQ(invariants.broken(g.game()), "");
    g.clean().*counter = -1;
    EXPECT_THAT(invariants.broken(g.game()), HasSubstr("is -1"));
  }
}

TEST(MonkeyInvariants, stoppedTimeWithNoPauseMenuOrAdUpIsCaught) {
  test::LevelGame g(1);
  Invariants invariants;
  g.game().setTimeScale(0);
  EXPECT_THAT(invariants.broken(g.game()), HasSubstr("time scale is 0"));
  g.game().setTimeScale(1);
  EXPECT_EQ(invariants.broken(g.game()), "");
}

// Far longer than the test plays, so a sequence started with it is still live when the count is
// taken.
Routine waitLong() { co_await wait(1000.0); }

TEST(MonkeyInvariants, tooManyLiveSequencesAreCaught) {
  test::LevelGame g(1);
  Invariants invariants;
  SceneObject& owner = g.at("/Level/Views/v0");
  g.t.step();
  EXPECT_EQ(invariants.broken(g.game()), "") << "the level's own";
  // The <= starts one more than the limit, so the total is too high even if the level has no
  // sequences of its own left.
  for (size_t k = 0; k <= Invariants::kMostLiveSequences; ++k) owner.startRoutine(waitLong());
  g.t.step();
  EXPECT_THAT(invariants.broken(g.game()), HasSubstr("timed sequences are live"));
}

TEST(MonkeyCommand, saysWhatItCoveredAndNeedsTheHeadlessFrontEnd) {
  auto dir = test::freshTempDir("monkey-cli");
  test::Outcome r = test::runTidyup("--headless --monkey 300 --seed 5 --data-dir " + dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("monkey: 300 events from seed 5 at 60 fps"));
  EXPECT_THAT(r.output, HasSubstr("every invariant held"));
  // Without --headless the same command must fail, and its output must name the flag it lacks.
  test::Outcome windowed = test::runTidyup("--monkey 10 --data-dir " + dir.string());
  EXPECT_NE(windowed.exitCode, 0);
  EXPECT_THAT(windowed.output, HasSubstr("--headless"));
}

}  // namespace
}  // namespace tidy
