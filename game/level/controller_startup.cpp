// The level controller's life: its field table, the scene check, start-up,
// the first-visit help panel, the music and effects buttons, the room
// shortcut and the completion watchers it starts every frame.
#include <string>

#include "game/audio/music.h"
#include "game/audio/switches.h"
#include "game/audio/sound_control.h"
#include "game/level/select_any_one.h"
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/travel2.h"
#include "platform/components.h"
#include "platform/game.h"
#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/common/room.h"
#include "game/cleaning/scrubbing.h"
#include "game/waste/waste.h"

namespace tidy {

// A marker applies to the field or operation chained just before it: needs<Waste>() belongs to
// Curtains and not to the _curtains that follows, and onButton names the field whose object must
// make the call. Keep the markers of an entry next to it when adding or moving lines.
void UseCleaningItems::describe(ClassBuilder<UseCleaningItems>& c) {
  using U = UseCleaningItems;
  c.field("anim", &U::anim)
      .field("liquidAnim", &U::liquidAnim)
      .field("waste", &U::waste)
      .field("help", &U::help)
      .field("stars", &U::stars).needsPlace()
      .field("charater", &U::charater)
      .field("dragImage", &U::dragImage).needs<DragHandler>()
      .field("starIndexChange", &U::starIndexChange)
      .field("count", &U::count)
      .field("displaySolutions", &U::displaySolutions)
      .field("solutionsIndex", &U::solutionsIndex)
      .field("countForLiquid", &U::countForLiquid)
      .field("i", &U::i).needs<Image>()
      .field("btn", &U::btn).needsPicture().startsHidden()
      .field("liq", &U::liq)
      .field("brushCleanerItems", &U::brushCleanerItems).needs<Check, Health4Glass>()
      .field("isAnim", &U::isAnim)
      .field("isActive", &U::isActive)
      .field("isDecoration", &U::isDecoration)
      .field("InCanvas", &U::InCanvas)
      .field("clockPanel", &U::clockPanel)
      .field("brushIndexChange", &U::brushIndexChange).needs<DragHandler>()
      .field("lightImage", &U::lightImage)
      .field("arrow4Basin", &U::arrow4Basin)
      .field("liquidAdd", &U::liquidAdd)
      .field("brushImage", &U::brushImage)
      .field("sprite", &U::sprite)
      .field("selectedItemsView", &U::selectedItemsView)
      .field("selectingItems", &U::selectingItems).needs<SelectAnyOne>()
      .field("cleanItems", &U::cleanItems).needs<Button>()
      .field("dirtyItems", &U::dirtyItems)
      .field("decorationItems", &U::decorationItems).startsHidden()
      .field("decorationSelectedItems", &U::decorationSelectedItems)
      .field("hideDecorationItems", &U::hideDecorationItems).startsHidden()
      .field("InDustBin", &U::InDustBin)
      .field("gasItems", &U::gasItems)
      .field("Curtains", &U::Curtains).needs<Waste>()
      .field("_curtains", &U::_curtains)
      .field("basinTapClick", &U::basinTapClick).startsHidden()
      .field("basinZoomBg", &U::basinZoomBg)
      .field("basinBeforeLiquid", &U::basinBeforeLiquid)
      .field("applyLiquid", &U::applyLiquid)
      .field("basinTapActive", &U::basinTapActive).startsHidden()
      .field("particle", &U::particle)
      .field("basinDirtyImage", &U::basinDirtyImage)
      .field("decorationItemsForBasin", &U::decorationItemsForBasin)
      .field("applyBathLiquid", &U::applyBathLiquid)
      .field("bathTubClick", &U::bathTubClick).startsHidden()
      .field("bathWater", &U::bathWater)
      .field("bathParticleTap", &U::bathParticleTap)
      .field("applyLiquidImage", &U::applyLiquidImage)
      .field("arrowImage", &U::arrowImage).startsHidden()
      .field("light", &U::light)
      .field("bathRoomComplete", &U::bathRoomComplete).needs<TouchBlocker>()
      .field("canvas", &U::canvas)
      .field("cleaningGunParticle", &U::cleaningGunParticle).needs<ParticleEffect>()
      .field("sinkBtn", &U::sinkBtn)
      .field("forStarImageEmpty", &U::forStarImageEmpty)
      .field("gasClean", &U::gasClean)
      .field("gas", &U::gas)
      .field("microWaveBtn", &U::microWaveBtn).startsHidden()
      .field("microWaveClosed", &U::microWaveClosed)
      .field("microWaveOpen", &U::microWaveOpen)
      .field("microLIquidImage", &U::microLIquidImage)
      .field("microWaveHenky", &U::microWaveHenky)
      .field("microBtn", &U::microBtn).startsHidden()
      .field("freezBtn", &U::freezBtn).startsHidden()
      .field("freezOpenImage", &U::freezOpenImage)
      .field("freezClosedBtn", &U::freezClosedBtn).startsHidden()
      .field("prticleParent", &U::prticleParent)
      .field("instanceParticle", &U::instanceParticle)
      .field("helpImage", &U::helpImage)
      .field("isStopWater", &U::isStopWater)
      .field("isWaste", &U::isWaste)
      .field("isStarsIns", &U::isStarsIns)
      .field("isFit", &U::isFit)
      .field("isFitOne", &U::isFitOne)
      .field("isSelect", &U::isSelect)
      .field("isSt", &U::isSt)
      .field("btnMusic", &U::btnMusic)
      .field("btnSound", &U::btnSound)
      .field("imgOn", &U::imgOn)
      .field("imgOff", &U::imgOff)
      .field("imgOnSoundBtn", &U::imgOnSoundBtn)
      .field("imgOffSoundBtn", &U::imgOffSoundBtn)
      .field("basinTapOnIndex", &U::basinTapOnIndex)
      .field("countForDecoration", &U::countForDecoration)
      .field("selectAnyOneCounter", &U::selectAnyOneCounter)
      .field("helpPanelInfirst", &U::helpPanelInfirst)
      .ignored("indexHelp", "an index of the help pictures that nothing reads")
      .op("CancelHelpPanel", &U::CancelHelpPanel)
      .onButton("helpPanelInfirst")
      .op("ForTesting", &U::ForTesting)
      .op("MusicSprite", &U::MusicSprite)
      .op("SoundSprite", &U::SoundSprite)
      .op("Soundd", &U::Soundd)
      .op("Musicc", &U::Musicc)
      .op("BrushIn", &U::BrushIn)
      .op("BrushOut", &U::BrushOut)
      .op("BasinBrushIn", &U::BasinBrushIn)
      .op("BasinBrushOut", &U::BasinBrushOut)
      .op("DragImage", &U::DragImage)
      .op("HealthBar4Kitchen", &U::HealthBar4Kitchen)
      .op("HealthBar4Room", &U::HealthBar4Room)
      .op("FinshTotalHealth", &U::FinshTotalHealth)
      // Each fixture button of a room: the object of its field must hold a
      // button that makes the call, or the fixture never opens.
      .op("BasinTapClick", &U::BasinTapClick)
      .onButton("basinTapClick")
      .op("BasinTapOn", &U::BasinTapOn)
      .onButton("basinTapActive")
      .op("BathTubClick", &U::BathTubClick)
      .onButton("bathTubClick")
      .op("MicroWaveClick", &U::MicroWaveClick)
      .onButton("microWaveBtn")
      .op("MicroClickLast", &U::MicroClickLast)
      .onButton("microBtn")
      .op("FreezClick", &U::FreezClick)
      .onButton("freezBtn")
      .op("FridgeClosedDoor", &U::FridgeClosedDoor)
      .onButton("freezClosedBtn")
      .op("ArrowImageClick", &U::ArrowImageClick)
      .onButton("arrowImage")
      .op("ModePage", &U::ModePage)
      .onButton("bathRoomComplete");
}

// Created: every object of the scene exists; look the single instances up.
void UseCleaningItems::onCreated() {
  totalHealth = game().instance<TotalHealth>();
  // The help panel code uses travel without testing it, while the guide blocks test it first. The
  // scene check asks for the guide in every room, and the start-up relies on that.
  travel = game().instance<travel2>();
  anyOne = game().instance<SelectAnyOne>();
  down = game().instance<DownLiquid>();
  drag = game().instance<DragHandler>();
  sound = game().instance<SoundControl1>();
  a = object().get<AudioSource>();
}

void UseCleaningItems::onFirstRun() {
  // 0 means the panel has not been shown. The mark 2 is written as soon as the panel opens, not
  // when it closes, so leaving the level with the panel still up counts as the one showing. The
  // preference "help" and the field `help` share only their name.
  if (game().prefs().getInt("help") == 0) {
    helpPanelInfirst->setActive(true);
    travel->walking = false;  // the guide waits for the panel to close
    help->setInteger(panel::Open.parameter, panel::Open.value);
    game().prefs().setInt("help", 2);
  }
  MusicSprite();
  SoundSprite();
}

// Every frame: the completion watchers of the bathroom basin and of the
// room's decorations. Each acts only if its flag is up when it wakes.
void UseCleaningItems::onUpdate() {
  // The line is made again only when a number in it changed.
  const std::array<int, 4> progress{solutionsIndex, static_cast<int>(room()), count, countForLiquid};
  if (progress != progressSaid_) {
    progressSaid_ = progress;
    game().setProgress(solutionsIndex, "mode " + std::to_string(progress[1]) + ", count " + std::to_string(count) +
                                           ", liquid presses " + std::to_string(countForLiquid));
  }
  // Runs before the frozen-time return below, so the idle hint is updated even in a frame where
  // the clock stands still.
  idleHint_.update(*this, travel);
  const Ticks now = game().clock().now();
  // A fresh watcher starts each time the clock moves and sleeps 0.2 or 0.3 seconds, so many wait
  // at once: at 60 frames a second about 0.3 * 60 = 18 of each basin watcher. Without this return
  // they would pile up while time is frozen, as none of them could wake.
  if (now == watchersStartedAt_) return;  // time is frozen: the last ones stand for this frame too
  watchersStartedAt_ = now;
  if (room() == Room::Bathroom) {
    start(DecorationDelayBasinTwo());
    start(DecorationDelayBasin());
  }
  if (room() == Room::Room) start(waitCurtainsCompl());
}

void UseCleaningItems::CancelHelpPanel() {
  help->setInteger(panel::Close.parameter, panel::Close.value);
  // The panel object stays active while it closes and is hidden half a second later. A second
  // press in that time starts a second routine, which only repeats the same settings.
  start(CancelHelpPanelwait());
}

// Sets by hand the state that step 17 works with: the first _curtains object hidden, the second
// shown, the basket open and the curtains marked as waste that can be taken.
void UseCleaningItems::ForTesting() {
  isWaste = true;
  setShown(entry(_curtains, 0), false);
  setShown(entry(_curtains, 1), true);
  setParam(entry(liquidAnim, 8), basket::Open);
  setParam(entry(liquidAnim, 9), basket::Open);
  // This goes through setStep and not a plain assignment, because the drag handler on dragImage
  // keeps its own copy of the step and the two must agree.
  setStep(17);
  for (SceneObject* curtain : Curtains)
    if (Waste* w = usable(curtain) ? curtain->get<Waste>() : nullptr) w->isWaste = true;
  // The test is on the length: either every entry is set or none.
  if (waste.size() > 16)
    for (Animator* w : waste) setParam(w, litter::Pickable);
}

// Mind the keys: "sound" holds the music switch and "sound1" the effects switch.
void UseCleaningItems::MusicSprite() { setSwitchPicture(btnMusic, "sound", imgOn, imgOff); }

void UseCleaningItems::SoundSprite() { setSwitchPicture(btnSound, "sound1", imgOnSoundBtn, imgOffSoundBtn); }

void UseCleaningItems::Soundd(Image* image) {
  game().log("In Sound............");
  if (SoundControl1* player = effectPlayer(game())) player->TurnSound2(image);
}

void UseCleaningItems::Musicc(Image* image) {
  game().log("In Music............");
  // The holder is looked up by its object name, so renaming the "Music" object leaves this button
  // without effect; a missing object or component is passed over without a message.
  SceneObject* holder = game().find("Music");
  if (Music* music = holder ? holder->get<Music>() : nullptr) music->TurnSound(image);
}

Routine UseCleaningItems::CancelHelpPanelwait() {
  co_await tidy::wait(0.5f);
  helpPanelInfirst->setActive(false);
  charater->setInteger(guideWalk::In.parameter, guideWalk::In.value);
  // Lifts the stop that onFirstRun put on the guide. Nothing in this routine is tested for null:
  // the scene check asks for the panel, the animator and the guide in every room.
  travel->walking = true;
}

// Bathroom basin, decoration group 1 done: on to group 2 (step 21).
Routine UseCleaningItems::DecorationDelayBasin() {
  co_await tidy::wait(0.3f);
  // The flag comes down only at the end, 0.3 seconds on, so watchers that wake in between pass
  // this test too. Whatever is added below has to bear being run several times.
  if (!isFitOne) co_return;
  // BasinBrushOut returns at once unless isAnim is up, and it takes the step from solutionsIndex.
  // So the flag goes up first and setStep comes after; the other way round the old step's hint
  // would stay on and step 21's would be turned off instead.
  isAnim = true;
  BasinBrushOut();
  setStep(21);
  countForDecoration = 0;
  co_await tidy::wait(0.3f);
  isAnim = false;
  BasinBrushIn();
  isFitOne = false;
}

// Bathroom basin, decoration group 2 done: the basin is finished.
Routine UseCleaningItems::DecorationDelayBasinTwo() {
  co_await tidy::wait(0.3f);
  if (!isFit) co_return;
  setShown(entry(i, solutionsIndex), false);
  hideChoices();
  isAnim = true;
  // InsStars leaves at once unless this flag is up, and lowers it when its sparkles are done.
  isStarsIns = true;
  BasinBrushOut();
  countForDecoration = 0;
  setShown(dragImage, false);
  co_await tidy::wait(0.5f);
  setShown(decorationItemsForBasin, false);
  setShown(entry(selectedItemsView, 1), false);
  setShown(light, false);
  guideReset(6, true);
  // isFit stays up during the 0.5 second wait, so about 30 watchers at 60 frames a second can get
  // here. CleanBathroom asks for a counter of exactly 3, so a fixture counted twice could carry it
  // from 2 to 4 and the room-complete panel would not open.
  if (isSt) {  // however many watchers get here, the basin counts once
    isSt = false;
    ++selectAnyOneCounter;
  }
  game().log("clean.selectAnyOneCounter : ", selectAnyOneCounter);
  isFit = false;
}

// The room's decoration groups: 3 placed moves on to group 2, 8 ends the room.
Routine UseCleaningItems::waitCurtainsCompl() {
  co_await tidy::wait(0.2f);
  if (!isFit) co_return;
  if (countForDecoration == 8) {
    setParam(entry(anim, solutionsIndex), hint::Off);
    // isFit is still up during this wait, so watchers that wake in the next half second take this
    // branch as well and repeat the guide reset. Nothing that counts up may be added here without
    // a guard like isSt.
    co_await tidy::wait(0.5f);
    guideReset(8, true);
    isFit = false;
  } else if (countForDecoration == 3) {
    // The hint goes off before setStep, while solutionsIndex still names the finished step. No
    // wait separates the test of isFit from its lowering in this branch, so one watcher moves the
    // room on and the others find the flag down.
    setParam(entry(anim, solutionsIndex), hint::Off);
    setStep(23);
    setParam(entry(anim, 23), hint::On);
    // The second group counts from zero again, so it ends at 8 and not at 3 + 8 = 11.
    countForDecoration = 0;
    isFit = false;
  } else {
    // At another count, say 5, nothing moves on, but the flag still has to come down, or each
    // later watcher would go through the counts again.
    isFit = false;
  }
}

// Asked afresh at each call and kept nowhere in the controller, so it follows the stored mode even
// if that changes while the level is open.
Room UseCleaningItems::room() const { return storedRoom(game()); }

void UseCleaningItems::setSwitchPicture(Button* button, const char* key, const Sprite& on, const Sprite& off) {
  int value = game().prefs().getInt(key);
  if (value != kSwitchOn && value != kSwitchOff) return;  // the scene's own picture stays
  if (button && button->image) button->image->sprite = value == kSwitchOn ? on : off;
}

}  // namespace tidy
