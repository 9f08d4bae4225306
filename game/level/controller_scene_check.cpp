// The level controller's scene check, room by room. The level scene holds
// one room, chosen by the mode stored before it loads, so the controller is
// checked for what that room's steps index and nothing else.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/cleaning/scrubbing.h"
#include "game/common/room.h"
#include "game/level/scrub_steps.h"
#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/travel2.h"
#include "game/waste/dustbin.h"
#include "game/waste/waste.h"
#include "platform/game.h"

namespace tidy {

namespace {

using Ranges = std::initializer_list<std::pair<size_t, size_t>>;

// Entries from..to (inclusive) of each range are present and set.
template <class V>
void entriesSet(SceneCheck& check, const V& array, const char* field, Ranges ranges, const char* usedBy) {
  // Each pair goes to the check on its own, so the gaps between pairs are not looked at: {{0, 0},
  // {8, 16}} covers entry 0 and entries 8 to 16 and says nothing about 1 to 7.
  for (auto [from, to] : ranges) check.entriesSet(array, field, from, to, usedBy);
}

// The three decoration arrays index the same decorations.
void decorationsSet(SceneCheck& check, const UseCleaningItems& c, Ranges ranges, const char* usedBy) {
  entriesSet(check, c.decorationItems, "decorationItems", ranges, usedBy);
  entriesSet(check, c.decorationSelectedItems, "decorationSelectedItems", ranges, usedBy);
  entriesSet(check, c.hideDecorationItems, "hideDecorationItems", ranges, usedBy);
}

void objectsSet(SceneCheck& check, std::initializer_list<std::pair<const SceneObject*, const char*>> objects) {
  for (auto [o, field] : objects) check.set(o, field);
}

// Every surface listed carries what scrubbing needs; null entries only hold
// the places of the ones the countdown's reset recolours by index.
void surfacesUsable(SceneCheck& check, const std::vector<SceneObject*>& surfaces) {
  for (size_t k = 0; k < surfaces.size(); ++k) {
    const SceneObject* o = surfaces[k];
    if (!o) continue;
    std::string at = "brushCleanerItems[" + std::to_string(k) + "]";
    check.require(o->child(0) && o->child(0)->get<Image>(), at + " needs a picture (child 0 with an Image)");
  }
}

// A surface is armed for its step only from brushCleanerItems: one of a
// scrub step left out of it can never be scrubbed, and the step never ends.
void surfacesListed(SceneCheck& check, Room room, const std::vector<SceneObject*>& surfaces) {
  check.forEach<Check>([&](const Check& c) {
    if (!scrubStep(room, c.inCheckIndex)) return;
    if (std::find(surfaces.begin(), surfaces.end(), &c.object()) != surfaces.end()) return;
    check.require(false, "brushCleanerItems does not list " + c.object().path() + ", a surface of scrub step " +
                             std::to_string(c.inCheckIndex) + ": only listed surfaces are armed for their step");
  });
}

// The first lot of waste is thrown into a dustbin outside the curtains'
// basket (_curtains[1]), which shows only once that lot is done.
void firstLotDustbin(SceneCheck& check, const std::vector<SceneObject*>& curtains, const char* usedBy) {
  // A list shorter than two and an empty entry 1 both give a null basket, and the test below then
  // accepts whichever Dustbin it meets. That is how the kitchen can pass its _curtains here
  // although its own case asks for no curtains.
  const SceneObject* basket = curtains.size() > 1 ? curtains[1] : nullptr;
  bool found = false;
  check.forEach<Dustbin>([&](const Dustbin& d) {
    // `found` stays true once set, so a single bin outside the basket is enough. The basket object
    // is compared separately from its descendants, which rules out a Dustbin on the basket itself
    // as well as one below it.
    found = found || !basket || !(&d.object() == basket || d.object().isDescendantOf(*basket));
  });
  check.require(found, std::string("needs a Dustbin in the scene outside _curtains[1] (") + usedBy + ")");
}

void choicesUsable(SceneCheck& check, const std::vector<SceneObject*>& choices) {
  // The three fixtures sit at 1 to 3, so entry 0 is passed over. The size test keeps a short array
  // from being read past its end; its missing entries have been reported by the range check each
  // caller makes first.
  for (size_t k = 1; k <= 3 && k < choices.size(); ++k) {
    const SceneObject* o = choices[k];
    std::string at = "selectingItems[" + std::to_string(k) + "]";
    check.set(o, at.c_str());
    // A missing choice is let through here, since the line above has already put it to the check
    // and a second message about its child would add nothing.
    check.require(!o || o->child(0), at + " needs a highlight (child 0)");
  }
}

}  // namespace

// Works as a table of what the steps index: first what the rooms share, then one case for the room
// being played. The ranges have to follow the code: a step that starts to use a new entry of anim,
// stars, btn or the like needs that entry added to its room's range, or the scene check will not
// notice when it is unset.
void UseCleaningItems::validate(SceneCheck& check) const {
  const Room room = roomOf(check.preference(kModeKey));
  // What every room's level uses: the panels, the guide, the clock, the tool.
  entriesSet(check, anim, "anim", {{0, 5}}, "the hints, the progress panel, the guide and the clock");
  objectsSet(check, {{dragImage, "dragImage"}, {helpImage, "helpImage"}, {helpPanelInfirst, "helpPanelInfirst"},
                     {InCanvas, "InCanvas"}, {clockPanel, "clockPanel"}, {lightImage, "lightImage"}});
  // onFirstRun and CancelHelpPanel call through `help` with no null test, and CancelHelpPanelwait
  // does the same with `charater`, so both have to be set whatever the room.
  check.set(help, "help");
  check.set(charater, "charater");
  check.set(btnMusic, "btnMusic");
  check.set(btnSound, "btnSound");
  // onCreated keeps this AudioSource in `a`. waterOn and waterOff quietly do nothing when it is
  // null, so without this check a missing one would show only as taps that run without a sound.
  check.require(object().get<AudioSource>() != nullptr,
                "the controller's object needs an AudioSource (the taps' running water)");
  check.instance<TotalHealth>("the total progress bar");
  check.instance<travel2>("the guide character");
  check.entries(liquidAdd, "liquidAdd", 15, "the liquid marks");
  surfacesUsable(check, brushCleanerItems);
  surfacesListed(check, room, brushCleanerItems);
  checkToolSteps(check, room, *this);
  checkPlacementTargets(check, room, *this);

  switch (room) {
    case Room::Bathroom:
      // BasinBrushIn and BasinBrushOut index anim by step number, so the range is that of the
      // steps themselves. Entries 0 to 5 were asked for above, and 6 and 7 are not asked for in
      // this room.
      entriesSet(check, anim, "anim", {{8, 31}}, "the hints of the bathroom's steps");
      // The gap from 17 to 23 is the same as in basinDecorationStep: those steps show a hint and
      // no star, so their star entries may stay empty. The two places have to change together.
      entriesSet(check, stars, "stars", {{0, 0}, {8, 16}, {24, 31}}, "the stars of the bathroom's steps");
      // Here 5 to 7 are the basin's tap, water and bubbles, 9 and 10 the bathtub's water and
      // bubbles, and 13 the bubbles of the picture under the arrow.
      entriesSet(check, liquidAnim, "liquidAnim", {{0, 13}}, "the bathroom's liquids and fixtures");
      entriesSet(check, i, "i", {{1, 16}, {18, 20}, {22, 31}}, "the items of the bathroom's steps");
      entriesSet(check, btn, "btn", {{1, 29}}, "the bathroom's target markers");
      entriesSet(check, displaySolutions, "displaySolutions", {{2, 7}}, "the solution pictures of the guided steps");
      entriesSet(check, liq, "liq", {{0, 1}}, "the bathroom's liquid marks");
      entriesSet(check, sprite, "sprite", {{3, 3}, {5, 5}, {7, 7}}, "the bathroom's brush pictures");
      entriesSet(check, selectedItemsView, "selectedItemsView", {{1, 3}}, "the fixture choice");
      entriesSet(check, dirtyItems, "dirtyItems", {{1, 3}}, "the fixture choice");
      entriesSet(check, selectingItems, "selectingItems", {{1, 3}}, "the fixture choice");
      entriesSet(check, cleanItems, "cleanItems", {{1, 1}}, "the basin choice");
      decorationsSet(check, *this, {{1, 5}}, "the basin's decorations");
      // The countdown's reset gives these surfaces its second colour.
      entriesSet(check, brushCleanerItems, "brushCleanerItems", {{17, 17}, {20, 20}, {25, 25}},
                 "the countdown's reset");
      choicesUsable(check, selectingItems);
      for (size_t k = 2; k <= 7 && k < displaySolutions.size(); ++k)
        check.require(!displaySolutions[k] || displaySolutions[k]->child(0),
                      "displaySolutions[" + std::to_string(k) + "] needs a highlight (child 0)");
      check.require(!helpImage || helpImage->childCount() >= 2, "helpImage needs the bathroom's two hint pictures");
      check.set(brushIndexChange, "brushIndexChange");
      check.set(brushImage, "brushImage");
      check.set(arrow4Basin, "arrow4Basin");
      check.set(bathRoomComplete, "bathRoomComplete");
      objectsSet(check, {{basinTapClick, "basinTapClick"}, {basinZoomBg, "basinZoomBg"}, {applyLiquid, "applyLiquid"},
                         {basinTapActive, "basinTapActive"}, {particle, "particle"},
                         {basinDirtyImage, "basinDirtyImage"}, {decorationItemsForBasin, "decorationItemsForBasin"},
                         {applyBathLiquid, "applyBathLiquid"}, {bathTubClick, "bathTubClick"},
                         {bathWater, "bathWater"}, {bathParticleTap, "bathParticleTap"},
                         {applyLiquidImage, "applyLiquidImage"}, {arrowImage, "arrowImage"}, {light, "light"}});
      break;
    case Room::Kitchen:
      // The gas stove's steps 17 to 19 begin with their star alone.
      entriesSet(check, anim, "anim", {{7, 16}, {20, 34}}, "the hints of the kitchen's steps");
      entriesSet(check, stars, "stars", {{7, 27}}, "the stars of the kitchen's steps");
      // The sink runs the basin's code, so 5 to 7 stand for tap, water and bubbles as in the
      // bathroom: BasinTapOn and afterTapOn use these numbers in both rooms.
      entriesSet(check, liquidAnim, "liquidAnim", {{0, 0}, {2, 7}}, "the kitchen's sprays and the sink");
      // Step 28 only asks for a fridge item to be picked: nothing is held.
      entriesSet(check, i, "i", {{1, 27}, {29, 34}}, "the items of the kitchen's steps");
      entriesSet(check, btn, "btn", {{0, 38}}, "the kitchen's target markers");
      entriesSet(check, liq, "liq", {{0, 1}, {3, 3}}, "the kitchen's liquid marks");
      entriesSet(check, InDustBin, "InDustBin", {{0, 6}}, "the kitchen's dustbin");
      entriesSet(check, gasItems, "gasItems", {{1, 4}, {7, 7}}, "the kitchen's gas stove and microwave");
      entriesSet(check, selectedItemsView, "selectedItemsView", {{1, 3}}, "the fixture choice");
      entriesSet(check, dirtyItems, "dirtyItems", {{1, 3}}, "the fixture choice");
      entriesSet(check, selectingItems, "selectingItems", {{1, 3}}, "the fixture choice");
      decorationsSet(check, *this, {{1, 6}}, "the fridge's items");
      entriesSet(check, brushCleanerItems, "brushCleanerItems", {{23, 23}}, "the countdown's reset");
      choicesUsable(check, selectingItems);
      check.require(!helpImage || helpImage->childCount() >= 2, "helpImage needs the kitchen's two hint pictures");
      check.set(bathRoomComplete, "bathRoomComplete");
      objectsSet(check, {{starIndexChange, "starIndexChange"}, {gasClean, "gasClean"}, {gas, "gas"},
                         {microLIquidImage, "microLIquidImage"}, {microWaveHenky, "microWaveHenky"},
                         {basinTapActive, "basinTapActive"}, {particle, "particle"},
                         {cleaningGunParticle, "cleaningGunParticle"}, {microWaveBtn, "microWaveBtn"},
                         {microWaveClosed, "microWaveClosed"}, {microWaveOpen, "microWaveOpen"},
                         {microBtn, "microBtn"}, {freezBtn, "freezBtn"}, {freezOpenImage, "freezOpenImage"},
                         {freezClosedBtn, "freezClosedBtn"}, {decorationItemsForBasin, "decorationItemsForBasin"},
                         {forStarImageEmpty, "forStarImageEmpty"}});
      if (check.sceneHas<Waste>()) {
        entriesSet(check, waste, "waste", {{0, 5}}, "the kitchen's waste");
        entriesSet(check, sprite, "sprite", {{1, 6}}, "the dustbin pictures of the kitchen's waste");
        firstLotDustbin(check, _curtains, "the kitchen's dustbin");
      }
      break;
    case Room::Room:
      // The curtains' steps (17 to 19) turn no hint on or off.
      entriesSet(check, anim, "anim", {{7, 16}, {20, 30}}, "the hints of the room's steps");
      entriesSet(check, stars, "stars", {{7, 16}}, "the stars of the room's steps");
      // In this room 8 and 9 are the basket that ForTesting opens, whereas in the bathroom 9 is
      // the tub's water: an index has its meaning only within a room.
      entriesSet(check, liquidAnim, "liquidAnim", {{0, 0}, {2, 3}, {8, 9}}, "the room's sprays and the basket");
      entriesSet(check, i, "i", {{1, 30}}, "the items of the room's steps");
      entriesSet(check, btn, "btn", {{0, 17}}, "the room's target markers");
      entriesSet(check, liq, "liq", {{0, 1}}, "the room's liquid marks");
      entriesSet(check, InDustBin, "InDustBin", {{0, 6}, {17, 20}}, "the room's dustbin and basket");
      entriesSet(check, _curtains, "_curtains", {{0, 1}}, "the room's curtains");
      // The eleven entries match the two groups that waitCurtainsCompl counts separately: 3 in the
      // first and 8 in the second, 3 + 8 = 11.
      decorationsSet(check, *this, {{1, 11}}, "the room's decorations");
      // Measured against its own length, so the list may hold any number of curtains. An empty one
      // has nothing to fail on here, which is why the waste block below tests for that separately.
      check.filled(Curtains, "Curtains", Curtains.size());
      check.require(!helpImage || helpImage->childCount() >= 3, "helpImage needs the room's three hint pictures");
      check.set(starIndexChange, "starIndexChange");
      check.require(!starIndexChange || starIndexChange->get<DragHandler>(), "starIndexChange needs a DragHandler");
      // Its two lots of waste: the floor's into the bin, the curtains' into
      // the basket inside _curtains[1].
      if (check.sceneHas<Waste>()) {
        entriesSet(check, waste, "waste", {{0, 5}}, "the room's waste");
        entriesSet(check, sprite, "sprite", {{1, 6}, {17, 19}}, "the dustbin pictures of the room's waste");
        check.require(!Curtains.empty(), "Curtains lists no curtain (the room's second waste)");
        // Only a basket that exists but holds no Dustbin is reported here; a short list or an
        // empty entry is a matter for the range check of _curtains above.
        check.require(_curtains.size() < 2 || !_curtains[1] || _curtains[1]->getInChildren<Dustbin>(),
                      "_curtains[1] needs the curtains' Dustbin (the laundry basket)");
        // Together with the requirement before it this asks for two bins, one within the basket
        // and one outside it. A single bin inside _curtains[1] satisfies the first and fails this
        // one.
        firstLotDustbin(check, _curtains, "the room's dustbin, where the floor's waste goes");
      }
      break;
    case Room::None:
      break;  // no room: the steps' rows do nothing, so nothing more is indexed
  }
}

}  // namespace tidy
