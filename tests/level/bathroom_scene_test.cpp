/*
 * Works the shipped bathroom scene by its buttons, checking that the objects wired together in the
 * asset carry a fixture through to its end. Each test builds a fresh Bathroom, jumps the
 * controller to a step with setStep, shows the button that earlier play would have shown, and then
 * taps and waits. The steps share one controller, so taps must follow the order of play, with
 * enough time run between them for each animation to finish.
 */
#include <gtest/gtest.h>

#include "level/use_cleaning_items.h"
#include "pacing/travel2.h"
#include "platform/components.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// The real level scene in the bathroom, the guide held back, so a test can
// jump to a fixture and work it by tapping what a child would tap.
struct Bathroom {
  // The preferences are written before the scene loads, so that it starts up in mode 1 with its
  // help seen. The controller and the guide can be fetched only after the load, and the guide is
  // stopped before the first frame runs.
  Bathroom() : t(50) {
    t.game().prefs().setInt("index", 1);
    t.game().prefs().setInt("help", 2);
    t.loadAsset("WashRoom");
    clean = t.game().instance<UseCleaningItems>();
    t.game().instance<travel2>()->walking = false;
    t.step();
  }
  // Turns seconds into frames at the 50 per second given to the game. Adding 0.5 rounds to the
  // nearest frame: 2.6 s gives 130 even if the product falls just below it.
  void run(double seconds) { t.step(static_cast<int>(seconds * 50 + 0.5)); }
  void tap(const std::string& path) {
    t.tap(path);
    t.step();
  }
  bool shown(const std::string& path) { return t.at(path).activeInHierarchy(); }

  test::TestGame t;
  // Borrowed from the scene that t holds, so it must not be used after this fixture is gone or
  // another scene is loaded.
  UseCleaningItems* clean = nullptr;
};

const std::string kButtons = "/Level/FixtureButtons/";

TEST(BathroomScene, theBathtubsTapIsOpenedAndClosedByItsButton) {
  Bathroom b;
  b.clean->setStep(25);
  b.clean->basinTapOnIndex = 1;
  b.t.at(kButtons + "BathTapButton").setActive(true);
  b.tap(kButtons + "BathTapButton");
  EXPECT_TRUE(b.shown("/Level/Fixtures/BathStream"));
  // The same button closes the tap, so the test waits for the water and for the button to be
  // showing before it taps again.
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
  // The step is already 17 here, but the decorations are looked for only after this further wait.
  b.run(0.3);

  // Group 1 appears with the step's hint; each decoration is taken from
  // its slot and placed on its ring.
  ASSERT_TRUE(b.shown(kButtons + "Decorations/Basin"));
  EXPECT_FALSE(b.shown(kButtons + "Decorations/Shelf"));
  // The order within a pair matters: a decoration must be in the hand before its target can take
  // it, and it must be placed before the next is picked.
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
  // The shelf's pair completes the fixture, which shows in the counter going to 1 and the whole
  // decoration group being hidden.
  b.run(1.5);
  EXPECT_EQ(b.clean->selectAnyOneCounter, 1);
  EXPECT_FALSE(b.shown(kButtons + "Decorations"));
  EXPECT_TRUE(b.shown("/Level/Fixtures/Placed/Vase"));
}

TEST(BathroomScene, thePictureArrowAndItsLastPressFinishThePicture) {
  Bathroom b;
  b.clean->setStep(28);
  b.t.at(kButtons + "PictureArrow").setActive(true);
  b.tap(kButtons + "PictureArrow");
  b.run(1);
  ASSERT_EQ(b.clean->solutionsIndex, 29);
  // The tools button is tapped before each tool, both here and for the finishing press below.
  b.tap(kButtons + "PictureTools");  // the water spray
  b.tap(kButtons + "PictureSpray");
  b.run(1);
  ASSERT_EQ(b.clean->solutionsIndex, 30);
  // The work between steps 30 and 31 is jumped over, so isActive is raised by hand before the last
  // two taps.
  b.clean->setStep(31);
  b.clean->isActive = true;
  b.tap(kButtons + "PictureTools");
  b.tap(kButtons + "PictureFinish");
  b.run(1);
  EXPECT_EQ(b.clean->selectAnyOneCounter, 1);
}

// Next both leaves for the mode scene and stores the next room: the saved index goes from the 1
// set by the fixture to 2.
TEST(BathroomScene, theRoomCompletePanelLeadsToTheKitchen) {
  Bathroom b;
  b.t.at("/Level/Ui/CompletePanel").setActive(true);
  b.tap("/Level/Ui/CompletePanel/Box/Next");
  EXPECT_EQ(b.t.game().sceneName(), "Mode");
  EXPECT_EQ(b.t.game().prefs().getInt("index"), 2);
}

}  // namespace
}  // namespace tidy
