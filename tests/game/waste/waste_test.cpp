/*
 * Plays the litter part of the level through presses: a piece is taken from the floor, then thrown
 * into a dustbin. Each test builds its own level with litter, sometimes altered, then steps frames
 * and reads the results back. Control passes between the controller's isWaste, which lets a piece
 * be picked, and the dustbin's isDustBin, which lets it be thrown; a pick lowers the first and
 * raises the second, and a throw reverses both. The dustbin's count picks the slot and ends a lot,
 * so the presses must come in pick and throw pairs.
 */
#include <gtest/gtest.h>

#include "game/audio/clips.h"

#include "game/common/anim_params.h"

#include <string>

#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "tests/support/level_fixture.h"
#include "game/cleaning/drag_handler.h"
#include "game/waste/dustbin.h"
#include "game/waste/waste.h"

namespace tidy {
namespace {

using test::LevelFixture;
using test::LevelGame;
using Json = LevelFixture::Json;

// Modes handed to LevelGame. Both play the first lot, but only mode 3 brings out the curtains
// after it.
constexpr int kKitchen = 2;
constexpr int kRoom = 3;
std::string n(int k) { return std::to_string(k); }
// Slots 0 and 20 are the highlights, for the first lot and for the curtains; the tests look for
// thrown pictures in the slots between them.
std::string slot(int k) { return "/Level/Bin/n" + n(k); }

// The pictures the dustbin shows, by the piece's index.
const char* pictureOf(int index) {
  // The gaps, 0 and 7 to 15, give null, which litter turns into an empty entry so that later
  // pictures keep their index.
  switch (index) {
    case 1: return "soap";
    case 2: return "sponge";
    case 3: return "towel";
    case 4: return "duck";
    case 5: return "candle";
    case 6: return "plant";
    case 16: return "bucket";
    case 17: return "cloth";
    case 18: return "foam";
    case 19: return "mirror";
    default: return nullptr;
  }
}

// The index is passed apart from the name because the step and the picture follow the index: the
// piece with index 3 leads to step 3 and the towel.
Json piece(const std::string& name, int index, Json pos) {
  return {{"name", name},
          {"pos", std::move(pos)},
          {"size", {60, 60}},
          {"components", {{{"type", "Image"}}, {{"type", "Waste"}, {"index", index}}, {{"type", "Animator"}}}}};
}

// The first lot W1..W6 along the top and its dustbin "/Bin", ready to pick
// (the level's isWaste up, step 1); the dustbin's slots carry pictures. The
// room's curtains C16..C19 and their dustbin "CurtBin" sit in _curtains[1],
// hidden until the first lot ends.
void litter(LevelFixture& f) {
  // The paths are gathered in index order while the pieces are made, so the controller's list and
  // the scene cannot drift apart.
  Json pieces = Json::array();
  for (int k = 1; k <= 6; ++k) {
    f.add(piece("W" + n(k), k, {100 * k, 300}));
    pieces.push_back("/W" + n(k));
  }
  f.controller()["waste"] = pieces;
  f.add({{"name", "Bin"},
         {"pos", {1100, 400}},
         {"size", {120, 120}},
         {"components", {{{"type", "Image"}}, {{"type", "Dustbin"}}}}});
  f.add({{"name", "Solo"}, {"pos", {1100, 100}}, {"size", {60, 60}}, {"components", {{{"type", "WasteDown"}}}}});
  // Slots 0 to 20 are given an Image, since slotPicture dereferences it without a check.
  for (int k = 0; k <= 20; ++k) f.component(slot(k), "Image");
  Json sprites = Json::array();
  // Twenty entries, 0 to 19, so the highest piece index, 19, still has its picture.
  for (int k = 0; k < 20; ++k) {
    const char* p = pictureOf(k);
    sprites.push_back(p ? Json("art/level/" + std::string(p) + ".svg") : Json());
  }
  f.controller()["sprite"] = sprites;
  f.controller()["isWaste"] = true;
  f.object("/Level/Curt/u1")["active"] = false;
  Json curtains = Json::array();
  // C16 stands at x 100 and C19 at x 400. Only 17 to 19 go into the controller's list; C16 is in
  // the scene but outside that list.
  for (int k = 16; k <= 19; ++k) {
    f.add(piece("C" + n(k), k, {100 * (k - 15), 500}), "/Level/Curt/u1");
    if (k > 16) curtains.push_back("/Level/Curt/u1/C" + n(k));
  }
  // Being a child of u1, this dustbin is shown and hidden together with the curtains.
  f.add({{"name", "CurtBin"},
         {"pos", {1100, 600}},
         {"size", {100, 100}},
         {"components", {{{"type", "Image"}}, {{"type", "Dustbin"}}}}},
        "/Level/Curt/u1");
  f.controller()["Curtains"] = curtains;
}

Dustbin& bin(LevelGame& g, const char* path = "/Bin") { return g.t.get<Dustbin>(path); }
// Returned by value, so a picture read before a throw does not change with the slot.
Sprite slotPicture(LevelGame& g, int k) { return g.at(slot(k)).get<Image>()->sprite; }

// Starting with W3 keeps two numbers apart: the step and the picture come from the piece's index,
// 3, while the slot comes from the dustbin's count, so the towel lands in slot 1.
TEST(Waste, aPickTakesThePieceIntoTheHandAndAThrowPutsItInTheNextSlot) {
  LevelGame g(kKitchen, litter);
  UseCleaningItems& c = g.clean();
  const Vec2 at = g.at("/W3").position();
  g.press("/W3");
  EXPECT_EQ(c.solutionsIndex, 3);
  EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 3);
  EXPECT_TRUE(g.shown("/Level/Drag"));
  EXPECT_TRUE(g.shown("/Level/Items/i3"));
  EXPECT_EQ(g.at("/Level/Items/i3").position(), at) << "its picture is at the finger";
  EXPECT_FALSE(g.shown("/W3"));
  EXPECT_FALSE(g.t.get<Waste>("/W3").isWaste);
  EXPECT_FALSE(c.isWaste);
  EXPECT_TRUE(bin(g).isDustBin);
  EXPECT_EQ(bin(g).dustIndex, 3);
  EXPECT_EQ(g.clipCount(clip::PickUp), 1);
  EXPECT_EQ(g.t.logCount("Waste : W3"), 1);

  g.press("/Bin");
  EXPECT_FALSE(g.shown("/Level/Drag"));
  EXPECT_FALSE(g.shown("/Level/Items/i3"));
  EXPECT_EQ(bin(g).count, 1);
  EXPECT_FALSE(bin(g).isDustBin);
  EXPECT_EQ(slotPicture(g, 1).path, "art/level/towel.svg");
  EXPECT_TRUE(c.isWaste) << "the next piece may be picked";
  EXPECT_EQ(g.clipCount(clip::TaskDone), 1);
  EXPECT_EQ(g.t.logCount("INDustbin : towel"), 1);
  EXPECT_EQ(g.t.logCount(" DustBin : Binwaste : 3count : 1"), 1);
  EXPECT_TRUE(g.shown(slot(0))) << "the dustbin lights up";
  // One frame short of 0.3 s the highlight must still be on, and the next frame must put it out,
  // which pins the delay to the exact frame.
  g.t.step(g.frames(0.3) - 1);
  EXPECT_TRUE(g.shown(slot(0)));
  g.t.step();
  EXPECT_FALSE(g.shown(slot(0)));
  // This runs past the 0.8 s mark at which a full lot would end; with a count of 1 the step has to
  // stay at 3.
  g.t.step(g.frames(1.0));
  EXPECT_EQ(c.solutionsIndex, 3) << "one piece ends nothing";
}

// A tap that does not match the moment changes nothing, wherever it lands.
TEST(Waste, tapsOutOfTurnChangeNothing) {
  struct Case {
    const char* what;
    int step;
    bool levelWaste, pieceWaste;
    const char* tapped;
  };
  // The first three rows each spoil a single condition of a pick and leave the others good, so a
  // failure points at one check. The last has everything ready for a pick but presses the dustbin.
  const Case cases[] = {
      {"a piece while the level takes none", 1, false, true, "/W2"},
      {"a piece already picked once", 1, true, false, "/W2"},
      {"a piece between the two lots", 10, true, true, "/W2"},
      {"the dustbin with nothing in the hand", 1, true, true, "/Bin"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // litter must run first, because it sets the level's isWaste itself and creates W2; the row's
    // values then replace what it left.
    LevelGame g(kKitchen, [&](LevelFixture& f) {
      litter(f);
      f.controller()["solutionsIndex"] = k.step;
      f.controller()["isWaste"] = k.levelWaste;
      f.component("/W2", "Waste")["isWaste"] = k.pieceWaste;
    });
    g.press(k.tapped);
    EXPECT_EQ(g.clean().solutionsIndex, k.step);
    EXPECT_EQ(g.clean().isWaste, k.levelWaste);
    EXPECT_TRUE(g.shown("/W2"));
    EXPECT_FALSE(bin(g).isDustBin);
    EXPECT_EQ(bin(g).count, 0);
    // Counts cannot be negative, so a sum of 0 means that neither clip was played.
    EXPECT_EQ(g.clipCount(clip::PickUp) + g.clipCount(clip::TaskDone), 0);
  }
}

// The second press is refused because the first pick lowered the level's isWaste, and W2 keeps its
// own flag. The throw raises the level's flag again, so the same press then works.
TEST(Waste, onlyOnePieceIsInTheHandAtATime) {
  LevelGame g(kRoom, litter);
  g.press("/W1");
  g.press("/W2");
  EXPECT_EQ(g.clean().solutionsIndex, 1);
  EXPECT_TRUE(g.shown("/W2"));
  EXPECT_EQ(bin(g).dustIndex, 1);
  g.press("/Bin");
  g.press("/W2");
  EXPECT_EQ(g.clean().solutionsIndex, 2) << "after the throw the next one goes";
  EXPECT_FALSE(g.shown("/W2"));
}

// Drags are not gated by the pick: a refused piece can be pushed about and
// stays where it is let go; a picked piece is gone from the floor and a drag
// on its spot moves nothing.
TEST(Waste, aRefusedPieceCanBeDraggedAndAPickedOneCannot) {
  LevelGame g(kKitchen, [](LevelFixture& f) {
    litter(f);
    f.controller()["isWaste"] = false;
  });
  // Sends a whole gesture, with a short move of 20 before the long one, and runs a frame only
  // after the release.
  auto drag = [&](Vec2 from, Vec2 to) {
    g.t.headless().press(from);
    g.t.headless().move(from + Vec2{20, 0});
    g.t.headless().move(to);
    g.t.headless().release(to);
    g.t.step();
  };
  const Vec2 start = g.at("/W4").position();
  drag(start, {640, 200});
  EXPECT_EQ(g.at("/W4").position(), (Vec2{640, 200}));
  EXPECT_TRUE(g.shown("/W4"));
  EXPECT_EQ(g.t.logCount("Down"), 0) << "its parent never changed";
  // This pointer is static and so shared by all pieces; left set, it would carry over into later
  // tests.
  EXPECT_EQ(Waste::itemBeingDragged, nullptr);

  // Only the level's flag changes here, so the different outcome for W5 is due to the pick alone.
  g.clean().isWaste = true;
  const Vec2 other = g.at("/W5").position();
  drag(other, {700, 600});
  EXPECT_EQ(g.clean().solutionsIndex, 5) << "the press picked it";
  EXPECT_FALSE(g.shown("/W5"));
  EXPECT_EQ(g.at("/W5").position(), other);
}

// The sixth throw lights the dustbin for 0.3 s and 0.8 s after the tap ends
// the first lot; in the room the curtains come out then.
TEST(Waste, theSixthThrowEndsTheFirstLotAndCallsTheGuide) {
  for (int mode : {kKitchen, kRoom}) {
    SCOPED_TRACE("mode " + n(mode));
    LevelGame g(mode, litter);
    UseCleaningItems& c = g.clean();
    for (int k = 1; k <= 6; ++k) {
      g.press("/W" + n(k));
      g.press("/Bin");
      // A full second lets each earlier sequence finish. The sixth throw gets no wait, so the
      // frame counts below start at its tap: 0.3 s, then 0.5 s more, makes 0.8 s.
      if (k < 6) g.t.step(g.frames(1.0));
    }
    EXPECT_EQ(bin(g).count, 6);
    EXPECT_EQ(slotPicture(g, 6).path, "art/level/plant.svg");
    g.t.step(g.frames(0.3) - 1);
    EXPECT_TRUE(g.shown(slot(0)));
    g.t.step();
    EXPECT_FALSE(g.shown(slot(0)));
    g.t.step(g.frames(0.5) - 1);
    EXPECT_EQ(c.solutionsIndex, 6);
    g.t.step();
    EXPECT_EQ(c.solutionsIndex, 7);
    EXPECT_EQ(g.t.get<DragHandler>("/Level/Drag").showSolutionIndex, 7);
    EXPECT_EQ(g.t.get<TimerClass>("/Timer").gameTimer, 30);
    EXPECT_EQ(g.at("/Level/Anim/a0").get<Animator>()->getInteger(tub::kName), tub::Off.value);
    EXPECT_EQ(g.at("/Level/Anim/a5").get<Animator>()->getInteger(tub::kName), tub::Off.value);
    EXPECT_EQ(g.guide().index, 2);
    EXPECT_EQ(g.guide().Inde, 1);
    EXPECT_TRUE(g.guide().walking);
    // Ending the lot lifts the count from 6 to 16, so a curtain thrown into this dustbin would go
    // on at slot 17.
    EXPECT_EQ(bin(g).count, 16);
    EXPECT_FALSE(c.isWaste);
    EXPECT_EQ(g.shown("/Level/Curt/u0"), mode != kRoom);
    EXPECT_EQ(g.shown("/Level/Curt/u1"), mode == kRoom);
  }
}

// Throwing the sixth piece within 0.8 s of the fifth: the fifth's sequence
// ends the lot, and the sixth's still puts its own highlight out.
TEST(Waste, aQuickSixthThrowEndsTheLotOnceAndLeavesNoHighlightOn) {
  LevelGame g(kKitchen, litter);
  for (int k = 1; k <= 4; ++k) {
    g.press("/W" + n(k));
    g.press("/Bin");
    g.t.step(g.frames(1.0));
  }
  g.press("/W5");
  g.press("/Bin");
  g.t.step(g.frames(0.5));
  g.press("/W6");
  g.press("/Bin");
  EXPECT_TRUE(g.shown(slot(0)));
  g.t.step(g.frames(0.5));
  EXPECT_EQ(g.clean().solutionsIndex, 7) << "the fifth's sequence saw six pieces";
  EXPECT_FALSE(g.shown(slot(0)));
  auto& timer = g.t.get<TimerClass>("/Timer");
  // A marker value: ending the lot sets the timer to 30, so a second ending from the sixth's
  // sequence would overwrite 99.
  timer.gameTimer = 99;
  g.t.step(g.frames(0.5));
  EXPECT_EQ(timer.gameTimer, 99) << "the lot ends once";
  EXPECT_EQ(bin(g).count, 16);
}

// The curtains go into their own dustbin. Whether it is a fresh one or the
// one the first lot raised to 16, they fill slots 17 to 19 and the third one
// ends the lot.
TEST(Waste, theThirdCurtainEndsTheSecondLotWhicheverDustbinCountsIt) {
  for (int startCount : {0, 16}) {
    SCOPED_TRACE("the curtains' dustbin starts at " + n(startCount));
    LevelGame g(kRoom, [&](LevelFixture& f) {
      litter(f);
      // The test starts at the second lot without playing the first, so the step and the two
      // curtain objects are set by hand to the state the first lot leaves in the room.
      f.controller()["solutionsIndex"] = 16;
      f.object("/Level/Curt/u0")["active"] = false;
      f.object("/Level/Curt/u1")["active"] = true;
      f.component("/Level/Curt/u1/CurtBin", "Dustbin")["count"] = startCount;
    });
    UseCleaningItems& c = g.clean();
    Dustbin& curtBin = bin(g, "/Level/Curt/u1/CurtBin");
    for (int k = 17; k <= 19; ++k) {
      g.press("/Level/Curt/u1/C" + n(k));
      EXPECT_EQ(c.solutionsIndex, k);
      EXPECT_TRUE(curtBin.isDustBin);
      EXPECT_FALSE(bin(g).isDustBin) << "the first lot's dustbin takes no curtain";
      g.press("/Level/Curt/u1/CurtBin");
      // From 0 the first throw has to jump straight to 17, and from 16 it adds one; both starts
      // then go on to 18 and 19.
      EXPECT_EQ(curtBin.count, k);
      EXPECT_EQ(slotPicture(g, k).path, "art/level/" + std::string(pictureOf(k)) + ".svg");
      EXPECT_TRUE(g.shown(slot(20)));
      if (k < 19) g.t.step(g.frames(1.0));
    }
    // Slots 1 to 3 would be filled if the fresh dustbin counted its curtains from 1.
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(slotPicture(g, k).empty()) << "slot " << k;
    g.t.step(g.frames(0.8));
    EXPECT_FALSE(g.shown(slot(20)));
    EXPECT_EQ(g.at("/Level/Liquid/q8").get<Animator>()->getInteger(basket::kName), basket::Close.value);
    EXPECT_EQ(g.at("/Level/Liquid/q9").get<Animator>()->getInteger(basket::kName), basket::Close.value);
    // The lot ends in two stages: at 0.8 s the highlight goes out and the baskets close, and only
    // 0.2 s later is the guide called and the curtains hidden.
    EXPECT_NE(g.guide().index, 7);
    g.t.step(g.frames(0.2));
    EXPECT_EQ(g.guide().index, 7);
    EXPECT_EQ(g.guide().Inde, 1);
    EXPECT_TRUE(g.guide().walking);
    EXPECT_FALSE(g.shown("/Level/Curt/u1"));
    EXPECT_EQ(g.t.logCount("..........................."), 1);
  }
}

// The count reaches 19 here, as it does after a third curtain, but the step is 16 and not 19. A
// full count alone must therefore not end the lot, even after 2 s.
TEST(Waste, aCurtainNumbered16LeavesTheStepAt16AndEndsNothing) {
  LevelGame g(kRoom, [](LevelFixture& f) {
    litter(f);
    f.controller()["solutionsIndex"] = 16;
    f.object("/Level/Curt/u1")["active"] = true;
    f.component("/Level/Curt/u1/CurtBin", "Dustbin")["count"] = 18;
  });
  g.press("/Level/Curt/u1/C16");
  g.press("/Level/Curt/u1/CurtBin");
  EXPECT_EQ(bin(g, "/Level/Curt/u1/CurtBin").count, 19);
  g.t.step(g.frames(2.0));
  EXPECT_EQ(g.clean().solutionsIndex, 16);
  EXPECT_EQ(g.guide().index, 1);
  EXPECT_TRUE(g.shown("/Level/Curt/u1"));
}

// The step and the flag are compared with the values the level starts with, 1 and true.
TEST(Waste, aWasteDownTapOnlyLogs) {
  LevelGame g(kKitchen, litter);
  g.press("/Solo");
  EXPECT_EQ(g.t.logCount("WasteDown : Solo"), 1);
  EXPECT_EQ(g.clean().solutionsIndex, 1);
  EXPECT_TRUE(g.clean().isWaste);
}

}  // namespace
}  // namespace tidy
