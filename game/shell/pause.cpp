/*
 * Toggles the level between frozen and running, with the overlay's active state, not `pause`,
 * deciding which way OnPause goes. The back key is polled each frame and leads there too.
 * PauseWindow follows in both directions but acts only while pauseWin is false.
 */
#include "game/shell/pause.h"

#include "game/ads/navigation_ad.h"
#include "game/common/anim_params.h"
#include "game/pacing/timer_class.h"
#include "platform/animator.h"
#include "platform/game.h"

namespace tidy {

namespace {
// The countdown object carries the pause window's animator.
constexpr size_t kPauseAnim = 2;
}  // namespace

void Pause::validate(SceneCheck& check) const { check.set(canvas, "canvas"); }

void Pause::onFirstRun() { pause = false; }

void Pause::onUpdate() {
  if (game().backPressed()) OnPause();
}

void Pause::OnPause() {
  if (canvas->activeSelf()) {
    pause = false;
    game().setTimeScale(1);
    canvas->setActive(false);
  } else {
    pause = true;
    game().setTimeScale(0);
    canvas->setActive(true);
    TimerClass* timer = game().instance<TimerClass>();
    // Index 2 needs a list of at least three entries; with no timer, a shorter list or an empty
    // entry the game still pauses, without the animation.
    if (timer && kPauseAnim < timer->anim.size() && timer->anim[kPauseAnim])
      timer->anim[kPauseAnim]->setInteger(panel::Open.parameter, panel::Open.value);
  }
  PauseWindow();
}

void Pause::PauseWindow() {
  if (pauseWin) return;
  pauseWin = true;
  pause = false;
  if (pauseWindowManu) pauseWindowManu->setActive(true);
}

void Pause::QuitHomePage() {
  game().setTimeScale(1);
  game().loadScene("Home");
}

void Pause::LevelPage() {
  game().setTimeScale(1);
  game().loadScene("LevelsMode1");
}

void Pause::Restart() {
  game().setTimeScale(1);
  game().reloadScene();
  showNavigationAd(game());
}

}  // namespace tidy
