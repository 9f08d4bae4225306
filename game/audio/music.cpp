/*
 * Applies and flips the stored music switch, keeping three things in step: the source's volume,
 * the stored value with its label, and the button picture. SoundCheck finds the game's Music at
 * first run and passes its button presses to it, so both work on the same source and the same
 * stored value. Sound and TurnSound2 work on the game's master output and the effects switch
 * instead. BGSoundScript is independent of the switches: it keeps one object per game through a
 * map shared by the whole process.
 */
#include "game/audio/music.h"

#include <unordered_map>

#include "game/audio/clips.h"
#include "game/audio/switches.h"
#include "platform/game.h"

namespace tidy {

namespace {
// One volume wherever the music is turned on, SoundCheck's first run too: the
// tune is levelled for it, and at full volume it would drown the effects and
// clip the mix.
constexpr float kMusicOnVolume = kMusicVolume;
}  // namespace

// ---- Music -----------------------------------------------------------------

void Music::validate(SceneCheck& check) const {
  // sameTree accepts null, so an unset reference passes; only one that points into another tree is
  // reported.
  check.require(sameTree(*this, soundImg), "soundImg should be under this object: it survives scene loads");
  check.require(sameTree(*this, audio1), "audio1 should be under this object: it survives scene loads");
}

void Music::onFirstRun() {
  muted = true;
  game().dontDestroyOnLoad(object());
  Preferences& prefs = game().prefs();
  // An absent key reads as 0 and is stored here as 4, so a first launch takes the on branch. A
  // value other than 4 or 5 leaves volume and picture as they were.
  int state = readSwitch(prefs, kMusicSwitch);
  if (state == kSwitchOn) {
    setVolume(kMusicOnVolume);
    storeSwitch(prefs, kMusicSwitch, true);
    showPicture(soundImg, On);
    muted = true;
  } else if (state == kSwitchOff) {
    setVolume(0);
    storeSwitch(prefs, kMusicSwitch, false);
    showPicture(soundImg, Off);
  }
}

void Music::TurnSound(Image* img) {
  Preferences& prefs = game().prefs();
  // Read without readSwitch: while the key is absent the value is 0, neither branch matches and
  // the press changes nothing.
  int state = prefs.getInt(kMusicSwitch.value);
  if (state == kSwitchOff) {
    setVolume(kMusicOnVolume);
    storeSwitch(prefs, kMusicSwitch, true);
    showPicture(img, On);
    muted = true;
  } else if (state == kSwitchOn) {
    setVolume(0);
    storeSwitch(prefs, kMusicSwitch, false);
    showPicture(img, Off);
  }
}

void Music::Sound() {
  muted2 = true;
  Preferences& prefs = game().prefs();
  int state = readSwitch(prefs, kEffectsSwitch);
  if (state == kSwitchOn) {
    game().setMasterVolume(1);
    game().setMasterPause(false);
    storeSwitch(prefs, kEffectsSwitch, true);
    showPicture(soundImg, On);
    muted2 = true;
  } else if (state == kSwitchOff) {
    game().setMasterVolume(0);
    game().setMasterPause(true);
    storeSwitch(prefs, kEffectsSwitch, false);
    showPicture(soundImg, Off);
  }
}

void Music::TurnSound2() {
  Preferences& prefs = game().prefs();
  float master = game().masterVolume();
  // The direction comes from the master volume, not from the stored switch. The exact comparisons
  // fit the 0 and 1 written here; at a volume such as 0.5 the call does nothing.
  if (master == 0) {
    game().setMasterVolume(1);
    game().setMasterPause(false);
    storeSwitch(prefs, kEffectsSwitch, true);
    showPicture(soundImg, On);
    muted2 = true;
  } else if (master == 1) {
    game().setMasterVolume(0);
    game().setMasterPause(true);
    storeSwitch(prefs, kEffectsSwitch, false);
    showPicture(soundImg, Off);
  }
}

void Music::setVolume(float v) {
  // Without a source the callers still store the switch and change the picture.
  if (audio1) audio1->setVolume(v);
}

// ---- SoundCheck ------------------------------------------------------------

void SoundCheck::onFirstRun() {
  // With no Music in the game the stored switch still sets the picture, but no volume changes and
  // later presses do nothing.
  music = game().instance<Music>();
  if (music) music->muted = true;
  Preferences& prefs = game().prefs();
  int state = readSwitch(prefs, kMusicSwitch);
  AudioSource* source = music ? music->audio1 : nullptr;
  if (state == kSwitchOn) {
    if (source) source->setVolume(kMusicOnVolume);
    storeSwitch(prefs, kMusicSwitch, true);
    showPicture(soundImage, on);
    if (music) music->muted = true;
  } else if (state == kSwitchOff) {
    if (source) source->setVolume(0);
    storeSwitch(prefs, kMusicSwitch, false);
    showPicture(soundImage, off);
    game().log("Start Check : ", kSwitchOff);
  }
}

void SoundCheck::Sound_Check(Image* img) {
  // The picture passed in gets Music's On or Off sprite, not this object's own pair.
  if (music) music->TurnSound(img);
}

// ---- BGSoundScript ---------------------------------------------------------

namespace {
// One holder per game: tests run many games in one process, one after
// another and side by side.
std::unordered_map<const Game*, BGSoundScript*>& holders() {
  static std::unordered_map<const Game*, BGSoundScript*> map;
  return map;
}
}  // namespace

BGSoundScript::~BGSoundScript() {
  // Erased by value, not by game: a rejected copy was never entered, so its destruction must leave
  // the real holder's entry in place.
  std::erase_if(holders(), [this](const auto& entry) { return entry.second == this; });
}

void BGSoundScript::onCreated() {
  if (BGSoundScript* holder = Instance(game()); holder && holder != this) {
    // Inactive at once, so the copy's music never starts in the frame
    // before it is gone.
    object().setActive(false);
    game().destroy(object());
    return;
  }
  // This also replaces an entry whose object is no longer alive. The old holder's destructor then
  // finds no entry of its own and erases nothing.
  holders()[&game()] = this;
  game().dontDestroyOnLoad(object());
}

BGSoundScript* BGSoundScript::Instance(const Game& game) {
  auto it = holders().find(&game);
  // An entry stays until its holder's destructor runs, so a holder whose object has already died
  // must be filtered out here.
  if (it == holders().end() || !it->second->object().alive()) return nullptr;
  return it->second;
}

}  // namespace tidy
