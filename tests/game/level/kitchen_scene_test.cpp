/*
 * Plays the kitchen, mode 2 of the level, through its real scene by tapping and rubbing objects
 * found by path, then reads the level's step, the timer, the guide and what is shown. Each test
 * builds a fresh Kitchen and brings it to the wanted moment by jumping to a step, opening a choice
 * or showing a button. From there taps and timed runs alternate, because a press often takes
 * effect only some frames later. One step is 0.02 s, so exact delays are counted in steps and
 * looser ones given in seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cleaning/scrubbing.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "game/shell/mode_selection.h"
#include "platform/animator.h"
#include "platform/components.h"
#include "tests/support/level_scene.h"

namespace tidy {
namespace {

const std::string kLitter = "/Level/Litter/";
const std::string kTools = "/Level/Tools/";
const std::string kMarkers = "/Level/Markers/";
const std::string kButtons = "/Level/FixtureButtons/";
// The names serve both as paths under Litter and as the order of the throws, so entry n ends up in
// the bin's Slot n+1.
const std::vector<std::string> kWaste{"Banana", "Paper", "Can", "Carton", "AppleCore", "FishBone"};

// The real level scene in the kitchen. With `quickDirt` every surface
// comes clean after a few strokes.
struct Kitchen : test::LevelScene {
  explicit Kitchen(bool quickDirt = true) : LevelScene(2) {
    timer = t.game().instance<TimerClass>();
    // Null entries and objects without a Health4Glass are passed over. A bar maximum of 0.05 is
    // what lets rubs of 0.3 to 0.5 s finish a surface in the tests below.
    if (quickDirt)
      for (SceneObject* s : clean->brushCleanerItems)
        if (auto* glass = s ? s->get<Health4Glass>() : nullptr) glass->bar->setMaximum(0.05f);
  }
  // Comes before any tap on the litter; the 0.6 s gives what BrushIn starts time to play before a
  // test looks at the scene.
  void startTheLitter() {
    clean->BrushIn();
    run(0.6);
  }
  // Indexes stars without a null or range check, so ask only for a step that has an animator
  // there.
  int star(int step) { return clean->stars[step]->getInteger("Star"); }

  TimerClass* timer = nullptr;
};

TEST(KitchenScene, aPieceOfLitterInTheHandIsTheOnlyThingThatCanBeTaken) {
  Kitchen k;
  k.startTheLitter();
  EXPECT_EQ(k.clean->anim[0]->getInteger("Tub"), 1);
  EXPECT_TRUE(k.shown("/Level/Litter/DustbinRing")) << "the dustbin calls";
  // With the hand still empty, none of the seven tools may answer: their entries in i, 7 to 13,
  // stay inactive and so does the touch pad.
  for (const char* tool : {"FloorBrush", "GreenBottle", "Sponge", "WaterSpray", "Cloth", "DishTowel", "CleaningGun"})
    k.tap(kTools + tool);
  for (int step = 7; step <= 13; ++step) EXPECT_FALSE(k.clean->i[step]->activeInHierarchy()) << step;
  EXPECT_FALSE(k.shown("/Level/Pad"));

  k.tap(kLitter + "Banana");
  EXPECT_EQ(k.clean->solutionsIndex, 1);
  EXPECT_TRUE(k.shown("/Level/Hand/WasteBanana"));
  EXPECT_FALSE(k.shown(kLitter + "Banana"));

  // The index went to 1 when the banana was picked up, so an index still at 1 shows that the
  // refused paper was not counted.
  k.tap(kLitter + "Paper");
  EXPECT_TRUE(k.shown(kLitter + "Paper")) << "a second piece is refused while one is held";
  EXPECT_FALSE(k.shown("/Level/Hand/WastePaper"));
  EXPECT_EQ(k.clean->solutionsIndex, 1);
  k.tap(kTools + "Sponge");
  EXPECT_FALSE(k.clean->i[9]->activeInHierarchy());

  // A touch on the floor brings the held piece under the finger.
  k.t.headless().press({700, 560});
  // Press and release each get a frame of their own, so the level sees the finger down before it
  // is lifted.
  k.t.step();
  k.t.headless().release({700, 560});
  k.t.step();
  EXPECT_NEAR(k.at("/Level/Hand/WasteBanana").x, 700, 1);

  k.tap(kLitter + "Dustbin");
  EXPECT_FALSE(k.shown("/Level/Hand/WasteBanana"));
  EXPECT_FALSE(k.shown("/Level/Pad")) << "after the throw a touch on the floor takes nothing";
  k.tap(kLitter + "Paper");
  EXPECT_TRUE(k.shown("/Level/Hand/WastePaper")) << "with the hand empty the next piece is taken";
}

// Each throw puts the piece's picture in the next slot and lights the bin
// for 0.3 s; 0.8 s after the sixth the crumbs' step begins.
TEST(KitchenScene, theDustbinFillsItsSlotsAndTheSixthPieceStartsStep7) {
  Kitchen k;
  k.startTheLitter();
  const std::string bin = kLitter + "Dustbin";
  for (size_t n = 0; n < kWaste.size(); ++n) {
    SCOPED_TRACE(kWaste[n]);
    k.tap(kLitter + kWaste[n]);
    // The index moves at the pick-up, not at the throw: the first piece makes it 1 and the sixth
    // makes it 6, which leaves the move to 7 to the delay after the last throw.
    ASSERT_EQ(k.clean->solutionsIndex, static_cast<int>(n + 1));
    k.tap(bin);
    const Sprite& slot = k.t.get<Image>(bin + "/Slot" + std::to_string(n + 1)).sprite;
    EXPECT_EQ(slot.path, k.t.get<Image>(kLitter + kWaste[n]).sprite.path);
    EXPECT_TRUE(k.shown(bin + "/Highlight"));
    // Fourteen steps are 0.28 s, with the light still on; the fifteenth reaches 0.30 s and puts it
    // out.
    k.t.step(15 - 1);
    EXPECT_TRUE(k.shown(bin + "/Highlight"));
    k.t.step();
    EXPECT_FALSE(k.shown(bin + "/Highlight")) << "0.3 s after the throw";
    // The pause is left out after the sixth piece, as it would run past the moment measured below.
    if (n + 1 < kWaste.size()) k.run(0.6);
  }
  // The loop already used 15 steps after the last throw, so 24 more make 39, or 0.78 s, and the
  // next one makes 40, or 0.8 s.
  k.t.step(25 - 1);
  EXPECT_EQ(k.clean->solutionsIndex, 6);
  k.t.step();
  EXPECT_EQ(k.clean->solutionsIndex, 7) << "0.8 s after the sixth throw";
  EXPECT_EQ(k.timer->gameTimer, 30);
  EXPECT_EQ(k.clean->anim[0]->getInteger("Tub"), 2);
  EXPECT_EQ(k.t.game().instance<travel2>()->index, 2);
}

// The water spray's eight targets, one on each cupboard smudge: every press
// lands its mark on its own smudge, and the eighth hands over to the wiping.
TEST(KitchenScene, step10sEightSpraysLandOnTheirSmudgesAndHandOverToStep11) {
  Kitchen k;
  k.clean->setStep(10);
  k.tap(kTools + "WaterSpray");
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const std::string target = kMarkers + "Spray" + std::to_string(n);
    ASSERT_TRUE(k.shown(target));
    k.tap(target);
    // The press only starts the spray; the count and the mark are read once it has had 0.8 s to
    // land.
    k.run(0.8);
    EXPECT_EQ(k.clean->countForLiquid, n);
    // Marks are kept in the order of the sprays, so the mark of Spray1 is entry 0.
    SceneObject* mark = k.clean->liquidAdd[n - 1];
    ASSERT_TRUE(mark && mark->alive());
    const Vec2 smudge = k.at("/Level/Dirt/Smudge" + std::to_string(n));
    EXPECT_NEAR(mark->position().x, smudge.x, 1);
    EXPECT_NEAR(mark->position().y, smudge.y, 1);
  }
  k.run(6.5);
  EXPECT_EQ(k.clean->solutionsIndex, 11);
  EXPECT_EQ(k.timer->gameTimer, 120);
  EXPECT_EQ(k.t.game().instance<TotalHealth>()->totalBar->maximum, 40);
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(k.shown(kMarkers + "Spray" + std::to_string(n)));
}

// Outside and inside, the microwave's spray leaves the level's targets shut
// (isActive false): only its door button opens the next spraying.
TEST(KitchenScene, theMicrowaveSpraysLeaveTheTargetsShutUntilItsDoorOpens) {
  Kitchen k;
  // The choices have to be on show first, since tapping the microwave among them is what takes the
  // level to step 21.
  k.clean->showRemainingChoices();
  k.tap("/Level/Choices/Microwave");
  k.run(0.6);
  ASSERT_EQ(k.clean->solutionsIndex, 21);
  k.tap(kTools + "MicrowaveSpray");
  k.tap(kMarkers + "MicrowaveSpray");
  k.run(1);
  ASSERT_EQ(k.clean->solutionsIndex, 22);
  EXPECT_FALSE(k.clean->isActive);
  EXPECT_EQ(k.star(22), 1);

  k.rub(kTools + "MicrowaveSponge", k.at("/Level/Dirt/Fixture22Spot1"), 0.5);
  k.run(1.2);
  ASSERT_TRUE(k.shown(kButtons + "MicrowaveDoor"));
  EXPECT_FALSE(k.clean->isActive);
  // The door button does two things at once: it moves the level from 22 to 23 and sets isActive
  // again, without which the inside target would not take the next spray.
  k.tap(kButtons + "MicrowaveDoor");
  EXPECT_EQ(k.clean->solutionsIndex, 23);
  EXPECT_TRUE(k.clean->isActive);
  EXPECT_TRUE(k.shown("/Level/Views/MicrowaveOpen/Inside"));

  k.tap(kTools + "MicrowaveSpray");
  k.tap(kMarkers + "InsideSpray");
  k.run(1);
  EXPECT_EQ(k.clean->solutionsIndex, 24);
  EXPECT_FALSE(k.clean->isActive);
}

// The six items go into the open fridge one by one; the door's closing
// button shows with the sixth, and closing it calls the guide to end the
// room.
TEST(KitchenScene, theSixthItemInTheFridgeShowsItsClosingButtonOnce) {
  Kitchen k;
  // Showing the button by hand skips the fixtures before the fridge; the tap on it then sets step
  // 26 itself.
  k.t.at(kButtons + "FridgeDoor").setActive(true);
  k.tap(kButtons + "FridgeDoor");
  ASSERT_EQ(k.clean->solutionsIndex, 26);
  k.tap(kTools + "FridgeSpray");
  k.tap(kMarkers + "FridgeSpray1");
  k.run(0.8);
  k.tap(kMarkers + "FridgeSpray2");
  k.run(1);
  ASSERT_EQ(k.clean->solutionsIndex, 27);
  k.rub(kTools + "FridgeSponge", k.at("/Level/Views/FridgeOpen/Fixture27Spot1"), 0.5);
  k.rub(kTools + "FridgeSponge", k.at("/Level/Views/FridgeOpen/Fixture27Spot2"), 0.5);
  k.run(1.2);
  ASSERT_EQ(k.clean->solutionsIndex, 28);
  // The step is already 28 here, but the items are looked for only after a further 0.4 s.
  k.run(0.4);
  ASSERT_TRUE(k.shown(kButtons + "FridgeItems"));

  const std::string shut = kButtons + "FridgeShut";
  const char* food[] = {"Milk", "Cheese", "Apple", "Carrot", "Juice", "Eggs"};
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(food[n]);
    const std::string place = kButtons + "Place" + food[n];
    EXPECT_FALSE(k.shown(place)) << "its place shows once it is picked";
    k.tap(kButtons + "FridgeItems/" + food[n]);
    // Picking an item moves the index, putting it down does not: Milk gives 29 and Eggs, the
    // sixth, gives 34.
    EXPECT_EQ(k.clean->solutionsIndex, 29 + n);
    ASSERT_TRUE(k.shown(place));
    k.tap(place);
    EXPECT_TRUE(k.shown(std::string("/Level/Views/FridgeOpen/") + food[n]));
    EXPECT_EQ(k.t.at(std::string("/Level/Views/FridgeOpen/") + food[n]).childCount(), 2u) << "its sparkle";
    EXPECT_EQ(k.shown(shut), n == 5);
  }
  k.tap(shut);
  EXPECT_FALSE(k.shown(shut));
  EXPECT_FALSE(k.shown("/Level/Views/FridgeOpen"));
  // Index 9 is the guide's state from which the last test starts its final walk-in.
  EXPECT_EQ(k.t.game().instance<travel2>()->index, 9);
  k.run(3);
  EXPECT_FALSE(k.shown(shut)) << "shown once";
}

// Steps 12, 20 and 25 have no countdown of their own from the step before;
// their first press starts them with their budget, soon after the hand-over
// or long after it.
TEST(KitchenScene, steps12_20And25StartWithTheirBudgets) {
  struct Case {
    int before;
    std::vector<std::string> dirt;
    std::string tool, nextTool;
    int next;
    float budget;
  };
  const Case cases[] = {
      {11, {"Smudge1", "Smudge2", "Smudge3", "Smudge4", "Smudge5", "Smudge6", "Smudge7", "Smudge8"}, "Cloth",
       "DishTowel", 12, 120},
      {19, {"Fixture19Spot1"}, "StovePad", "StoveCloth", 20, 15},
      {24, {"Fixture24Spot1"}, "MicrowaveBrush", "Hanky", 25, 15},
  };
  for (double wait : {0.1, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.next) + " pressed " + std::to_string(wait) + " s after its hand-over");
      // A new kitchen for every case and wait keeps the timer and cleaned dirt of one from
      // reaching the next.
      Kitchen k;
      // The dirt of step 24 lies inside the open microwave view, which a jump by setStep is not
      // relied on to show.
      if (c.before == 24) k.t.at("/Level/Views/MicrowaveOpen").setActive(true);
      k.clean->setStep(c.before);
      k.clean->count = c.before == 19 ? 2 : 0;
      for (const std::string& d : c.dirt) {
        const std::string path = (c.before == 24 ? "/Level/Views/MicrowaveOpen/" : "/Level/Dirt/") + d;
        k.rub(kTools + c.tool, k.at(path), 0.3);
      }
      // Stops at the very step of the hand-over, or after 100 steps (2 s), so that the wait below
      // is counted from the hand-over.
      for (int f = 0; f < 100 && k.clean->solutionsIndex == c.before; ++f) k.t.step();
      ASSERT_EQ(k.clean->solutionsIndex, c.next);
      k.run(wait);
      k.t.headless().press(k.at(kTools + c.nextTool));
      k.t.step();
      EXPECT_TRUE(k.timer->isTimer);
      // The tolerance covers the frame that handled the press, which may already have taken 0.02 s
      // off the budget.
      EXPECT_NEAR(k.timer->gameTimer, c.budget, 0.05);
      // The tool stays pressed for 2 s; a budget of 15 would still have about 13 s left, so a
      // retry panel here would mean the countdown began with too little.
      k.run(2);
      EXPECT_FALSE(k.shown("/Level/Ui/RetryPanel"));
      k.t.headless().release(k.at(kTools + c.nextTool));
    }
  }
}

// The guide's last walk-in ends the kitchen at its room-complete panel,
// whose next-room action opens the mode screen with the room unlocked.
TEST(KitchenScene, theRoomCompletePanelOpensTheModeScreenWithTheRoomUnlocked) {
  Kitchen k;
  travel2& guide = *k.t.game().instance<travel2>();
  // Puts the guide straight into its last walk instead of playing the whole room; the loop then
  // allows 500 steps, or 10 s, for the panel to appear.
  guide.index = 9;
  guide.isStop = true;
  guide.Inde = 1;
  guide.walking = true;
  for (int f = 0; f < 50 * 10 && !k.shown("/Level/Ui/CompletePanel"); ++f) k.t.step();
  ASSERT_TRUE(k.shown("/Level/Ui/CompletePanel"));
  k.run(0.5);
  k.tap("/Level/Ui/CompletePanel/Box/Next");
  // The scene is read one step after the tap, and the mode screen gets another step before its
  // buttons are read.
  k.t.step();
  ASSERT_EQ(k.t.game().sceneName(), "Mode");
  EXPECT_EQ(k.t.game().prefs().getInt("index"), 3);
  k.t.step();
  const ModeSelection& modes = *k.t.game().instance<ModeSelection>();
  EXPECT_TRUE(modes.btn[3]->interactable) << "the room is open";
}

}  // namespace
}  // namespace tidy
