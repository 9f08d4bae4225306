// The real level scene, checked in every mode: a room that ships loads, a
// mode whose room is not there yet is refused in words that name it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_game.h"

namespace tidy {
namespace {

using ::testing::HasSubstr;

TEST(LevelScene, eachModeLoadsItsOwnRoomOrIsRefusedNamingTheMode) {
  struct Case {
    int mode;
    const char* refusal;  // null: the room ships
  };
  for (const Case& c : {Case{1, nullptr}, Case{2, "no part to include for \"index\" 2"},
                        Case{3, nullptr}, Case{0, "no part to include for \"index\" 0"}}) {
    test::TestGame t;
    auto verdict = t.game().checkScene("WashRoom", {{"index", c.mode}});
    if (!c.refusal) {
      EXPECT_FALSE(verdict.has_value()) << "mode " << c.mode << ": " << verdict->problems.front();
      continue;
    }
    ASSERT_TRUE(verdict.has_value()) << "mode " << c.mode;
    EXPECT_THAT(verdict->problems.front(), HasSubstr("scenes/WashRoom.json: /Level: " + std::string(c.refusal)));
  }
}

TEST(LevelScene, theBathroomIsWhatModeOnePlays) {
  test::TestGame t;
  t.game().prefs().setInt("index", 1);
  t.loadAsset("WashRoom");
  EXPECT_NE(t.game().findPath("/Level/Room/Bathtub"), nullptr);
  EXPECT_NE(t.game().findPath("/Level/Controller"), nullptr);
}

}  // namespace
}  // namespace tidy
