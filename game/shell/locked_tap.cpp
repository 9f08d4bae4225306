/*
 * Answers a release on a button that is not interactable with a short shake and a sound. onCreated
 * stores the resting place, and each shake is measured from it, so repeated taps cannot make the
 * button drift.
 */
#include "game/shell/locked_tap.h"

#include <array>

#include "game/audio/clips.h"
#include "game/audio/sound_control.h"
#include "platform/game.h"

namespace tidy {

namespace {
// Side to side, dying away: canvas units from the resting place, one every step.
constexpr std::array<float, 6> kShake{12, -12, 8, -8, 4, 0};
constexpr double kShakeStep = 0.04;
}  // namespace

void LockedTap::validate(SceneCheck& check) const {
  check.require(button || object().get<Button>(), "needs a Button on its object or in its button field");
}

void LockedTap::onCreated() {
  if (!button) button = object().get<Button>();
  rest_ = object().anchoredPosition();
}

void LockedTap::onPointerUp(const PointerEvent& e) {
  if (!button || button->interactable || !object().contains(e.position)) return;
  // Two shakes at once would both move the button, so the running one ends first.
  stop(shaking_);
  shaking_ = start(shake());
  playEffect(game(), clip::Locked);
}

// Six steps of 0.04 s take about 0.24 s; the final offset of 0 puts the button back at rest.
Routine LockedTap::shake() {
  for (float dx : kShake) {
    object().setAnchoredPosition(rest_ + Vec2{dx, 0});
    co_await wait(kShakeStep);
  }
}

}  // namespace tidy
