#pragma once
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/registry.h"

namespace tidy {

// The background music and its switch, on the persistent object "Music".
// Music plays at 0.15 when this turns it on.
class Music : public Behaviour {
 public:
  bool muted = false;     // set when the music is turned on; nothing reads it
  bool muted2 = false;    // set when the effects are turned on; nothing reads it
  Image* soundImg = nullptr;  // the music button's picture, if it is kept on this object
  AudioSource* audio1 = nullptr;  // the music
  Sprite On;
  Sprite Off;

  static void describe(ClassBuilder<Music>& c) {
    c.field("muted", &Music::muted)
        .field("muted2", &Music::muted2)
        .field("soundImg", &Music::soundImg)
        .field("audio1", &Music::audio1)
        .field("On", &Music::On)
        .field("Off", &Music::Off)
        .op("TurnSound", &Music::TurnSound)
        .op("Sound", &Music::Sound)
        .op("TurnSound2", &Music::TurnSound2);
  }
  void validate(SceneCheck& check) const override;

  Image* Image1() const { return soundImg; }
  void setImage1(Image* image) { soundImg = image; }

  // First run: survive scene loads and apply the stored music switch.
  void onFirstRun() override;

  // Flips the music switch and shows the result on `img`.
  void TurnSound(Image* img);
  // Apply and flip the effects switch through the master volume and pause,
  // which silences the music too. Nothing in the game calls them.
  void Sound();
  void TurnSound2();

 private:
  void setVolume(float v);
};

// A music button: shows the music switch when its screen first runs and
// flips it through the persistent Music.
class SoundCheck : public Behaviour {
 public:
  Music* music = nullptr;  // looked up at first run
  Sprite on;
  Sprite off;
  Image* soundImage = nullptr;

  static void describe(ClassBuilder<SoundCheck>& c) {
    c.field("music", &SoundCheck::music)
        .field("on", &SoundCheck::on)
        .field("off", &SoundCheck::off)
        .field("soundImage", &SoundCheck::soundImage)
        .op("Sound_Check", &SoundCheck::Sound_Check);
  }

  // First run: Music lives in the splash scene and has run by now.
  void onFirstRun() override;

  void Sound_Check(Image* img);
};

// Keeps one background-music object however often its scene loads: a
// second copy removes itself before any of its behaviours runs.
class BGSoundScript : public Behaviour {
 public:
  static void describe(ClassBuilder<BGSoundScript>&) {}
  ~BGSoundScript() override;

  void onCreated() override;

  // The surviving holder of a game, or null.
  static BGSoundScript* Instance(const Game& game);
};

}  // namespace tidy
