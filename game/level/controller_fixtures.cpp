// The fixtures the player works with a button: the basin's zoom and tap
// (also the kitchen sink's tap), the bathtub's tap, the microwave's door and
// the fridge's door. Each opens or closes its fixture with sound and
// animation and moves the level on; at the end of a fixture of the choice it
// closes the choice and hands the level back to the guide.
//
// The basin and the bathtub taps share `basinTapOnIndex` (1: the next press
// opens the water, 2: it closes it) and the running water `a`.
#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/travel2.h"
#include "platform/game.h"
#include "game/cleaning/check.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/common/room.h"

namespace tidy {

namespace {

constexpr int kTapOpens = 1;
constexpr int kTapCloses = 2;

// Fixture numbers of the kitchen's choice, for the completion sparkles.
constexpr int kSink = 1;
constexpr int kMicrowave = 3;

constexpr const char* kTapLog = ">>>>>>>>>>>>>>";

void playParticles(SceneObject* o) {
  if (!usable(o)) return;
  o->setActive(true);
  if (auto* effect = o->get<ParticleEffect>()) effect->play();
}

}  // namespace

// Bathroom step 15: the zoomed basin, ready for its green liquid.
void UseCleaningItems::BasinTapClick() {
  setShown(basinTapClick, false);
  setShown(basinZoomBg, true);
  setStep(15);
  isActive = true;
  start(BasinZoom());
}

// Two presses: the first opens the water, the second closes it.
void UseCleaningItems::BasinTapOn() {
  if (basinTapOnIndex == kTapOpens) {
    setParam(entry(liquidAnim, 5), basinTap::On);
    setShown(basinTapActive, false);
    start(afterTapOn());
  }
  start(BasinTapOff());
  if (basinTapOnIndex == kTapCloses) {
    waterOff();
    playEffect(game(), clip::TapSqueak);
    hideCleanedSurfaces();
    setParam(entry(liquidAnim, 5), basinTap::Off);
    setShown(basinTapActive, false);
    start(afterTapOn());
  }
}

// Bathroom, after step 25. `basinTapOnIndex` is 1 from the surface check.
void UseCleaningItems::BathTubClick() {
  if (basinTapOnIndex == kTapOpens) {
    playEffect(game(), clip::WaterRun);
    waterOn();
    setShown(bathTubClick, false);
    playParticles(bathParticleTap);
    start(BathTub());
  }
  if (basinTapOnIndex == kTapCloses) {
    setShown(bathTubClick, false);
    setParam(entry(liquidAnim, 9), tubWater::Drain);
    setParam(entry(liquidAnim, 10), tubWater::Bubbles);
    start(TapOff());
  }
}

// Kitchen, after step 22: the door opens on the inside step (23).
void UseCleaningItems::MicroWaveClick() {
  setShown(microWaveBtn, false);
  setShown(microWaveClosed, false);
  setShown(microWaveOpen, true);
  isActive = true;
  setStep(23);
  armTool(microLIquidImage, 23);
  setParam(entry(anim, 23), hint::On);
  setParam(entry(stars, 23), star::Show);
}

// Kitchen, after step 25: the door closes and the microwave is finished.
void UseCleaningItems::MicroClickLast() {
  setShown(microBtn, false);
  setShown(microWaveOpen, false);
  setShown(microWaveClosed, true);
  hideChoices();
  playEffect(game(), clip::TaskDone);
  completionSparkleOnView(kMicrowave);
  start(Micro());
}

// Kitchen, once the fixture choice is done: the fridge's spray step (26).
void UseCleaningItems::FreezClick() {
  playEffect(game(), clip::FridgeOpen);
  setShown(freezBtn, false);
  setShown(freezOpenImage, true);
  setStep(26);
  setParam(entry(anim, 26), hint::On);
  setParam(entry(stars, 26), star::Show);
}

// Kitchen, the six items placed: the door closes and the guide comes to end
// the room.
void UseCleaningItems::FridgeClosedDoor() {
  playEffect(game(), clip::TaskDone);
  setShown(freezClosedBtn, false);
  setShown(freezOpenImage, false);
  setShown(decorationItemsForBasin, false);
  if (travel) travel->index = 9;
  guideRepeat();
  start(FridgeClosedDoorWait());
}

Routine UseCleaningItems::BasinZoom() {
  co_await tidy::wait(0.2f);
  isAnim = false;
  BasinBrushIn();
}

// Only the level's first opening brings the tap back, ready to close.
Routine UseCleaningItems::BasinTapOff() {
  co_await tidy::wait(2.5f);
  if (!isStopWater) co_return;
  setShown(basinTapActive, true);
  isStopWater = false;
  basinTapOnIndex = kTapCloses;
}

// The water runs into the basin after an opening; after a closing it
// empties and the basin (bathroom) or the sink (kitchen) moves on.
Routine UseCleaningItems::afterTapOn() {
  co_await tidy::wait(0.5f);
  co_await tidy::wait(0.01f);
  const Room m = room();
  if (basinTapOnIndex == kTapOpens) {
    playEffect(game(), clip::WaterRun);
    waterOn();
    setParam(entry(liquidAnim, 6), basinWater::Fill);
    if (m == Room::Bathroom || m == Room::Kitchen) playParticles(particle);
  }
  if (basinTapOnIndex != kTapCloses) co_return;

  setParam(entry(liquidAnim, 6), basinWater::Empty);
  setParam(entry(liquidAnim, 7), basinWater::Bubbles);
  setShown(particle, false);
  co_await tidy::wait(2.0f);

  if (m == Room::Bathroom) {  // the bathroom basin goes on to its decorations
    if (SoundControl1* player = effectPlayer(game()); player && player->audio1) player->audio1->clip = {};
    setShown(basinZoomBg, false);
    setShown(basinDirtyImage, false);
    setStep(17);
    isAnim = false;
    co_await tidy::wait(0.2f);
    BasinBrushIn();
  } else if (m == Room::Kitchen) {  // the kitchen sink is finished
    hideChoices();
    playEffect(game(), clip::TaskDone);
    completionSparkleOnView(kSink);
    co_await tidy::wait(0.8f);
    completionSparkleToStars(kSink);
    co_await tidy::wait(0.2f);
    if (travel) travel->index = 6;
    guideReset(-1, false);
    ++selectAnyOneCounter;
  }
  game().log(kTapLog);
}

// The bathtub fills; its tap can be closed 1.8 s after it was opened.
Routine UseCleaningItems::BathTub() {
  co_await tidy::wait(0.3f);
  setShown(bathWater, true);
  setParam(entry(liquidAnim, 9), tubWater::Fill);
  co_await tidy::wait(1.5f);
  basinTapOnIndex = kTapCloses;
  setShown(bathTubClick, true);
}

// The bathtub tap closed: the bathtub is finished.
Routine UseCleaningItems::TapOff() {
  co_await tidy::wait(0.5f);
  setShown(bathParticleTap, false);
  waterOff();
  playEffect(game(), clip::TapSqueak);
  hideCleanedSurfaces();
  co_await tidy::wait(2.0f);
  setShown(entry(selectedItemsView, 3), false);
  hideChoices();
  guideReset(7, true);
  ++selectAnyOneCounter;
}

Routine UseCleaningItems::Micro() {
  co_await tidy::wait(0.8f);
  completionSparkleToStars(kMicrowave);
  co_await tidy::wait(0.2f);
  if (travel) travel->index = 8;
  guideReset(-1, false);
  ++selectAnyOneCounter;
}

// The guide was already called back (stage 9) by the door itself.
Routine UseCleaningItems::FridgeClosedDoorWait() {
  co_await tidy::wait(0.1f);
  guidePlace();
  guideWalkIn();
}

void UseCleaningItems::waterOn() {
  if (a) a->play();
}

void UseCleaningItems::waterOff() {
  if (a) a->stop();
}

// The surface check's own sequence, run here so that it outlives the
// surfaces it hides.
void UseCleaningItems::hideCleanedSurfaces() {
  if (Check* check = game().instance<Check>()) start(check->waitForCleanItems());
}

}  // namespace tidy
