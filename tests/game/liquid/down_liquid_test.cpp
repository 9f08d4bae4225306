/*
 * Presses DownLiquid targets in a loaded test level and checks what a press starts: the pour or
 * placement, the waits after it, and the state handed to the next step. A lambda edits the fixture
 * before the level loads; the test then presses, steps game time and reads the result from the
 * UseCleaningItems controller, the tools, the timer and the scene. The room mode and the
 * controller's solutionsIndex together decide which row a press runs. A press needs isActive up on
 * both the target and the controller, so to have a second press accepted a test waits for the
 * controller's flag or raises it by hand.
 */
#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/common/anim_params.h"

#include <vector>

#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;

std::string target(int k) { return LevelFixture::target(k); }

// The fixture's liquid targets, the step's item picture at (600, 300) so the
// marks have somewhere to land.
void targets(LevelFixture& f, int n, int step, const std::vector<int>& numbers = {}) {
  // With no numbers given the targets take l from 1 upward; a list such as {5} gives a lone target
  // l 5 instead.
  f.liquidTargets(n, step, numbers);
  f.object("/Level/Items/i" + std::to_string(step))["pos"] = {600, 300};
}

DownLiquid& liquid(LevelGame& g, int k) { return g.t.get<DownLiquid>(target(k)); }

TEST(LiquidTarget, theSecondLandingOfStep2RunsTheClockAndHandsOverToStep3) {
  LevelGame g(1, [](LevelFixture& f) {
    targets(f, 2, 2);
    // The item picture and the brush tool's isTouch start on, so finding them off later proves
    // that the sequence turned them off.
    f.object("/Level/Items/i2")["active"] = true;
    f.object("/Level/BrushTool")["active"] = true;
    f.component("/Level/BrushTool", "DragHandler")["isTouch"] = true;
  });
  // Markers start hidden: the step's are shown once the level has loaded.
  g.at("/Level/Btn/b1").setActive(true);
  g.at("/Level/Btn/b2").setActive(true);
  UseCleaningItems& c = g.clean();
  g.press(target(1));
  EXPECT_EQ(g.t.logCount("MousePosition............1"), 1);
  EXPECT_EQ(g.clipCount(clip::Pour), 1);
  EXPECT_EQ(g.param("/Level/Liquid/q0", liquid::GreenBottle), liquid::Poured);
  EXPECT_EQ(g.t.get<Image>(target(1)).color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(g.at("/Pour").position(), g.at(target(1)).position());
  // Both flags drop with the press: the target's own for good, the controller's only until the
  // pour has landed.
  EXPECT_FALSE(liquid(g, 1).isActive);
  EXPECT_FALSE(c.isActive);

  // While the first pour runs, the other target takes no press.
  g.press(target(2));
  // The refusal comes from the controller's flag, so target 2 keeps its own isActive and can still
  // be pressed after the re-arm.
  EXPECT_TRUE(liquid(g, 2).isActive);
  EXPECT_EQ(g.clipCount(clip::Pour), 1);

  g.untilReArmed();
  EXPECT_EQ(g.t.logCount("CountForLiquid : 1"), 1);
  // A fatal assertion, because the next lines dereference the entry. Target 1 has l 1 and its mark
  // sits in slot 0.
  ASSERT_NE(c.liquidAdd[0], nullptr);
  EXPECT_EQ(c.liquidAdd[0]->parent(), &g.at("/Level/InCanvas"));
  EXPECT_EQ(c.liquidAdd[0]->position(), g.at(target(1)).position()) << "the mark lands on the target pressed";
  EXPECT_TRUE(c.liquidAdd[0]->activeSelf());

  // The time of this press is kept because the hand-over is measured from it, not from the first
  // pour.
  double pressed = g.press(target(2));
  g.t.step(g.frames(2.4));
  EXPECT_EQ(g.t.logCount("CountForLiquid : 2"), 1);
  EXPECT_TRUE(g.shown("/Level/Sol/d2"));
  EXPECT_FALSE(g.shown("/Level/Sol/d2/hl"));
  EXPECT_FALSE(g.shown("/Level/Items/i2"));
  EXPECT_FALSE(c.isActive) << "the clock interlude takes no presses";
  g.t.step(g.frames(0.5));
  EXPECT_TRUE(g.shown("/Level/clockPanel"));
  g.t.step(g.frames(1.0));
  EXPECT_EQ(g.param("/Level/Anim/a4", clockFace::Turn.parameter), clockFace::Turn.value);
  EXPECT_EQ(g.clipCount(clip::ClockTick), 1);
  g.t.step(g.frames(4.0));
  EXPECT_EQ(g.param("/Level/Anim/a3", clockFace::Out.parameter), clockFace::Out.value);
  EXPECT_EQ(c.solutionsIndex, 2);

  // The steps since the last press add up to the full wait: 2.4 + 0.5 + 1.0 + 4.0 + 0.8 = 8.7 s.
  // The index was still 2 just before this last stretch.
  g.t.step(g.frames(0.8));
  ASSERT_EQ(g.t.logTimes("Clock.........").size(), 1u);
  // The tolerance is far smaller than a frame, so a hand-over even one frame early or late fails.
  EXPECT_NEAR(g.t.logTimes("Clock.........")[0] - pressed, 8.7, 1e-5);
  EXPECT_EQ(c.solutionsIndex, 3);
  EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 3);
  EXPECT_EQ(g.t.get<DragHandler>("/Level/BrushTool").showSolutionIndex, 3);
  EXPECT_FALSE(g.t.get<DragHandler>("/Level/BrushTool").isTouch);
  EXPECT_EQ(g.timer().gameTimer, 30);
  EXPECT_EQ(g.barMaximum(), 10);
  EXPECT_EQ(g.t.get<Image>("/Level/BrushImage").sprite.path, "art/level/brush.svg");
  EXPECT_FALSE(g.shown("/Level/clockPanel"));
  EXPECT_FALSE(g.shown("/Level/Btn/b1"));
  EXPECT_FALSE(g.shown("/Level/Btn/b2"));
  // The landing count must be back at zero, or the next counting step would start with two
  // landings already credited.
  EXPECT_EQ(c.countForLiquid, 0);
  EXPECT_TRUE(c.isActive);
  EXPECT_FALSE(c.isAnim);
  EXPECT_EQ(g.param("/Level/Anim/a0", hint::kName), hint::On.value) << "BrushIn turns the new step's hint on";
}

// Each bathroom sequence hands over after its own waits, counted from the
// press that completes the step.
TEST(LiquidTarget, everyBathroomSequenceHandsOverOnTimeToItsNextStep) {
  struct Case {
    int step, targets;
    double after;  // seconds from the last press to the hand-over
    int next;
    float countdown, barMax;
    bool activeAfter;
  };
  // The first row reads: step 2 with two targets hands over 8.7 s after the second press to step
  // 3, with 30 on the countdown, a bar maximum of 10 and the controller open to presses.
  const Case cases[] = {
      {2, 2, 8.7, 3, 30, 10, true},  {4, 1, 7.1, 5, 15, 5, false},  {6, 2, 6.7, 7, 30, 10, true},
      {9, 1, 1.5, 10, 15, 5, false}, {11, 2, 6.6, 12, 30, 10, false}, {13, 1, 1.5, 14, 15, 5, false},
      {15, 1, 1.0, 16, 15, 15, true}, {24, 1, 1.2, 25, 15, 15, false}, {27, 1, 1.0, 28, 15, 15, false},
      {29, 1, 0.8, 30, 15, 5, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("step " + std::to_string(k.step));
    LevelGame g(1, [&](LevelFixture& f) { targets(f, k.targets, k.step); });
    // The targets before the last are pressed one at a time, waiting for the re-arm, since a press
    // made while the controller's isActive is down would be ignored and the step would never
    // complete.
    for (int t = 1; t < k.targets; ++t) {
      g.press(target(t));
      g.untilReArmed();
    }
    g.press(target(k.targets));
    // Stopping one frame short and then stepping once pins the hand-over to a single frame. At 60
    // frames a second, 8.7 s is 522 frames: the step must still be 2 after 521 and 3 after 522.
    g.t.step(g.frames(k.after) - 1);
    EXPECT_EQ(g.clean().solutionsIndex, k.step);
    g.t.step();
    EXPECT_EQ(g.clean().solutionsIndex, k.next);
    EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, k.next);
    EXPECT_EQ(g.timer().gameTimer, k.countdown);
    EXPECT_EQ(g.barMaximum(), k.barMax);
    EXPECT_EQ(g.clean().isActive, k.activeAfter);
  }
}

TEST(LiquidTarget, thePressGateAndTheClose) {
  struct Case {
    const char* what;
    int mode, step;
    bool targetActive, controllerActive;
    bool poured;           // the row ran
    bool controllerAfter;  // the controller's isActive after the press
  };
  // The first four rows each break one condition for a pour; the last breaks none. The third and
  // fourth show an order worth keeping in mind: a press that passes both flags lowers the
  // controller's isActive even when no row is found, while the target stays active.
  const Case cases[] = {
      {"an inactive target", 1, 2, false, true, false, true},
      {"an inactive controller", 1, 2, true, false, false, false},
      {"a step without a row", 1, 3, true, true, false, false},
      {"no room stored", 0, 2, true, true, false, false},
      {"a liquid row", 1, 2, true, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LevelGame g(k.mode, [&](LevelFixture& f) {
      targets(f, 1, k.step);
      f.component(target(1), "DownLiquid")["isActive"] = k.targetActive;
      f.controller()["isActive"] = k.controllerActive;
    });
    g.press(target(1));
    EXPECT_EQ(g.clipCount(clip::Pour), k.poured ? 1 : 0);
    // The pour object moves to the target only when a row runs, so the two positions are compared
    // as a yes or no against the expected outcome.
    EXPECT_EQ(g.at("/Pour").position() == g.at(target(1)).position(), k.poured);
    EXPECT_EQ(liquid(g, 1).isActive, k.targetActive && !k.poured);
    EXPECT_EQ(g.clean().isActive, k.controllerAfter);
  }
}

// Each kind of mark lands on the centre of the target pressed, wherever the
// item picture was left and wherever on the target the finger came down.
TEST(LiquidTarget, everyMarkLandsOnTheTargetPressedNotBesideTheItem) {
  struct Case {
    int mode, step;
    const char* kind;
  };
  for (const Case& k : {Case{1, 2, "bottle"}, Case{1, 6, "spray"}, Case{2, 26, "fridge spray"},
                        Case{3, 11, "spray"}}) {
    SCOPED_TRACE(std::to_string(k.mode) + "/" + std::to_string(k.step) + " " + k.kind);
    LevelGame g(k.mode, [&](LevelFixture& f) {
      targets(f, 2, k.step);
      f.object("/Level/Items/i" + std::to_string(k.step))["active"] = true;
    });
    const Vec2 centre = g.at(target(2)).position();
    // The press goes in at an offset of (25, -30) from the centre, so a mark that followed the
    // finger would miss the expected position by that much.
    g.headless().press(centre + Vec2{25, -30});
    g.t.step();
    g.headless().release(centre + Vec2{25, -30});
    // Long enough for the slowest kind here, the bottle, whose landing is counted within 2.4 s of
    // the press.
    g.t.step(g.frames(2.5));
    UseCleaningItems& c = g.clean();
    ASSERT_NE(c.liquidAdd[1], nullptr);
    EXPECT_EQ(c.liquidAdd[1]->position(), centre);
  }
}

// The mark is made either way; whether liquidAdd keeps it depends on the
// sequence's rule and the target's number.
TEST(LiquidTarget, liquidMarksAreRecordedByTheSequencesRule) {
  struct Case {
    int step, l;
    int slot;  // liquidAdd entry holding the mark, -1 for none
  };
  // Step 2 stores by number: l 2 goes to slot 1, while l 0 and l 3 fall outside and are not kept.
  // Step 9 puts its mark in slot 0 even for l 5. Step 29 keeps l 1 in slot 0 and drops l 2.
  const Case cases[] = {{2, 2, 1}, {2, 0, -1}, {2, 3, -1}, {9, 5, 0}, {29, 1, 0}, {29, 2, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE("step " + std::to_string(k.step) + " l " + std::to_string(k.l));
    LevelGame g(1, [&](LevelFixture& f) { targets(f, 1, k.step, {k.l}); });
    g.press(target(1));
    g.t.step(g.frames(1.5));
    const auto& marks = g.clean().liquidAdd;
    // All slots are checked, so a mark stored in the wrong slot fails as well as one that is
    // missing.
    for (int s = 0; s < static_cast<int>(marks.size()); ++s)
      EXPECT_EQ(marks[s] != nullptr, s == k.slot) << "slot " << s;
    EXPECT_EQ(g.at("/Level/InCanvas").childCount(), 1u) << "the mark is made either way";
    if (k.step == 2) {
      EXPECT_EQ(g.clean().countForLiquid, 1) << "and the landing counts";
    }
  }
}

// Placing decorations: each press reveals the step's decoration, flashes a
// sparkle on the picture, counts and removes the target; the press that
// completes the group raises its flag.
TEST(LiquidTarget, decorationPlacementsCountAndTheGroupsLastRaisesItsFlag) {
  enum class Flag { FitOne, Fit, FridgeDoor };
  struct Case {
    const char* room;
    int mode, firstStep, firstEntry, groupSize;
    Flag flag;  // what the group's last placement raises
  };
  const Case cases[] = {
      {"bathroom basin, first group", 1, 18, 1, 3, Flag::FitOne},
      {"bathroom basin, second group", 1, 22, 4, 2, Flag::Fit},
      {"kitchen fridge", 2, 29, 1, 6, Flag::FridgeDoor},
      {"room, first group", 3, 20, 1, 3, Flag::Fit},
      {"room, second group", 3, 23, 4, 8, Flag::Fit},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    LevelGame g(k.mode, [&](LevelFixture& f) {
      targets(f, k.groupSize, k.firstStep);
      // One shared picture outside the targets receives the sparkles, so they can still be counted
      // after the targets themselves are removed.
      f.add({{"name", "Spot"}, {"pos", {900, 500}}, {"components", {{{"type", "Image"}}}}});
      for (int t = 1; t <= k.groupSize; ++t) f.component(target(t), "DownLiquid")["img"] = "/Spot";
    });
    UseCleaningItems& c = g.clean();
    for (int t = 1; t <= k.groupSize; ++t) {
      // The step and the controller's flag are set by hand before each press, which keeps the loop
      // independent of whatever moves the level on between placements.
      c.solutionsIndex = k.firstStep + t - 1;
      c.isActive = true;
      g.press(target(t));
      // For the second bathroom group the first step is 22 and the first entry 4, so its second
      // placement runs at step 23 and must reveal f5.
      int entry = k.firstEntry + t - 1;
      EXPECT_TRUE(g.shown("/Level/DecoSel/f" + std::to_string(entry)));
      EXPECT_TRUE(g.shown("/Level/DecoSel/f" + std::to_string(entry) + "/hl"));
      EXPECT_EQ(c.countForDecoration, t);
      EXPECT_EQ(g.game().findPath(target(t)), nullptr) << "the target is removed";
      EXPECT_EQ(g.clipCount(clip::TaskDone), t);
      bool raised = k.flag == Flag::FitOne ? c.isFitOne
                    : k.flag == Flag::Fit  ? c.isFit
                                           : g.shown("/Level/freezClosedBtn");
      // The flag has to match at each placement, so raising it early fails just as leaving it down
      // at the end does.
      EXPECT_EQ(raised, t == k.groupSize) << "placement " << t;
    }
    // Only the fridge's last placement turns its step's hint off itself.
    EXPECT_EQ(g.param("/Level/Anim/a" + std::to_string(c.solutionsIndex), hint::kName),
              k.flag == Flag::FridgeDoor ? 2 : 0);
    EXPECT_EQ(g.at("/Spot").childCount(), static_cast<size_t>(k.groupSize)) << "each placement's sparkle";
    g.t.step(g.frames(1.0));
    EXPECT_EQ(g.at("/Spot").childCount(), 0u);
    // Only the room's second group has eight placements, so the size alone picks out the one case
    // that ends with the fanfare.
    EXPECT_EQ(g.clipCount(clip::RoomFanfare), k.groupSize == 8 ? 1 : 0);
  }
}

// The count goes from 6 to 7 at step 34, the step of the sixth placement. The button stays hidden,
// so it is tied to the count being six and not to six or more.
TEST(LiquidTarget, aSeventhFridgePlacementShowsNothingMore) {
  LevelGame g(2, [](LevelFixture& f) { targets(f, 1, 34); });
  g.clean().countForDecoration = 6;
  g.press(target(1));
  EXPECT_EQ(g.clean().countForDecoration, 7);
  EXPECT_FALSE(g.shown("/Level/freezClosedBtn"));
}

TEST(LiquidTarget, theRoomsLastGroupIsCompleteWithTheEffectsOffToo) {
  LevelGame g(3, [](LevelFixture& f) { targets(f, 1, 30); });
  // The value 5 switches the effects off. Completion must not hang on the sound: the count goes
  // from 7 to 8 and raises isFit while no fanfare plays.
  g.game().prefs().setInt("sound1", 5);
  g.clean().countForDecoration = 7;
  g.press(target(1));
  EXPECT_TRUE(g.clean().isFit);
  EXPECT_EQ(g.clipCount(clip::RoomFanfare), 0);
}

TEST(LiquidTarget, theBathLiquidLeavesItsTargetTakingPresses) {
  LevelGame g(1, [](LevelFixture& f) {
    targets(f, 1, 24);
    f.object("/Level/Items/i24")["active"] = true;
  });
  g.press(target(1));
  EXPECT_TRUE(liquid(g, 1).isActive);
  EXPECT_FALSE(g.clean().isAnim);
  EXPECT_TRUE(g.shown("/Level/applyBathLiquid"));
  EXPECT_FALSE(g.shown("/Level/Items/i24"));
  EXPECT_EQ(g.param("/Level/Liquid/q8", liquid::Bath), liquid::Poured);

  // A later press runs whatever row the step has then.
  g.t.step(g.frames(2.0));
  // Step 24 has already handed over to 25 after 1.2 s and left the controller closed, so both the
  // step and the flag are set here to let the same target be pressed again.
  g.clean().solutionsIndex = 27;
  g.clean().isActive = true;
  g.press(target(1));
  EXPECT_TRUE(g.shown("/Level/applyLiquidImage"));
  EXPECT_EQ(g.param("/Level/Liquid/q12", liquid::PictureApply), liquid::Poured);
}

TEST(LiquidTarget, aPausedGameHoldsTheSequence) {
  LevelGame g(1, [](LevelFixture& f) { targets(f, 1, 9); });
  g.press(target(1));
  g.game().setTimeScale(0);
  // Five seconds' worth of frames is well beyond the 1.5 s this step needs, so an unchanged index
  // shows that the waits follow scaled game time. After the resume the usual 1.5 s completes them.
  g.t.step(g.frames(5.0));
  EXPECT_EQ(g.clean().solutionsIndex, 9);
  g.game().setTimeScale(1);
  g.t.step(g.frames(1.5));
  EXPECT_EQ(g.clean().solutionsIndex, 10);
}

TEST(LiquidTarget, thePicturesLastPressReopensTheChoiceAndLeavesTheStepAt31) {
  LevelGame g(1, [](LevelFixture& f) {
    targets(f, 1, 31);
  });
  g.at("/Level/Btn/b26").setActive(true);
  UseCleaningItems& c = g.clean();
  // Lowered first, so that finding it up afterwards can only come from the sequence.
  c.isSelect = false;
  g.press(target(1));
  EXPECT_EQ(g.clipCount(clip::TaskDone), 1);
  EXPECT_EQ(g.at(target(1)).childCount(), 1u) << "a sparkle on the picture";
  EXPECT_FALSE(liquid(g, 1).isActive);
  g.t.step(g.frames(0.5));
  EXPECT_FALSE(g.shown("/Level/Views/v2"));
  EXPECT_TRUE(c.isSelect);
  // Choosing is allowed again but the choices are not on screen yet; showing the remaining ones is
  // the job of the guide's arrowStep.
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(g.shown("/Level/Choices/c" + std::to_string(k)));
  auto& guide = g.t.get<travel2>("/Guide");
  EXPECT_EQ(guide.index, 8);
  EXPECT_EQ(guide.Inde, 1);
  EXPECT_TRUE(guide.walking);
  EXPECT_EQ(c.selectAnyOneCounter, 1);
  EXPECT_FALSE(g.shown("/Level/Btn/b26"));
  EXPECT_EQ(c.solutionsIndex, 31);
}

// The bath liquid leaves its target taking presses; once the picture is
// finished the step stays at 31, and a press there must not finish the
// picture again: counted twice, the room would be complete with the basin
// still dirty.
TEST(LiquidTarget, thePictureIsFinishedOnceWhateverTargetIsPressedAfter) {
  // Two targets are needed because the first press lowers the first target's own isActive; a
  // second press on it would be stopped there and never reach the rule under test.
  LevelGame g(1, [](LevelFixture& f) { targets(f, 2, 31); });
  UseCleaningItems& c = g.clean();
  g.press(target(1));
  g.t.step(g.frames(0.6));
  ASSERT_EQ(c.selectAnyOneCounter, 1);
  c.isActive = true;  // as the basin chosen next leaves it
  g.press(target(2));
  g.t.step(g.frames(0.6));
  EXPECT_EQ(c.selectAnyOneCounter, 1);
  EXPECT_EQ(g.clipCount(clip::TaskDone), 1);
  EXPECT_TRUE(liquid(g, 2).isActive) << "the refused press leaves the target as it was";
  // Unlike a press at a step without a row, this refusal leaves the controller's flag up, so the
  // basin chosen next stays usable.
  EXPECT_TRUE(c.isActive);
}

}  // namespace
}  // namespace tidy
