/*
 * Checks how the ads configuration is read: the file among the assets first, then an ads.json from
 * the data folder laid over it key by key. Trouble is reported through the Diagnostics passed in
 * and by a result with enabled off, so the tests look at both. Files are written to fresh
 * temporary folders, which are removed again afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ads.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

using ::testing::HasSubstr;

TEST(AdsConfig, theShippedFileHoldsEveryIdAndTheDataFolderMayOverrideAnyKey) {
  Diagnostics d;
  d.setQuiet(true);
  // The empty path means there is no data folder, so this is the shipped file by itself.
  AdsConfig shipped = loadAdsConfig(test::assetsDir(), {}, d);
  EXPECT_TRUE(d.warnings().empty());
  ASSERT_TRUE(shipped.enabled);
  EXPECT_EQ(shipped.rewardedPlacement, "rewardedVideo");
  EXPECT_EQ(shipped.gameId.size(), 7u);
  EXPECT_EQ(shipped.testDevices.size(), 2u);
  EXPECT_NE(shipped.interstitialUnitId, shipped.rewardedVideoUnitId);
  EXPECT_NE(shipped.rewardedVideoUnitId, shipped.bannerUnitId);
  EXPECT_LE(shipped.closeDelay, kLongestUnclosableAd);
  EXPECT_FALSE(shipped.failLoads);
  EXPECT_DOUBLE_EQ(shipped.navigationAdInterval, 90);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the address begins with https.
  EXPECT_EQ(shipped.moreGamesUrl.rfind("https://", 0), 0u);

  auto dir = test::freshTempDir("ads");
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the load below reads it.
  std::ofstream(dir / "ads.json") << R"({"loadDelay": 0.25, "failLoads": true})";
  AdsConfig local = loadAdsConfig(test::assetsDir(), dir, d);
  EXPECT_TRUE(d.warnings().empty());
  EXPECT_TRUE(local.enabled);
  EXPECT_DOUBLE_EQ(local.loadDelay, 0.25);
  EXPECT_TRUE(local.failLoads);
  // Keys the override leaves out keep their shipped values.
  EXPECT_EQ(local.interstitialUnitId, shipped.interstitialUnitId);
  EXPECT_EQ(local.testDevices, shipped.testDevices);
  std::filesystem::remove_all(dir);
}

// One bad value turns ads off altogether instead of falling back to the shipped value for that
// key. A wrong type is damage too: the test above gives loadDelay as 0.25 and failLoads as true,
// while "1" and 1 are refused here.
TEST(AdsConfig, aDamagedFileGivesOneWarningNamingItAndTurnsAdsOff) {
  // Laid over the sound shipped file from the data folder.
  for (const char* text : {
           "{\"loadDelay\": ",
           "[1, 2]",
           R"({"gameId": "12345"})",
           R"({"gameId": 1234567})",
           R"({"interstitialUnitId": ""})",
           R"({"testDevices": ["ffa6b9b0608065e8429804e044f489af"]})",
           R"({"testDevices": "FFA6B9B0608065E8429804E044F489AF"})",
           R"({"closeDelay": 6})",
           R"({"videoSeconds": 0})",
           R"({"loadDelay": "1"})",
           R"({"failLoads": 1})",
           R"({"navigationAdInterval": -1})",
           // The browser opens only web pages: no file, no program, no option.
           R"({"moreGamesUrl": "file:///etc/passwd"})",
           R"({"moreGamesUrl": "--new-window"})",
           R"({"moreGamesUrl": ""})",
           R"({"adsEnabled": true})",
       }) {
    SCOPED_TRACE(text);
    auto dir = test::freshTempDir("ads");
    std::ofstream(dir / "ads.json") << text;
    Diagnostics d;
    d.setQuiet(true);
    AdsConfig c = loadAdsConfig(test::assetsDir(), dir, d);
    EXPECT_FALSE(c.enabled);
    // Guards the indexing below, and holds the loader to a single warning. Diagnostics is new for
    // each text, so earlier warnings do not count.
    ASSERT_EQ(d.warnings().size(), 1u);
    EXPECT_THAT(d.warnings()[0], HasSubstr((dir / "ads.json").string()));
    EXPECT_THAT(d.warnings()[0], HasSubstr("ads are off"));
    std::filesystem::remove_all(dir);
  }

  // The shipped file itself, damaged or gone.
  for (bool present : {true, false}) {
    auto assets = test::freshTempDir("assets");
    std::filesystem::create_directories(assets / "config");
    // A lone key is fine in the data folder, where the shipped file supplies the rest. Here
    // nothing lies beneath it, so an incomplete file counts as damaged.
    if (present) std::ofstream(assets / "config" / "ads.json") << R"({"gameId": "7654321"})";
    Diagnostics d;
    d.setQuiet(true);
    AdsConfig c = loadAdsConfig(assets, {}, d);
    EXPECT_FALSE(c.enabled);
    ASSERT_EQ(d.warnings().size(), 1u);
    EXPECT_THAT(d.warnings()[0], HasSubstr((assets / "config" / "ads.json").string()));
    std::filesystem::remove_all(assets);
  }
}

}  // namespace
}  // namespace tidy
