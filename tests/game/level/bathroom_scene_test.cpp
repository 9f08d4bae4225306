#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "tests/support/level_scene.h"

namespace tidy {
namespace {

// The real level scene in the bathroom.
struct Bathroom : test::LevelScene {
  Bathroom() : LevelScene(1) {}
  int liquidMarks() { return static_cast<int>(t.at("/Level/Marks").children().size()); }
};

const std::string kButtons = "/Level/FixtureButtons/";

TEST(BathroomScene, theBathtubsTapIsOpenedAndClosedByItsButton) {
  Bathroom b;
  b.clean->setStep(25);
  b.clean->basinTapOnIndex = 1;
  b.t.at(kButtons + "BathTapButton").setActive(true);
  b.tap(kButtons + "BathTapButton");
  EXPECT_TRUE(b.shown("/Level/Fixtures/BathStream"));
  b.run(2);
  EXPECT_TRUE(b.shown("/Level/Fixtures/BathWater"));
  ASSERT_TRUE(b.shown(kButtons + "BathTapButton"));
  b.tap(kButtons + "BathTapButton");
  b.run(3);
  EXPECT_FALSE(b.shown("/Level/Fixtures/BathStream"));
  EXPECT_EQ(b.clean->selectAnyOneCounter, 1);
}

TEST(BathroomScene, theBasinsZoomTapAndBothDecorationGroupsFinishTheBasin) {
  Bathroom b;
  b.clean->setStep(14);
  b.t.at(kButtons + "BasinZoomButton").setActive(true);
  b.tap(kButtons + "BasinZoomButton");
  EXPECT_EQ(b.clean->solutionsIndex, 15);
  EXPECT_TRUE(b.shown("/Level/BasinZoom"));

  b.clean->setStep(16);  // the inside of the basin is scrubbed
  b.t.at("/Level/BasinZoom/TapButton").setActive(true);
  b.tap("/Level/BasinZoom/TapButton");
  b.run(2.5);
  EXPECT_TRUE(b.shown("/Level/BasinZoom/Stream"));
  b.tap("/Level/BasinZoom/TapButton");
  b.run(2.6);
  EXPECT_EQ(b.clean->solutionsIndex, 17);
  EXPECT_FALSE(b.shown("/Level/BasinZoom"));
  b.run(0.3);

  // Group 1 appears with the step's hint; each decoration is taken from
  // its slot and placed on its ring.
  ASSERT_TRUE(b.shown(kButtons + "Decorations/Basin"));
  EXPECT_FALSE(b.shown(kButtons + "Decorations/Shelf"));
  for (const char* name : {"Soap", "Duck", "Towel"}) {
    b.tap(kButtons + "Decorations/Basin/" + name);
    b.tap(kButtons + "Decorations/Basin/Target" + name);
    b.t.step();
    EXPECT_TRUE(b.shown(std::string("/Level/Fixtures/Placed/") + name)) << name;
  }
  b.run(1);
  EXPECT_EQ(b.clean->solutionsIndex, 21);
  ASSERT_TRUE(b.shown(kButtons + "Decorations/Shelf"));
  for (const char* name : {"Plant", "Vase"}) {
    b.tap(kButtons + "Decorations/Shelf/" + name);
    b.tap(kButtons + "Decorations/Shelf/Target" + name);
    b.t.step();
  }
  b.run(1.5);
  EXPECT_EQ(b.clean->selectAnyOneCounter, 1);
  EXPECT_FALSE(b.shown(kButtons + "Decorations"));
  EXPECT_TRUE(b.shown("/Level/Fixtures/Placed/Vase"));
}

// The rings where the decorations go wait dim while nothing is held, and
// pulse once a picked decoration can be put there.
TEST(BathroomScene, theDecorationRingsPulseOnlyWhileADecorationIsHeld) {
  Bathroom b;
  b.clean->setStep(17);
  b.clean->isActive = false;  // as the basin's water leaves it
  b.t.at(kButtons + "Decorations").setActive(true);
  b.t.at(kButtons + "Decorations/Basin").setActive(true);
  auto pulsing = [&](const char* name) {
    const SceneObject& ring = b.t.at(kButtons + "Decorations/Basin/Target" + name);
    return ring.get<Animator>()->currentState() == "Ready" && ring.alpha() > 0.75f;
  };
  b.run(0.2);
  for (const char* name : {"Soap", "Duck", "Towel"}) EXPECT_FALSE(pulsing(name)) << name;
  b.tap(kButtons + "Decorations/Basin/Soap");
  b.run(0.2);
  EXPECT_TRUE(pulsing("Soap"));
  b.tap(kButtons + "Decorations/Basin/TargetSoap");
  b.run(0.2);
  EXPECT_FALSE(pulsing("Duck")) << "nothing is held again";
}

// The sparkle of a placement shows on the placed picture for its second;
// the target it was pressed on goes at once.
TEST(BathroomScene, aPlacedDecorationSparklesOnItsPictureForASecond) {
  Bathroom b;
  b.clean->setStep(17);
  b.t.at(kButtons + "Decorations").setActive(true);
  b.t.at(kButtons + "Decorations/Basin").setActive(true);
  b.tap(kButtons + "Decorations/Basin/Soap");
  b.tap(kButtons + "Decorations/Basin/TargetSoap");
  auto sparkles = [&] {
    int n = 0;
    for (const auto& child : b.t.at("/Level/Fixtures/Placed/Soap").children())
      n += child->name() == "Sparkle" && child->activeInHierarchy();
    return n;
  };
  b.run(0.5);
  EXPECT_EQ(sparkles(), 1);
  b.run(0.6);
  EXPECT_EQ(sparkles(), 0);
}

// The basin from the choice to its zoom button, each step's tool taken from
// what is on screen: the cloth on the shelf, then the caddy that comes with
// step 9 for the mirror, the bowl and the pedestal. Each liquid lands on the
// dirt it was aimed at and goes with it; no countdown runs out.
TEST(BathroomScene, theBasinIsPlayedFromItsChoiceToItsZoomByTapsAndRubs) {
  Bathroom b;
  b.clean->showRemainingChoices();
  b.tap("/Level/Choices/Basin");
  b.tap("/Level/Choices/WaterButton");
  b.run(1.1);
  ASSERT_EQ(b.clean->solutionsIndex, 8);
  b.rub("/Level/Tools/Cloth", (b.at("/Level/Dirt/BasinSpot1") + b.at("/Level/Dirt/BasinSpot2")) * 0.5f, 10.5);
  b.run(1.2);
  ASSERT_EQ(b.clean->solutionsIndex, 9);

  const std::string steps = "/Level/BasinSteps/";
  const std::string caddy = steps + "BasinTools";
  EXPECT_TRUE(b.shown(caddy + "/Ring"));
  EXPECT_FALSE(b.shown(steps + "MirrorSpray"));

  struct Pour {
    int step;
    std::vector<std::string> targets;
    std::vector<std::string> dirt;
    double handOver;  // seconds from the last press to the next step
  };
  auto pour = [&](const Pour& p) {
    SCOPED_TRACE(p.step);
    ASSERT_EQ(b.clean->solutionsIndex, p.step);
    b.tap(caddy);
    for (size_t k = 0; k < p.targets.size(); ++k) {
      ASSERT_TRUE(b.shown(steps + p.targets[k]));
      b.tap(steps + p.targets[k]);
      b.run(k + 1 < p.targets.size() ? 1.0 : p.handOver);
      SceneObject* mark = b.clean->liquidAdd[k];
      ASSERT_TRUE(mark && mark->alive());
      const Vec2 landed = mark->position();
      const Vec2 dirt = b.at("/Level/Dirt/" + p.dirt[k]);
      EXPECT_NEAR(landed.x, dirt.x, 1);
      EXPECT_NEAR(landed.y, dirt.y, 1);
    }
    EXPECT_EQ(b.clean->solutionsIndex, p.step + 1);
    for (const std::string& target : p.targets) EXPECT_FALSE(b.shown(steps + target));
  };
  auto scrub = [&](int step, Vec2 spot) {
    SCOPED_TRACE(step);
    ASSERT_EQ(b.clean->solutionsIndex, step);
    b.rub(caddy, spot, 10.5);
    b.run(1.2);
    EXPECT_EQ(b.liquidMarks(), 0);
    EXPECT_FALSE(b.shown("/Level/Ui/RetryPanel"));
  };

  pour({9, {"MirrorSpray"}, {"Basin10Spot1"}, 1.6});
  scrub(10, b.at("/Level/Dirt/Basin10Spot1"));
  EXPECT_FALSE(b.shown("/Level/Dirt/Basin10Spot1"));
  pour({11, {"BowlPour1", "BowlPour2"}, {"Basin12Spot1", "Basin12Spot2"}, 7});
  scrub(12, (b.at("/Level/Dirt/Basin12Spot1") + b.at("/Level/Dirt/Basin12Spot2")) * 0.5f);
  pour({13, {"PedestalSpray"}, {"Basin14Spot1"}, 1.6});
  scrub(14, b.at("/Level/Dirt/Basin14Spot1"));

  ASSERT_EQ(b.clean->solutionsIndex, 15);
  b.tap(kButtons + "BasinZoomButton");
  EXPECT_TRUE(b.shown("/Level/BasinZoom"));
}

TEST(BathroomScene, thePictureArrowAndItsLastPressFinishThePicture) {
  Bathroom b;
  b.clean->setStep(28);
  b.t.at(kButtons + "PictureArrow").setActive(true);
  b.tap(kButtons + "PictureArrow");
  b.run(1);
  ASSERT_EQ(b.clean->solutionsIndex, 29);
  b.tap(kButtons + "PictureTools");  // the water spray
  b.tap(kButtons + "PictureSpray");
  b.run(1);
  ASSERT_EQ(b.clean->solutionsIndex, 30);
  b.clean->setStep(31);
  b.clean->isActive = true;
  b.tap(kButtons + "PictureTools");
  b.tap(kButtons + "PictureFinish");
  b.run(1);
  EXPECT_EQ(b.clean->selectAnyOneCounter, 1);
}

TEST(BathroomScene, theRoomCompletePanelLeadsToTheKitchen) {
  Bathroom b;
  b.t.at("/Level/Ui/CompletePanel").setActive(true);
  b.tap("/Level/Ui/CompletePanel/Box/Next");
  EXPECT_EQ(b.t.game().sceneName(), "Mode");
  EXPECT_EQ(b.t.game().prefs().getInt("index"), 2);
}

}  // namespace
}  // namespace tidy
