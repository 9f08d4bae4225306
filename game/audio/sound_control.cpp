/*
 * Plays the numbered effect clips and keeps the effects switch. playEffect checks the stored
 * switch, finds the player and hands it the clip number; SoundPlay then plays it on one source, so
 * a new effect replaces the last. Sound and TurnSound2 set the volume of audio1 and store the
 * switch, which is what silences playEffect.
 */
#include "game/audio/sound_control.h"

#include "game/audio/clips.h"
#include "game/audio/switches.h"
#include "platform/game.h"

namespace tidy {

void SoundControl1::validate(SceneCheck& check) const {
  check.entries(audioClip, "audioClip", kEffectClips.size(), "the game's effects (audio/clips.h)");
  check.require(sameTree(*this, soundImg1), "soundImg1 should be under this object: it survives scene loads");
  check.require(sameTree(*this, audio1), "audio1 should be under this object: it survives scene loads");
  check.require(sameTree(*this, audio), "audio should be under this object: it survives scene loads");
}

void SoundControl1::onFirstRun() {
  audio = object().get<AudioSource>();
  Sound();
}

void SoundControl1::SoundPlay(int clip) {
  if (clip < 0 || static_cast<size_t>(clip) >= audioClip.size()) return;
  if (!audio) audio = object().get<AudioSource>();  // asked before its first run
  if (!audio) return;
  const Ticks now = game().clock().now();
  const double hold = static_cast<size_t>(clip) < kEffectClips.size() ? kEffectClips[clip].holdSeconds : 0;
  // The hold runs from the last real start, since a skipped request does not move lastStart_. A
  // scrub started at 0 s ignores requests at 0.5 s and starts over at about 0.96 s. Another clip
  // in between changes lastClip_, so the next scrub starts at once.
  if (clip == lastClip_ && now - lastStart_ < secondsToTicks(hold)) return;
  lastClip_ = clip;
  lastStart_ = now;
  audio->clip = audioClip[clip];
  audio->play();
}

void SoundControl1::Sound() {
  muted2 = true;
  game().dontDestroyOnLoad(object());
  Preferences& prefs = game().prefs();
  int state = readSwitch(prefs, kEffectsSwitch);
  if (state == kSwitchOn) {
    if (audio1) audio1->setVolume(1);
    storeSwitch(prefs, kEffectsSwitch, true);
    showPicture(soundImg1, On);
    muted2 = true;
  } else if (state == kSwitchOff) {
    if (audio1) audio1->setVolume(0);
    storeSwitch(prefs, kEffectsSwitch, false);
    showPicture(soundImg1, Off);
  }
}

void SoundControl1::TurnSound2(Image* img) {
  Preferences& prefs = game().prefs();
  int state = prefs.getInt(kEffectsSwitch.value);
  if (state != kSwitchOff && state != kSwitchOn) return;
  bool on = state == kSwitchOff;
  if (audio1) audio1->setVolume(on ? 1.0f : 0.0f);
  storeSwitch(prefs, kEffectsSwitch, on);
  showPicture(img, on ? On : Off);
  if (on) muted2 = true;
  game().log("Sound.................. ", prefs.getInt(kEffectsSwitch.value));
}

SoundControl1* effectPlayer(Game& game) {
  // An object named "Sound" that has no player falls through to the game's instance as well.
  if (SceneObject* o = game.find("Sound"))
    if (auto* player = o->get<SoundControl1>()) return player;
  return game.instance<SoundControl1>();
}

void playEffect(Game& game, int clip) {
  // An absent key reads as 0, so effects stay silent until the switch has been stored once.
  if (game.prefs().getInt(kEffectsSwitch.value) != kSwitchOn) return;
  if (SoundControl1* player = effectPlayer(game)) player->SoundPlay(clip);
}

}  // namespace tidy
