/*
 * Carries a brush's contact with a surface into progress. Each overlap event looks up the
 * surface's Check and Health4Glass together; entering and leaving switch isC on the Check, and
 * each stay calls IncreaseHealthBar and then, while isBrushCleaning is set, adds to the
 * TotalHealth bar. Two small classes beside it only drive animators.
 */
#include "game/cleaning/scrubbing.h"

#include "game/audio/clips.h"
#include "game/common/anim_params.h"
#include "game/audio/sound_control.h"
#include "platform/game.h"
#include "game/cleaning/check.h"

namespace tidy {

namespace {

// The surface under the brush: the object must carry both halves.
struct Surface {
  Check* check;
  Health4Glass* glass;
};
// Either pointer is null when the object lacks that component, and the overlap methods return if
// one of them is.
Surface surfaceOf(SceneObject& other) { return {other.get<Check>(), other.get<Health4Glass>()}; }
}  // namespace

// ---- Health4Glass -----------------------------------------------------------

void Health4Glass::validate(SceneCheck& check) const {
  check.set(bar, "bar");
  check.set(spiderWebImage, "spiderWebImage");
  check.require(object().get<Check>() != nullptr, "a surface needs its Check on the same object");
}

// ---- TotalHealth ------------------------------------------------------------

void TotalHealth::validate(SceneCheck& check) const { check.set(totalBar, "totalBar"); }

void TotalHealth::ForTotalHealth() {
  if (!totalBar) return;
  totalBar->setValue(totalBar->value + kIncrement);
  // With a maximum of 1 the bar counts as full from 0.999, so a sum of 0.9999993 is set to exactly
  // 1.
  if (totalBar->value >= totalBar->maximum - kFullSlack) {
    totalBar->value = totalBar->maximum;
    game().log("Total Bar.........");
  }
}

// ---- Brush ------------------------------------------------------------------

void Brush::validate(SceneCheck& check) const {
  check.require(object().get<OverlapArea>() != nullptr, "a brush needs an OverlapArea on its object");
  check.instance<TotalHealth>("the total progress bar the brush fills");
}

void Brush::onCreated() {
  totalHealth = game().instance<TotalHealth>();
  sound = game().instance<SoundControl1>();
}

void Brush::onOverlapEnter(SceneObject& other) {
  Surface s = surfaceOf(other);
  if (!s.check || !s.glass) return;
  if (s.check->isBrushCleaning) playEffect(game(), clip::Scrub);
  // Set whether or not the surface is armed; isBrushCleaning decides only the sound here.
  s.check->isC = true;
}

void Brush::onOverlapStay(SceneObject& other) {
  Surface s = surfaceOf(other);
  if (!s.check || !s.glass) return;
  // Comes before the tests of isBrushCleaning, so they see the value the flag has after this call.
  s.check->IncreaseHealthBar(*s.glass);
  if (s.check->isBrushCleaning) playEffect(game(), clip::Scrub);
  // The total grows while the brush rests on any armed surface, finished or
  // not; a finished one stops sending stays once its area is off.
  if (s.check->isBrushCleaning && totalHealth) totalHealth->ForTotalHealth();
}

void Brush::onOverlapExit(SceneObject& other) {
  Surface s = surfaceOf(other);
  if (!s.check || !s.glass) return;
  if (s.check->isBrushCleaning) playEffect(game(), clip::Scrub);
  s.check->isC = false;
}

// ---- Small animation classes -----------------------------------------------

void AinmationForBrushPick::validate(SceneCheck& check) const { check.set(anim, "anim"); }

void AinmationForBrushPick::BrushPickIn() {
  if (anim) anim->setInteger(hint::On.parameter, hint::On.value);
}

void AinmationForBrushPick::BrushPickOut() {
  if (anim) anim->setInteger(hint::Off.parameter, hint::Off.value);
}

void AnimationTiming::validate(SceneCheck& check) const {
  check.require(object().get<Animator>() != nullptr, "needs an Animator on its object");
}

void AnimationTiming::onFirstRun() {
  an = object().get<Animator>();
  // Each object makes its own random draw, so copies that start in the same frame still get
  // separate starting points.
  if (an) an->play("WasteThing", 0, game().random().value());
}

}  // namespace tidy
