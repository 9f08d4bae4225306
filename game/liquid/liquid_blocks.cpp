// What the liquid sequences are made of: the liquid mark, the landing, the
// re-arm, the gate, the clock interlude, the openings that put the first of
// these together and the hand-over.
#include <array>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "game/level/use_cleaning_items.h"
#include "game/liquid/down_liquid.h"
#include "game/pacing/timer_class.h"
#include "platform/game.h"
#include "game/cleaning/drag_handler.h"
#include "game/common/entries.h"
#include "game/cleaning/scrubbing.h"

namespace tidy {

namespace {

// The mark's template by kind: a bottle's green, a spray's foam, the
// fridge's blue.
constexpr std::array<int, 3> kMarkTemplates{0, 1, 3};

}  // namespace

SceneObject* DownLiquid::liquidMark(Mark mark, Record rule, int limit) {
  UseCleaningItems& u = *clean;
  SceneObject* tmpl = entry(u.liq, kMarkTemplates[static_cast<size_t>(mark)]);
  if (!usable(tmpl)) return nullptr;
  // On the target the child tapped, which sits on its dirt: wherever the
  // bottle was held, the liquid is seen where it was aimed.
  SceneObject& copy = game().instantiate(*tmpl, object().position());
  copy.setRotation(0);
  copy.setActive(true);  // templates wait hidden in the scene
  if (usable(u.InCanvas)) copy.setParent(u.InCanvas, true);
  int slot = -1;
  switch (rule) {
    case Record::UpToTarget: slot = l >= 1 && l <= limit ? l - 1 : -1; break;
    case Record::FirstSlot: slot = 0; break;
    case Record::FirstSlotIfFirstTarget: slot = l == 1 ? 0 : -1; break;
  }
  if (slot >= 0 && static_cast<size_t>(slot) < u.liquidAdd.size()) u.liquidAdd[slot] = &copy;
  return &copy;
}

void DownLiquid::landing() { ++clean->countForLiquid; }

void DownLiquid::reArm() {
  setShown(clean->dragImage, true);
  clean->isActive = true;
}

// The re-arm comes in the gate's own step or 0.2 s before it, and the next
// landing at least 0.5 s after the press it answers, so only the sequence
// whose landing completes the count gets through.
bool DownLiquid::gate(int targets) {
  UseCleaningItems& u = *clean;
  if (u.countForLiquid != targets) return false;
  u.isActive = false;
  setShown(u.dragImage, false);
  isActive = false;
  setShown(entry(u.i, step()), false);
  return true;
}

Routine DownLiquid::clockInterlude() {
  UseCleaningItems& u = *clean;
  setShown(u.clockPanel, true);
  co_await wait(1.0);
  setParam(entry(u.anim, 4), clockFace::Turn);
  playEffect(game(), clip::ClockTick);
  co_await wait(4.0);
  setParam(entry(u.anim, 3), clockFace::Out);
  if (SoundControl1* player = effectPlayer(game()); player && player->audio1) player->audio1->clip = {};
  co_await wait(0.8);
  setShown(u.clockPanel, false);
}

Routine DownLiquid::bottleLanding(int targets) {
  co_await wait(0.9);
  liquidMark(Mark::Bottle, Record::UpToTarget, targets);
  co_await wait(0.5);
  setLiquidParam(0, liquid::GreenBottle, liquid::Landed);
  landing();
  co_await wait(1.0);
  reArm();
  game().log("CountForLiquid : ", clean->countForLiquid);
}

Routine DownLiquid::sprayLanding(int anim, Mark mark, Record rule, int limit) {
  co_await wait(0.5);
  setLiquidParam(anim, liquid::Spray, liquid::Landed);
  liquidMark(mark, rule, limit);
  landing();
  reArm();
  co_await wait(0.2);
}

Routine DownLiquid::sprayOnce(int anim, const char* parameter) {
  co_await wait(0.2);
  setLiquidParam(anim, parameter, 2);
  liquidMark(Mark::Spray, Record::FirstSlot);
  co_await wait(0.5);
  setShown(entry(clean->i, step()), false);
}

// The highlight reads the step, so it comes after the step is set.
void DownLiquid::nextStep(const HandOver& next) {
  UseCleaningItems& u = *clean;
  u.setStep(next.step);
  if (next.tool) armTool(u.*next.tool, next.step);
  setCountdown(next.countdown);
  setBarMaximum(next.barMaximum);
  switch (next.hint) {
    case Hint::Basin: u.BasinBrushIn(); break;
    case Hint::Brush: u.BrushIn(); break;
    case Hint::Star: setParam(entry(u.stars, next.step), star::Show); break;
    case Hint::None: break;
  }
  hideMarkers(next.markers);
}

void DownLiquid::handOver(const HandOver& next) {
  UseCleaningItems& u = *clean;
  u.isAnim = false;
  nextStep(next);
  u.countForLiquid = 0;
  u.isActive = true;
  game().log("Clock.........");
}

void DownLiquid::setCountdown(float seconds) {
  if (auto* timer = game().instance<TimerClass>()) timer->gameTimer = seconds;
}

void DownLiquid::setBarMaximum(float maximum) {
  if (totalHealth && totalHealth->totalBar) totalHealth->totalBar->setMaximum(maximum);
}

void DownLiquid::hideMarkers(std::initializer_list<int> markers) {
  for (int k : markers) setShown(entry(clean->btn, k), false);
}

void DownLiquid::setLiquidParam(int k, const char* parameter, int value) {
  setParam(entry(clean->liquidAnim, k), parameter, value);
}

}  // namespace tidy
