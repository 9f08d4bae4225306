// A million random events over every screen, at 30, 60 and 144 frames per
// second, split over seeds so the runs share the machine's cores.
#include "app/monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/test_game.h"

namespace tidy {
namespace {

using ::testing::HasSubstr;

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
  o.monkeySeed = static_cast<std::uint64_t>(fps * 1000 + part);
  o.dataDir = test::freshTempDir("monkey").string();
  std::string summary;
  EXPECT_EQ(runMonkeyEvents(o, summary), "");
  for (const char* screen : {"Splash", "Home", "Mode", "LevelsMode1", "WashRoom"})
    EXPECT_THAT(summary, HasSubstr(screen)) << "the monkey never reached it";
}

INSTANTIATE_TEST_SUITE_P(AllFrameRates, Monkey,
                         ::testing::Combine(::testing::ValuesIn(kFrameRates), ::testing::Range(0, kSeedsPerRate)));

TEST(MonkeyCommand, saysWhatItCoveredAndNeedsTheHeadlessFrontEnd) {
  auto dir = test::freshTempDir("monkey-cli");
  test::Outcome r = test::runTidyup("--headless --monkey 300 --seed 5 --data-dir " + dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("monkey: 300 events from seed 5 at 60 fps"));
  EXPECT_THAT(r.output, HasSubstr("every invariant held"));
  test::Outcome windowed = test::runTidyup("--monkey 10 --data-dir " + dir.string());
  EXPECT_NE(windowed.exitCode, 0);
  EXPECT_THAT(windowed.output, HasSubstr("--headless"));
}

}  // namespace
}  // namespace tidy
