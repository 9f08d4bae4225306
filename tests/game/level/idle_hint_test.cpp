// The idle hint on the real level scene: a player who has not touched
// anything since the first hint came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/idle_hint.h"
#include "game/level/use_cleaning_items.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

struct IdleBathroom {
  IdleBathroom() : t(60) {
    t.game().prefs().setInt("index", 1);
    t.game().prefs().setInt("help", 2);  // seen: the guide walks in at once
    t.loadAsset("WashRoom");
  }
  SceneObject* hand() {
    for (const auto& r : t.game().roots())
      if (r->name() == "IdleHand" && r->alive()) return r.get();
    return nullptr;
  }
  test::TestGame t;
};

TEST(IdleHint, afterSixQuietSecondsTheBrushPulsesAndAHandShowsTheWayUntilTheScreenIsTouched) {
  IdleBathroom b;
  SceneObject& brush = b.t.at("/Level/Tools/Brush");
  const float scale = brush.scale();
  // The guide walks in and brings the first hint at about 5.9 s; the player
  // does nothing.
  b.t.run(6.5);
  ASSERT_EQ(b.t.logCount(" : 1"), 1) << "the first hint came";
  const double hintAt = b.t.logTimes(" : 1")[0];
  EXPECT_FLOAT_EQ(brush.scale(), scale) << "the game's own hint comes first";
  EXPECT_EQ(b.hand(), nullptr);

  b.t.run(hintAt + IdleHint::kAfter + 0.2 - b.t.game().time());
  float smallest = brush.scale(), largest = brush.scale();
  for (int frame = 0; frame < 90; ++frame) {
    b.t.step();
    smallest = std::min(smallest, brush.scale());
    largest = std::max(largest, brush.scale());
  }
  EXPECT_LT(smallest, scale * 0.97f) << "it breathes in";
  EXPECT_GT(largest, scale * 1.03f) << "and out";
  SceneObject* hand = b.hand();
  ASSERT_NE(hand, nullptr) << "a drag gets a hand";
  const Vec2 handWas = hand->position();
  b.t.step(10);
  EXPECT_FALSE(hand->position() == handWas) << "the hand glides the drag's way";

  // A touch anywhere ends it, and the brush is its own size again.
  b.t.headless().press({640, 700});
  b.t.step();
  EXPECT_FLOAT_EQ(brush.scale(), scale);
  b.t.step();
  EXPECT_EQ(b.hand(), nullptr);
  b.t.headless().release({640, 700});
  b.t.step();
}

TEST(IdleHint, writesNoLogLineAndMovesNoStepWhileItShows) {
  // Once the first hint has come the level waits for the player, and says
  // only what its guide says every frame while it stands: any other line
  // while the hint shows would be the hint's.
  IdleBathroom b;
  b.t.run(6.5);
  ASSERT_EQ(b.t.logCount(" : 1"), 1);
  const double hintAt = b.t.logTimes(" : 1")[0];
  b.t.run(hintAt + IdleHint::kAfter + 0.5 - b.t.game().time());
  ASSERT_NE(b.hand(), nullptr) << "the idle hint shows";
  const size_t lines = b.t.logLines().size();
  b.t.run(20);
  for (size_t k = lines; k < b.t.logLines().size(); ++k) ASSERT_EQ(b.t.logLines()[k], "Inde : 2");
  EXPECT_EQ(b.t.game().instance<UseCleaningItems>()->solutionsIndex, 1);
  EXPECT_NE(b.hand(), nullptr) << "it shows until the screen is touched";
}

}  // namespace
}  // namespace tidy
